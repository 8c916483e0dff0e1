/*
 * Plays the run session as a growing log with debug readouts beside it. DoStart finds the nodes
 * and begins the session; after that every frame, tap and choice ends in ShowParagraphs, which
 * takes the new paragraphs and turns each into a panel through AddDialog. Only the paragraph of
 * the event still waiting gets choice buttons, and their handles and event id are kept until one
 * is chosen. The readouts follow broadcasts instead: the numbers are read afresh from the game
 * data, and the goods lists reuse their rows.
 */
#include "ui/run/TxtGameUI.h"

#include <string>

#include <fmt/format.h>

#include "app/TransformTools.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "rules/TxtGameWorldEvt.h"
#include "rules/ValueTypes.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"
#include "ui/run/RunScreen.h"

namespace tl {

namespace {

constexpr int32_t kAttackParam = 1000;
constexpr int32_t kDefenceParam = 1001;

// Without a current hero the value is 0, so the labels still show a number.
int32_t heroParam(int32_t id) {
  HeroData* hero = GlobalData::Ins().GetCurHero();
  return hero ? hero->GetExParamI(id) : 0;
}

// The pointers are borrowed from the hero's shared ones and hold only while that list keeps its
// goods; the callers here use them at once and don't store them.
std::vector<Goods*> heroList(std::vector<std::shared_ptr<Goods>>& list) {
  std::vector<Goods*> goods;
  for (const std::shared_ptr<Goods>& g : list) goods.push_back(g.get());
  return goods;
}

}  // namespace

void TxtGameUI::DoStart() {
  BaseWindow::DoStart();
  // Opens the gate in ShowParagraphs. Paragraphs taken before the nodes are known would have no
  // panel to go to and would be lost.
  mFound = true;
  mDialogScrollContentPanel = FindNode(*this, "DialogScrollView/Viewport/Content");
  mGoldTxt = FindComponent<engine::Text>(*this, "GoldPanel/Value");
  mAttackTxt = FindComponent<engine::Text>(*this, "AttackPanel/Value");
  mIntelligenceTxt = FindComponent<engine::Text>(*this, "DefencePanel/Value");
  mBgBtn = FindComponent<engine::Button>(*this, "PressPanel");
  mDebugPanel = FindNode(*this, "DebugInfoPanel");
  mCurEvtIDTxt = FindComponent<engine::Text>(*this, "DebugInfoPanel/CurEvtID");
  mGlobalGoodsScrollContentPanel = FindNode(*this, "DebugInfoPanel/GlobalGoods/Viewport/Content");
  mHeroGoodsScrollContentPanel = FindNode(*this, "DebugInfoPanel/HeroGoods/Viewport/Content");
  if (engine::Button* press = mBgBtn.get()) RegistBtn(*press, [this](const BoxList&) { OnNext(); });
  // The empty path addresses the window's own node, so its Button advances the run just as the
  // press panel does.
  if (engine::Button* whole = FindComponent<engine::Button>(*this, ""))
    RegistBtn(*whole, [this](const BoxList&) { OnNext(); });
  if (!LoadedGameData()) return;
  if (RunSession* session = ScreenRunSession()) {
    session->Begin();
    ShowParagraphs();
  }
  RefreshGoldTxt();
  RefreshAttackTxt();
  RefreshDefenceTxt();
}

void TxtGameUI::RegistListen() {
  addListen(BroadcastEnum::ChangeGold, [this](const BoxList&) { RefreshGoldTxt(); });
  addListen(BroadcastEnum::HeroAttackChange, [this](const BoxList&) { RefreshAttackTxt(); });
  addListen(BroadcastEnum::HeroDefenceChange, [this](const BoxList&) { RefreshDefenceTxt(); });
  addListen(BroadcastEnum::NextEvt, [this](const BoxList& param) {
    engine::Text* text = mCurEvtIDTxt.get();
    // The message needs the round and the event id, in this order; a value that is not an int32_t
    // is shown as 0.
    if (param.size() < 2 || !text) return;
    const auto number = [](const BoxValue& value) {
      const int32_t* n = std::get_if<int32_t>(&value);
      return n ? *n : 0;
    };
    text->setText(fmt::format("回合:{}  事件ID:{}", number(param[0]), number(param[1])));
  });
  addListen(BroadcastEnum::GlobalGoodsChange,
            [this](const BoxList& param) { RefreshGoodsList(param); });
  addListen(BroadcastEnum::HeroGoodsChange,
            [this](const BoxList& param) { RefreshGoodsList(param); });
}

void TxtGameUI::winLogic(float /*delTime*/) {
  ShowParagraphs();
}

void TxtGameUI::RefreshGoldTxt() {
  if (engine::Text* gold = mGoldTxt.get()) gold->setText(std::to_string(GameTools::GetGold()));
}

void TxtGameUI::RefreshAttackTxt() {
  if (engine::Text* attack = mAttackTxt.get())
    attack->setText(std::to_string(heroParam(kAttackParam)));
}

void TxtGameUI::RefreshDefenceTxt() {
  // The label comes from "DefencePanel/Value" and shows parameter 1001, whatever the field is
  // called.
  if (engine::Text* defence = mIntelligenceTxt.get())
    defence->setText(std::to_string(heroParam(kDefenceParam)));
}

void TxtGameUI::OnNext() {
  RunSession* session = ScreenRunSession();
  if (!session) return;
  session->Tap();
  ShowParagraphs();
}

void TxtGameUI::OnChoose(size_t i) {
  RunSession* session = ScreenRunSession();
  const TxtGameWorldEvt* current = session ? session->CurrentEvent() : nullptr;
  // A button acts only while the event it was drawn for is still the current one. If the session
  // turns the choice down, the buttons stay as they are and can be tapped again.
  if (!current || current->GetID() != mChoiceEvtID || !session->Choose(i)) return;
  // The choices stay in the log, closed.
  for (const engine::Handle<engine::Button>& button : mChoiceButtons)
    if (engine::Button* b = button.get()) b->setInteractable(false);
  mChoiceButtons.clear();
  ShowParagraphs();
}

void TxtGameUI::ShowParagraphs() {
  RunSession* session = ScreenRunSession();
  if (!session || !mFound) return;
  std::vector<RunSession::Paragraph> taken = session->TakeParagraphs();
  const TxtGameWorldEvt* current = session->CurrentEvent();
  for (size_t k = 0; k < taken.size(); ++k) {
    // Choices belong to the last paragraph, and only if its event is still current. With
    // paragraphs of events 5, 6 and 7 taken and 7 current, the panel of 7 gets them; if the run
    // has moved on to 8, none does.
    const bool waits = k + 1 == taken.size() && current && current->GetID() == taken[k].mEvtID;
    AddDialog(taken[k], waits ? session->Choices() : std::vector<RunSession::Choice>{});
  }
}

void TxtGameUI::AddDialog(const RunSession::Paragraph& paragraph,
                          const std::vector<RunSession::Choice>& choices) {
  engine::Node* content = mDialogScrollContentPanel.get();
  engine::Node* panel = content ? CreateRunItem("DialogBgPanel", content) : nullptr;
  if (!panel) return;
  // The test screen always tells the time, also of an event that lets no time pass; the run noted
  // none for such an event, so its time is read when the paragraph is taken.
  if (engine::Node* title = CreateRunItem("DialogTitleTime", panel))
    SetItemText(*title, "", paragraph.mTime.empty() ? GameTools::GetCurTimeStr() : paragraph.mTime);
  if (engine::Node* text = CreateRunItem("DialogContent", panel))
    SetItemText(*text, "", paragraph.mText);
  if (!choices.empty()) {
    mChoiceButtons.clear();
    mChoiceEvtID = paragraph.mEvtID;
    for (size_t i = 0; i < choices.size(); ++i) {
      engine::Node* item = CreateRunItem("DialogChooseItem", panel);
      // An item that can't be built is skipped, but i still counts on, so the other buttons keep
      // the index that Choose expects.
      if (!item) continue;
      item->setName(fmt::format("DialogChooseItem{}", i));
      SetItemText(*item, "Button/Text", choices[i].mText);
      if (engine::Button* button = FindComponent<engine::Button>(*item, "Button")) {
        // A choice that is not open is still listed, only it can't be tapped.
        button->setInteractable(choices[i].mOpen);
        RegistBtn(*button, [this, i](const BoxList&) { OnChoose(i); });
        mChoiceButtons.push_back(button);
      }
    }
  }
  if (paragraph.mGranted.mAny) {
    if (engine::Node* line = CreateRunItem("DialogPrice", panel))
      SetItemText(*line, "", paragraph.mGranted.mText);
  }
  // The newest panel goes to the top of the log.
  panel->setAsFirstSibling();
}

void TxtGameUI::RefreshGoodsList(const BoxList& param) {
  // The first value tells which list changed; a message without an int32_t there is ignored.
  const int32_t* kind = param.empty() ? nullptr : std::get_if<int32_t>(&param[0]);
  if (!kind) return;
  HeroData* hero = GlobalData::Ins().GetCurHero();
  switch (static_cast<StdValueTypeEnum>(*kind)) {
    case StdValueTypeEnum::GlobalGoods:
      if (engine::Node* list = mGlobalGoodsScrollContentPanel.get())
        fillList(*list, GlobalData::Ins().GetGoodsSys().GetSaveGoodsList(-1));
      break;
    // Goods, equipment and buffs of the hero share one panel, so it shows whichever of the three
    // changed last.
    case StdValueTypeEnum::HeroGoods:
      if (engine::Node* list = mHeroGoodsScrollContentPanel.get(); list && hero)
        fillList(*list, heroList(hero->GetGoodsList()));
      break;
    case StdValueTypeEnum::HeroEquip:
      if (engine::Node* list = mHeroGoodsScrollContentPanel.get(); list && hero)
        fillList(*list, heroList(hero->GetEquipList()));
      break;
    case StdValueTypeEnum::HeroBuf:
      if (engine::Node* list = mHeroGoodsScrollContentPanel.get(); list && hero)
        fillList(*list, heroList(hero->GetBufList()));
      break;
    default:
      break;
  }
}

void TxtGameUI::fillList(engine::Node& content, const std::vector<Goods*>& goods) {
  std::vector<engine::Node*> rows;
  // Rows on their way out can still be children; counting them would leave the list short of
  // usable rows.
  for (size_t i = 0; i < content.childCount(); ++i)
    if (!content.child(i)->isDestroying()) rows.push_back(content.child(i));
  // Surplus rows leave from the front.
  while (rows.size() > goods.size()) {
    // With 5 rows and 3 goods the first two rows go, and the former third row shows goods 0.
    rows.front()->destroy();
    rows.erase(rows.begin());
  }
  while (rows.size() < goods.size()) {
    engine::Node* row = CreateRunItem("DbgHeroGoods", &content);
    // Stops here because the loop below indexes rows by goods and would run past the end with too
    // few rows.
    if (!row) return;
    rows.push_back(row);
  }
  for (size_t k = 0; k < goods.size(); ++k) {
    engine::Node& row = *rows[k];
    const Goods& shown = *goods[k];
    engine::Node* inner = FindNode(row, "Content");
    engine::Node* name = FindNode(row, "Content/Name");
    if (!inner || !name) continue;
    // A new row holds just "Name"; two copies of it become "ID" and "Num". On later fills the row
    // has three children, and the texts are found by those names, so the names must match the
    // paths below.
    if (inner->childCount() == 1) {
      const std::vector<engine::Node*> copies = TransformTools::cloneNodes(*name, 2, inner);
      if (copies.size() == 2) {
        copies[0]->setName("ID");
        copies[1]->setName("Num");
        SetItemText(*copies[0], "", fmt::format("ID:{}", shown.mID));
        SetItemText(*copies[1], "", fmt::format("num:{}", shown.getNum()));
      }
    } else {
      SetItemText(row, "Content/ID", fmt::format("物品ID:{}", shown.mID));
      SetItemText(row, "Content/Num", fmt::format("物品num:{}", shown.getNum()));
    }
    SetItemText(row, "Content/Name", fmt::format("物品:{}", shown.getName()));
  }
}

}  // namespace tl
