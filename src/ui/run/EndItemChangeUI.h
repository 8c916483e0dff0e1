// EndItemChangeUI: a sale window for a list of goods ("EndUI/EndItemChangeUI"): the goods with
// their counts and the gold they fetch, credited once or twice, after which the open end screen
// shows the run's coins again.
//
// Nodes: "BackPack/Viewport/Content" with its item "BackPackIteam" ("Item", "Item/Image",
// "TxtBg/Num"), "BackPack/GoldText", "Btn_Ok", "Btn_DoubleAd", "Btn_Close".
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class Goods;

class EndItemChangeUI : public BaseWindow {
 public:
  static constexpr std::string_view Item = "Item";
  static constexpr std::string_view PropertyImage = "Image";
  static constexpr std::string_view TxtBg = "TxtBg";
  static constexpr std::string_view NumTxt = "Num";

  engine::Handle<engine::Node> GoodsContent;
  engine::Handle<engine::Node> BackPackIteam;
  engine::Handle<engine::Text> mGoldTxt;
  engine::Handle<engine::Button> BtnSure;
  engine::Handle<engine::Button> BtnGetTwo;
  engine::Handle<engine::Button> BtnClose;
  int32_t mPriceGold = 0;  // gold to credit
  std::vector<std::shared_ptr<Goods>> mPriceGoodsList;

  // Shows the goods that have a sell price (the others leave the list) and the gold they fetch;
  // goldPrice is what the buttons credit.
  void InitList(std::vector<std::shared_ptr<Goods>> list, int32_t goldPrice);
  // Credits rate × mPriceGold once, refreshes the open end screen's coins and closes.
  void DoPrice(int32_t rate);

  void DoStart() override;

 private:
  void findNodes();
  bool mFound = false;
  bool mPaid = false;
};

}  // namespace tl
