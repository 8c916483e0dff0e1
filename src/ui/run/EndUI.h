// EndUI: the end of a run ("EndUI/EndUI", middle layer): the hero, how long the hero lived, the
// final attributes, the ending reached, the goods turned into coins and the coins the run gained.
// An advert doubles the coins once; OK returns to the main menu. The figures are the run
// session's end (RunSession::Outcome), settled once.
//
// Nodes: "End/Player" with "Icon", "Name/Txt", "LifeTime/Txt", "Body/Txt", "Charm/Txt",
// "IQ/Txt", "Luck/Txt"; "End/GoldInfo/Coin"; "End/EndInfo/EndName" and the ending text
// "End/EndInfo/Info/Viewport/Content"; the sold goods under
// "End/ChangeInfo/Change/Viewport/Content" from its item "ChangeIteam" ("Icon", "Name",
// "num/Text"), or "End/ChangeInfo/None" when nothing was sold; "Btn_Share", "Btn_Ad", "Btn_Ok".
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

struct RunEndResult;

class EndUI : public BaseWindow {
 public:
  static constexpr std::string_view Num = "Num";
  static constexpr std::string_view CustomParamIcon = "icon";
  static constexpr std::string_view Image = "Image";
  static constexpr std::string_view MustSell = "mustSell";

  engine::Handle<engine::Image> Playericon;
  engine::Handle<engine::Text> PlayerName;
  engine::Handle<engine::Text> LifeTime;
  engine::Handle<engine::Text> Body;
  engine::Handle<engine::Text> Charm;
  engine::Handle<engine::Text> IQ;
  engine::Handle<engine::Text> Luck;
  engine::Handle<engine::Text> CoinNum;
  engine::Handle<engine::Text> TxtEndName;
  engine::Handle<engine::Text> TxtEndInfo;
  engine::Handle<engine::Button> BtnShare;
  engine::Handle<engine::Button> BtnAd;
  engine::Handle<engine::Button> BtnSure;
  engine::Handle<engine::Node> ChangeContent;
  engine::Handle<engine::Node> ChangeIteam;
  int32_t mPriceGold = 0;  // gold from selling goods
  int32_t AddCoin = 0;     // coins gained in this run as last computed

  // The analytics name of the doubling advert of a world ("0" for a world without one).
  static std::string_view DoubleAdName(int32_t worldID);

  // AddCoin ← gold now − gold at the start of the run; the coin text "x" and AddCoin.
  void setAddCoin();
  // The doubling: a gain is added once more and shown doubled in green; the advert button goes.
  void AddMyCoin();
  // The doubling advert.
  void OnAdSure();
  // Back to the main menu: the run's goods, equipment and buffs are cleared.
  void OnSure();

  // The nodes, the hero, then the end's figures.
  void DoStart() override;

 private:
  void showPlayer();
  void showEnd(const RunEndResult& end);
  bool mDoubled = false;
};

}  // namespace tl
