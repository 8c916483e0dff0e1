/*
 * Draws the run screen from two sources: the current hero gives attributes, buffs and backpack,
 * and the run session gives the story. Start, tap, choice and the per-frame winLogic all lead to
 * ShowParagraphs, which empties the session's queue, adds a panel for each paragraph and then
 * redraws goods and attributes. findNodes fills the node handles once, and the refreshes do
 * nothing before that. BackPack and BuffS are pools of slots in step with the hero's lists: they
 * grow by cloning, and spare slots are hidden or shown empty, not removed. mChoiceItems and
 * mChoiceEvtID tie the pickable choices to one event.
 */
#include "ui/run/GameUI.h"

#include <fmt/format.h>

#include "app/TransformTools.h"
#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "data/WorldData.h"
#include "engine/ui/Button.h"
#include "rules/TxtGameWorldEvt.h"
#include "services/HttpManager.h"
#include "sound/SoundMgr.h"
#include "ui/DataImages.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"
#include "ui/UIMgr.h"
#include "ui/run/BonusItemUI.h"
#include "ui/run/ItemInfoUI.h"
#include "ui/run/RunScreen.h"
#include "util/MyTools.h"

namespace tl {

namespace {

// Each unit is a whole multiple of the one before, 24 hours, 30 days and 12 months, so a year is
// 360 × 86400 = 31104000 seconds.
constexpr int32_t kHour = 3600, kDay = 86400, kMonth = 2592000, kYear = 31104000;

HeroData* hero() {
  return GlobalData::Ins().GetCurHero();
}

}  // namespace

std::string GameUI::BuffTimeText(int32_t restRound, int32_t roundSec) {
  if (restRound < 0) return "永久";
  // The whole time first, then the unit: a world of half-hour rounds still counts its hours.
  const int64_t seconds = int64_t{restRound} * roundSec;
  // The length of one round picks the unit, not the time left: 30 rounds of 3600 s show 30时, not
  // 1日. Division drops the remainder, so 3 rounds of 1800 s, 5400 s together, show 1时. The product
  // has to be 64-bit: 70 rounds of 31104000 s make 2177280000, past the 32-bit limit.
  if (roundSec < kDay) return fmt::format("{}时", seconds / kHour);
  if (roundSec < kMonth) return fmt::format("{}日", seconds / kDay);
  if (roundSec < kYear) return fmt::format("{}月", seconds / kMonth);
  return fmt::format("{}年", seconds / kYear);
}

// ---- set-up ---------------------------------------------------------------------------------

void GameUI::findNodes() {
  // BackPack and BuffS are appended to below, so a second pass would enter each slot twice and
  // bind its button again.
  if (mFound) return;
  mFound = true;
  mIcon = FindComponent<engine::Image>(*this, "Head");
  TxtName = FindComponent<engine::Text>(*this, "Head/Text");
  TxtBody = FindComponent<engine::Text>(*this, "Body/Num");
  TxtIQ = FindComponent<engine::Text>(*this, "IQ/Num");
  TxtCharm = FindComponent<engine::Text>(*this, "Charm/Num");
  TxtLuck = FindComponent<engine::Text>(*this, "Luck/Num");
  TxtHp = FindComponent<engine::Text>(*this, "HP/Num");
  TxtAtt = FindComponent<engine::Text>(*this, "Att/Num");
  TxtLife = FindComponent<engine::Text>(*this, "Life/Num");
  mDialogScroll = FindComponent<engine::ScrollView>(*this, "DialogScrollView");
  mDialogScrollContentPanel = FindNode(*this, "DialogScrollView/Viewport/Content");
  mHint = FindNode(*this, "DialogScrollView/Hint");
  BuffItem = FindNode(*this, "State/BuffItem");
  // The template is itself the first buff slot: BuffS[0] is the authored node and the clones
  // follow from index 1.
  if (BuffItem) BuffS.push_back(BuffItem);
  for (int32_t i = 0; i < SlotCount; ++i) {
    engine::Node* slot =
        FindNode(*this, fmt::format("BackPack/Viewport/Content/BackPackIteam{}", i));
    if (!slot) continue;
    BackPack.push_back(slot);
    bindSlot(*slot);
  }
  // The first slot found doubles as the template for goods beyond the authored slots.
  if (!BackPack.empty()) BackPackItem = BackPack.front();
}

void GameUI::bindSlot(engine::Node& slot) {
  engine::Button* button = FindComponent<engine::Button>(slot, "");
  if (!button) return;
  // The click reads the slot's place among its siblings at that moment, so slots must stay in
  // backpack order under their parent. The handle is tested then too, since the listener may
  // outlast the node.
  engine::Handle<engine::Node> at(&slot);
  RegistBtn(*button, [this, at](const BoxList&) {
    if (engine::Node* node = at.get()) OnClickGoods(node->siblingIndex());
  });
}

void GameUI::DoStart() {
  BaseWindow::DoStart();
  findNodes();
  if (engine::Button* tap = FindComponent<engine::Button>(*this, ""))
    RegistBtn(*tap, [this](const BoxList&) { OnTap(); });
  // Without loaded game data neither the hero nor the run is touched. The tap is already bound by
  // now, which is harmless because OnTap looks for a session itself.
  if (!LoadedGameData()) return;
  RefreshGoods();
  if (HeroData* current = hero()) {
    if (engine::Image* head = mIcon.get()) DataImages::SetIconImg(*current, *head);
    if (engine::Text* name = TxtName.get())
      name->setText(rowcells::stringOr(current->GetExcelData(), "name"));
  }
  RefreshAttribideTxt();
  if (RunSession* session = ScreenRunSession()) {
    // The screen opens on the world's first paragraph.
    session->Begin();
    ShowParagraphs();
  }
  GlobalData& data = GlobalData::Ins();
  const WorldData* world = data.GetCurWorld();
  // The guide step is reported when the guide world's screen opens and FITG is still unset;
  // setting the flag keeps later openings from reporting it again.
  if (!data.FITG && world && world->mID == WorldData::GuideWorldID) {
    HttpManager::Ins().HttpGuideHitPoint("5", Guidetype::Over);
    data.FITG = true;
  }
}

void GameUI::RegistListen() {
  addListen(BroadcastEnum::HeroGoodsChange, [this](const BoxList&) { RefreshGoods(); });
  addListen(BroadcastEnum::NextEvt, [this](const BoxList&) { RefreshGoods(); });
  addListen(BroadcastEnum::HeroAttribideChange, [this](const BoxList&) { RefreshAttribideTxt(); });
}

void GameUI::winLogic(float /*delTime*/) {
  // Cheap enough for every frame: with no new paragraph ShowParagraphs returns before it redraws
  // goods or attributes.
  ShowParagraphs();
}

// ---- attributes and goods -------------------------------------------------------------------

void GameUI::RefreshAttribideTxt() {
  HeroData* current = hero();
  // Broadcasts call this as well as DoStart, so it can't assume that the window still stands, that
  // its nodes are found or that there is a hero.
  if (IsDestroyed() || !mFound || !current) return;
  const auto show = [&](const engine::Handle<engine::Text>& text, int32_t id) {
    if (engine::Text* t = text.get()) t->setText(ShownValue(current->GetExParamI(id)));
  };
  // IQ, charm and luck are read from the three ids after RunBodyID, and attack from the one after
  // LifeID, so these ids must stay consecutive.
  show(TxtBody, HeroData::RunBodyID);
  show(TxtIQ, HeroData::RunBodyID + 1);
  show(TxtCharm, HeroData::RunBodyID + 2);
  show(TxtLuck, HeroData::RunBodyID + 3);
  show(TxtHp, HeroData::LifeID);
  show(TxtAtt, HeroData::LifeID + 1);
  show(TxtLife, HeroData::SurvivalID);
}

void GameUI::showBuff(engine::Node& slot, const std::shared_ptr<Goods>& buff, int32_t roundSec) {
  slot.setActive(true);
  if (engine::Text* name = FindComponent<engine::Text>(slot, "Name")) {
    name->setText(buff->getName());
    // Goods without a colour of their own fall back to white, 0xFFFFFF.
    name->setColor(MyTools::GetColor(buff->GetRowInt("color", 0xFFFFFF)));
  }
  SetItemText(slot, "Time", BuffTimeText(buff->mRestRoundNum, roundSec));
  if (engine::Button* button = FindComponent<engine::Button>(slot, "")) {
    // A slot is reused at each refresh, perhaps for another buff. Without this removal the
    // listeners would pile up and one click would open a window for each past refresh.
    button->removeAllListeners();
    // The button must not keep a buff alive. Once nothing else owns the buff the lock fails and
    // the click does nothing.
    const std::weak_ptr<Goods> shown = buff;
    RegistBtn(*button, [shown](const BoxList&) {
      const std::shared_ptr<Goods> goods = shown.lock();
      BaseUIMgr* ui = BaseUIMgr::Ins();
      if (!goods || !ui) return;
      SoundMgr::Ins().PlayEff("Click");
      if (auto* window =
              dynamic_cast<BonusItemUI*>(ui->addWindowToMiddleLayer(UINames::BonusItem_UI, -1)))
        window->Init(*goods);
    });
  }
}

void GameUI::showSlot(engine::Node& slot, bool filled) {
  // The active flag of "Item" is more than looks: OnClickGoods reads it to tell a filled slot from
  // an empty one.
  if (engine::Node* item = FindNode(slot, "Item")) item->setActive(filled);
  if (engine::Node* num = FindNode(slot, "Num")) num->setActive(filled);
  if (engine::Node* empty = FindNode(slot, "Empty")) empty->setActive(!filled);
  // An empty slot opens nothing, so it is no control to press.
  if (engine::Button* button = FindComponent<engine::Button>(slot, ""))
    button->setInteractable(filled);
}

void GameUI::RefreshGoods() {
  HeroData* current = hero();
  if (IsDestroyed() || !mFound || !current) return;
  const WorldData* world = GlobalData::Ins().GetCurWorld();
  // Without a world a round counts 0 seconds, so a buff with a limited time shows 0时.
  const int32_t roundSec = world ? world->mRoundSec : 0;

  // A copy: the lists may change while the slots are drawn.
  const std::vector<std::shared_ptr<Goods>> buffs = current->GetBufList();
  // Slots past the last buff are hidden and kept for later: with 2 buffs and 5 slots, indexes 2 to
  // 4 go dark.
  for (size_t i = buffs.size(); i < BuffS.size(); ++i)
    if (engine::Node* slot = BuffS[i].get()) slot->setActive(false);
  for (size_t i = 0; i < buffs.size(); ++i) {
    // Buffs are taken in order, so a missing slot is exactly the next index and one clone is
    // enough to make BuffS[i] valid. When no clone can be made, the remaining buffs are not drawn.
    if (i >= BuffS.size()) {
      engine::Node* templ = BuffItem.get();
      const std::vector<engine::Node*> copies =
          templ ? TransformTools::cloneNodes(*templ, 1, templ->parent())
                : std::vector<engine::Node*>{};
      if (copies.empty()) break;
      BuffS.push_back(copies.front());
    }
    if (engine::Node* slot = BuffS[i].get()) showBuff(*slot, buffs[i], roundSec);
  }

  // All slots are emptied first and the filled ones are set again below, so goods that left the
  // backpack leave nothing pressable behind.
  for (size_t i = 0; i < BackPack.size(); ++i) {
    engine::Node* slot = BackPack[i].get();
    if (!slot) continue;
    showSlot(*slot, false);
    // The first eight slots stay in view even when empty; copies beyond them vanish. Going from 10
    // goods to 9 hides index 9 and keeps index 8, which the loop below turns on again.
    if (i >= static_cast<size_t>(SlotCount)) slot->setActive(false);
  }
  const std::vector<std::shared_ptr<Goods>> goods = current->GetGoodsList();
  for (size_t k = 0; k < goods.size(); ++k) {
    if (k >= BackPack.size()) {
      engine::Node* templ = BackPackItem.get();
      const std::vector<engine::Node*> copies =
          templ ? TransformTools::cloneNodes(*templ, 1, templ->parent())
                : std::vector<engine::Node*>{};
      if (copies.empty()) break;
      engine::Node& copy = *copies.front();
      // The name carries on the authored numbering: with all eight slots present, the ninth goods,
      // k = 8, becomes BackPackIteam8.
      copy.setName(fmt::format("BackPackIteam{}", k));
      // A copy comes as the template was authored: no goods shown, not held.
      if (engine::Node* have = FindNode(copy, "Have")) have->setActive(false);
      BackPack.push_back(&copy);
      bindSlot(copy);
    }
    engine::Node* slot = BackPack[k].get();
    if (!slot) continue;
    const Goods& shown = *goods[k];
    // Needed for the copies, which the clearing loop has just hidden.
    slot->setActive(true);
    showSlot(*slot, true);
    SetItemText(*slot, "Num/Num", std::to_string(shown.getNum()));
    engine::Node* item = FindNode(*slot, "Item");
    if (!item) continue;
    SetItemText(*item, "Name", shown.getName());
    engine::Image* bg = item->getComponent<engine::Image>();
    if (bg && shown.GetRowInt("bgicon", 0) > 0) DataImages::SetBgImage(shown, *bg);
    engine::Image* icon = FindComponent<engine::Image>(*item, "Image");
    if (icon && !shown.getIcon().empty()) DataImages::SetIconImage(shown, *icon);
  }
}

void GameUI::DoHaveGoods(int32_t have) {
  HeroData* current = hero();
  if (!current) return;
  std::vector<std::shared_ptr<Goods>>& goods = current->GetGoodsList();
  // The mark is set here by hand because RefreshGoods touches "Have" only on a fresh copy, not on
  // slots that already exist.
  const auto mark = [&](int32_t i, bool shown) {
    if (i < 0 || static_cast<size_t>(i) >= BackPack.size()) return;
    if (engine::Node* slot = BackPack[static_cast<size_t>(i)].get())
      if (engine::Node* node = FindNode(*slot, "Have")) node->setActive(shown);
  };
  // The goods held before is let go before the new one is used. HaveGoods starts at -1, meaning
  // none, and the upper bound is tested because the list may have become shorter since the index
  // was stored.
  if (HaveGoods >= 0 && static_cast<size_t>(HaveGoods) < goods.size()) {
    goods[static_cast<size_t>(HaveGoods)]->DoNoHave();
    mark(HaveGoods, false);
  }
  if (have < 0 || static_cast<size_t>(have) >= goods.size()) return;
  HaveGoods = have;
  goods[static_cast<size_t>(have)]->DoUse();
  mark(have, true);
}

void GameUI::OnClickGoods(int32_t i) {
  HeroData* current = hero();
  // The index comes from a node's position, so it is checked against the goods list here and
  // against the slot pool below.
  if (!current || i < 0 || static_cast<size_t>(i) >= current->GetGoodsList().size()) return;
  engine::Node* slot =
      static_cast<size_t>(i) < BackPack.size() ? BackPack[static_cast<size_t>(i)].get() : nullptr;
  engine::Node* item = slot ? FindNode(*slot, "Item") : nullptr;
  if (!item || !item->activeSelf()) return;
  SoundMgr::Ins().PlayEff("Click");
  BaseUIMgr* ui = BaseUIMgr::Ins();
  auto* window = dynamic_cast<ItemInfoUI*>(ui ? ui->addWindowToMiddleLayer(UINames::ItemInfo_UI, -1)
                                              : nullptr);
  if (!window) return;
  // SetIdx has to come before Init, which reads the held state to decide whether the hold button
  // is shown.
  window->SetIdx(i, i == HaveGoods);
  window->Init(*current->GetGoodsList()[static_cast<size_t>(i)], false);
}

// ---- the story ------------------------------------------------------------------------------

void GameUI::OnTap() {
  RunSession* session = ScreenRunSession();
  if (!session) return;
  // The session decides what a tap does. Whatever it adds is shown at once, without waiting for
  // the next winLogic.
  session->Tap();
  ShowParagraphs();
}

void GameUI::OnChoose(size_t i) {
  RunSession* session = ScreenRunSession();
  if (!session) return;
  const TxtGameWorldEvt* current = session->CurrentEvent();
  if (!current || current->GetID() != mChoiceEvtID) {
    // The dialog these choices belong to has passed: they can no longer be picked.
    ClearChoices();
    return;
  }
  SoundMgr::Ins().PlayEff("Click");
  // A refused pick leaves the choices standing, so another can still be pressed.
  if (!session->Choose(i)) return;
  // Clearing comes before showing: the next paragraph may bring choices of its own, and a later
  // clear would destroy those instead.
  ClearChoices();
  ShowParagraphs();
}

void GameUI::ClearChoices() {
  // Only the choice items go; the panel they stood in stays in the log with its time and text.
  // Event id 0 then stands for no waiting dialog.
  for (const engine::Handle<engine::Node>& item : mChoiceItems)
    if (engine::Node* node = item.get()) node->destroy();
  mChoiceItems.clear();
  mChoiceEvtID = 0;
}

void GameUI::ShowParagraphs() {
  RunSession* session = ScreenRunSession();
  // Tested before the paragraphs are taken, because taking removes them from the session: taken
  // without nodes to show them, they would be missing from the log.
  if (!session || IsDestroyed() || !mFound) return;
  std::vector<RunSession::Paragraph> taken = session->TakeParagraphs();
  if (taken.empty()) return;
  // Only the last paragraph can be the current dialog, the one whose choices wait for a pick.
  const TxtGameWorldEvt* current = session->CurrentEvent();
  for (size_t k = 0; k < taken.size(); ++k) {
    // With paragraphs of events 5, 6 and 7 taken together and 7 current, only the last gets
    // choices. If the run has already moved past 7, none does.
    const bool waits = k + 1 == taken.size() && current && current->GetID() == taken[k].mEvtID;
    AddDialog(taken[k], waits ? session->Choices() : std::vector<RunSession::Choice>{});
  }
  if (engine::Node* hint = mHint.get()) hint->setActive(false);
  // The rewards just granted may have changed goods and attributes without a broadcast.
  RefreshGoods();
  RefreshAttribideTxt();
  // The newest paragraph stands on top.
  if (engine::ScrollView* scroll = mDialogScroll.get()) scroll->setVerticalNormalizedPosition(1);
}

void GameUI::AddDialog(const RunSession::Paragraph& paragraph,
                       const std::vector<RunSession::Choice>& choices) {
  engine::Node* content = mDialogScrollContentPanel.get();
  engine::Node* panel = content ? CreateRunItem("DialogBgPanel", content) : nullptr;
  if (!panel) return;
  if (engine::Node* title = CreateRunItem("DialogTitleTime", panel)) {
    SetItemText(*title, "", paragraph.mTime);
    // An event that lets no time pass has no title; it takes no room.
    title->setActive(!paragraph.mTime.empty());
  }
  if (engine::Node* text = CreateRunItem("DialogContent", panel))
    SetItemText(*text, "", paragraph.mText);
  if (!choices.empty()) {
    // One dialog at a time can be picked from. ClearChoices also resets mChoiceEvtID, so it must
    // run before the new id is stored.
    ClearChoices();
    mChoiceEvtID = paragraph.mEvtID;
    for (size_t i = 0; i < choices.size(); ++i) {
      engine::Node* item = CreateRunItem("DialogChooseItem", panel);
      if (!item) continue;
      // Numbered, so each choice has a path of its own.
      item->setName(fmt::format("DialogChooseItem{}", i));
      mChoiceItems.push_back(item);
      SetItemText(*item, "Button/Text", choices[i].mText);
      if (engine::Button* button = FindComponent<engine::Button>(*item, "Button")) {
        // A choice that is not open is still listed, but it can't be pressed.
        button->setInteractable(choices[i].mOpen);
        // The captured i is the position in the session's list, so an item that could not be
        // created does not shift the ones after it.
        RegistBtn(*button, [this, i](const BoxList&) { OnChoose(i); });
      }
    }
  }
  // Sound and text line depend on separate flags, so a reward can be heard without a line being
  // written.
  if (paragraph.mGranted.mAny) SoundMgr::Ins().PlayEff("GetProps");
  if (paragraph.mGranted.mShowLine) {
    // One reward after another, parted as the text front parts them: run together they read as
    // one word.
    std::string rewards;
    // Empty texts are skipped before the separator is added: "A", "" and "B" give "A，B", with no
    // doubled or trailing comma.
    for (const std::string& reward : paragraph.mGranted.mTexts) {
      if (reward.empty()) continue;
      if (!rewards.empty()) rewards += "，";
      rewards += reward;
    }
    if (!rewards.empty())
      if (engine::Node* line = CreateRunItem("DialogPrice", panel))
        SetItemText(*line, "", std::move(rewards));
  }
  // Putting each panel first turns the order round: paragraphs 1, 2, 3 end up as 3, 2, 1 from the
  // top, which is why ShowParagraphs scrolls to the top.
  panel->setAsFirstSibling();
}

}  // namespace tl
