/*
 * Shows how a run ended and lets the player double its coins or return to the main menu. DoStart
 * finds the nodes, registers the buttons, then fills in the hero through showPlayer and, for an
 * end with rewards, the ending and sold goods through showEnd. AddCoin links the parts: setAddCoin
 * computes and shows it, and AddMyCoin credits it once more after an advert. OnSure clears the
 * hero, whose figures the screen has read by then.
 */
#include "ui/run/EndUI.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/TransformTools.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "data/WorldData.h"
#include "rules/ValueTypes.h"
#include "run/RunEnd.h"
#include "run/RunSession.h"
#include "services/HttpManager.h"
#include "services/SDKManager.h"
#include "sound/SoundMgr.h"
#include "ui/DataImages.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"
#include "ui/UIMgr.h"
#include "ui/run/RunScreen.h"

namespace tl {

// Worlds 1000 to 1009 each have their own advert label. Any other id gives "0", including the 0
// that OnAdSure passes when there is no current world.
std::string_view EndUI::DoubleAdName(int32_t worldID) {
  switch (worldID) {
    case 1000:
      return "引导世界视频获得双倍金币";
    case 1001:
      return "生化世界一视频获得双倍金币";
    case 1002:
      return "生化世界二视频获得双倍金币";
    case 1003:
      return "游戏世界视频获得双倍金币";
    case 1004:
      return "超英联盟视频获得双倍金币";
    case 1005:
      return "星期三视频获得双倍金币";
    case 1006:
      return "该你了视频获得双倍金币";
    case 1007:
      return "普罗米修斯视频获得双倍金币";
    case 1008:
      return "山村视频获得双倍金币";
    case 1009:
      return "凡人诛仙传视频获得双倍金币";
    default:
      return "0";
  }
}

void EndUI::DoStart() {
  BaseWindow::DoStart();
  Playericon = FindComponent<engine::Image>(*this, "End/Player/Icon");
  PlayerName = FindComponent<engine::Text>(*this, "End/Player/Name/Txt");
  LifeTime = FindComponent<engine::Text>(*this, "End/Player/LifeTime/Txt");
  Body = FindComponent<engine::Text>(*this, "End/Player/Body/Txt");
  Charm = FindComponent<engine::Text>(*this, "End/Player/Charm/Txt");
  IQ = FindComponent<engine::Text>(*this, "End/Player/IQ/Txt");
  Luck = FindComponent<engine::Text>(*this, "End/Player/Luck/Txt");
  CoinNum = FindComponent<engine::Text>(*this, "End/GoldInfo/Coin");
  TxtEndName = FindComponent<engine::Text>(*this, "End/EndInfo/EndName");
  TxtEndInfo = FindComponent<engine::Text>(*this, "End/EndInfo/Info/Viewport/Content");
  BtnShare = FindComponent<engine::Button>(*this, "Btn_Share");
  BtnAd = FindComponent<engine::Button>(*this, "Btn_Ad");
  BtnSure = FindComponent<engine::Button>(*this, "Btn_Ok");
  ChangeContent = FindNode(*this, "End/ChangeInfo/Change/Viewport/Content");
  ChangeIteam = FindNode(*this, "End/ChangeInfo/Change/Viewport/Content/ChangeIteam");
  // The template stays hidden unless showEnd has a sold item to put in it.
  if (engine::Node* item = ChangeIteam.get()) item->setActive(false);
  if (engine::Button* share = BtnShare.get()) RegistBtn(*share, [](const BoxList&) {});
  if (engine::Button* sure = BtnSure.get()) RegistBtn(*sure, [this](const BoxList&) { OnSure(); });
  if (engine::Button* ad = BtnAd.get()) RegistBtn(*ad, [this](const BoxList&) { OnAdSure(); });
  // The buttons are registered above this check, so the screen can still be left when no game data
  // is loaded.
  if (!LoadedGameData()) return;
  showPlayer();

  GlobalData& data = GlobalData::Ins();
  const WorldData* world = data.GetCurWorld();
  // Both guide events are sent together, only in the guide world; FITE then keeps a later end
  // screen from sending them again.
  if (!data.FITE && world && world->mID == WorldData::GuideWorldID) {
    HttpManager::Ins().HttpGuideHitPoint("6", Guidetype::Into);
    HttpManager::Ins().HttpGuideHitPoint("6", Guidetype::Over);
    data.FITE = true;
  }

  // Stays 0 when the end has no rewards, and AddMyCoin then credits nothing.
  AddCoin = 0;
  RunSession* session = ScreenRunSession();
  // An end without rewards is reported where it is settled, and shows no figures.
  if (const RunEndResult* end = session ? session->Outcome() : nullptr; end && end->mHasPrices)
    showEnd(*end);
}

// Without a current hero the player's fields keep the texts and icon they already have.
void EndUI::showPlayer() {
  HeroData* hero = GlobalData::Ins().GetCurHero();
  if (!hero) return;
  if (engine::Image* icon = Playericon.get()) DataImages::SetIconImg(*hero, *icon);
  if (engine::Text* name = PlayerName.get())
    name->setText(rowcells::stringOr(hero->GetExcelData(), "name"));
  const WorldData* world = GlobalData::Ins().GetCurWorld();
  // Without a current world the seconds per round count as 0.
  if (engine::Text* life = LifeTime.get())
    life->setText(LifeTimeText(GameTools::GetCurRound(), world ? world->mRoundSec : 0));
  const auto show = [&](const engine::Handle<engine::Text>& text, int32_t id) {
    if (engine::Text* t = text.get()) t->setText(ShownValue(hero->GetExParamI(id)));
  };
  // The four values have consecutive ids from RunBodyID in the order body, IQ, charm, luck, which
  // differs from the order of the node lookups in DoStart.
  show(Body, HeroData::RunBodyID);
  show(IQ, HeroData::RunBodyID + 1);
  show(Charm, HeroData::RunBodyID + 2);
  show(Luck, HeroData::RunBodyID + 3);
}

void EndUI::showEnd(const RunEndResult& end) {
  // Without an ending, both texts stay as they are.
  if (end.mEnding) {
    if (engine::Text* name = TxtEndName.get()) name->setText(end.mEnding->getName());
    if (engine::Text* info = TxtEndInfo.get()) info->setText(end.mEnding->getDescribe());
  }
  // This node stands in for the list and shows only when nothing was sold.
  if (engine::Node* none = FindNode(*this, "End/ChangeInfo/None"))
    none->setActive(end.mSold.empty());
  engine::Node* templ = ChangeIteam.get();
  // The first sold item fills the template and each later one a clone, so four items need three
  // clones. Without a template no item is shown, and a failed clone ends the list.
  for (size_t k = 0; k < end.mSold.size() && templ; ++k) {
    engine::Node* item = templ;
    if (k > 0) {
      const std::vector<engine::Node*> copies =
          TransformTools::cloneNodes(*templ, 1, ChangeContent.get());
      if (copies.empty()) break;
      item = copies.front();
    }
    const Goods& goods = *end.mSold[k];
    item->setActive(true);
    if (auto* bg = item->getComponent<engine::Image>()) DataImages::SetBgImage(goods, *bg);
    if (auto* icon = FindComponent<engine::Image>(*item, "Icon"))
      DataImages::SetIconImage(goods, *icon);
    SetItemText(*item, "Name", goods.getName());
    SetItemText(*item, "num/Text", std::to_string(goods.getNum()));
  }
  mPriceGold = end.mSaleGold;
  // The sum only decides whether coins are shown; the amount itself comes from RunCoinGain. With 0
  // from both sources AddCoin stays 0.
  if (end.mSaleGold + end.mAddGold > 0) setAddCoin();
}

// Also called by EndItemChangeUI after a sale, so the gain is computed afresh on each call instead
// of being kept from showEnd.
void EndUI::setAddCoin() {
  AddCoin = RunCoinGain();
  if (engine::Text* coin = CoinNum.get()) coin->setText(fmt::format("x{}", AddCoin));
}

// Credits AddCoin once while showing twice as much: with AddCoin at 120, 120 gold is added and the
// text reads x240 in green. The first 120 are not credited in this class.
void EndUI::AddMyCoin() {
  // Once per end screen: the advert button goes with the first reward.
  if (!mDoubled && AddCoin > 0) {
    GameTools::SetGlobalGold(SetValueTypeEnum::Add, AddCoin);
    if (engine::Text* coin = CoinNum.get())
      coin->setText(fmt::format("<color=green>x{}</color>", 2 * AddCoin));
  }
  // Set even when there was nothing to credit, so a later call adds nothing either.
  mDoubled = true;
  if (engine::Button* ad = BtnAd.get()) ad->node().setActive(false);
}

void EndUI::OnAdSure() {
  const WorldData* world = GlobalData::Ins().GetCurWorld();
  // The callback may run after the window has gone, so it holds a handle instead of this; if the
  // window is gone, nothing is credited.
  const engine::Handle<EndUI> self(this);
  SDKManager::Ins().PlayerAdvertisement(
      [self] {
        if (EndUI* window = self.get()) window->AddMyCoin();
      },
      DoubleAdName(world ? world->mID : 0));
}

void EndUI::OnSure() {
  SoundMgr::Ins().PlayEff("Click");
  // Clearing waits until the player leaves, because showPlayer reads its figures from this hero.
  if (HeroData* hero = GlobalData::Ins().GetCurHero()) hero->Clear();
  if (auto* ui = dynamic_cast<UIMgr*>(BaseUIMgr::Ins())) ui->BackToMain();
  SoundMgr::Ins().PlayBGM("MainMenu");
}

}  // namespace tl
