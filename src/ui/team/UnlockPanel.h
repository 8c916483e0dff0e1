// UnlockPanel: the layout and the purchase shared by the hero unlock (NpcUnLockUI) and the
// gene-lock unlock (DNAUnlockUI). It shows a name, a description and a picture, a price with one
// row per cost, and an advert button with the watched count.
//
// Nodes: "Level" (the name), "DNAInfo", "Icon", "Btn_OK" and in it the cost row templates
// "Coin" (gold) and "Curr" (any other currency, its own picture shows the currency), each with
// "Txt"; "Btn_AD" with "Txt";
// "Close". A price of several costs gets one row per cost, cloned from the template of its kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/GoodsBuy.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class UnlockPanel : public BaseWindow {
 public:
  static constexpr int32_t GoldID = 1000000;
  static constexpr std::string_view NotEnoughTip = "货币不足";
  static constexpr std::string_view AdvertLabel = "广告解锁";

  engine::Handle<engine::Text> mTxtName;
  engine::Handle<engine::Text> mTxtDescribe;
  engine::Handle<engine::Text> mTxtCoin;
  engine::Handle<engine::Text> mTxtCurr;
  engine::Handle<engine::Text> mTxtAD;
  engine::Handle<engine::Image> mIcon;
  engine::Handle<engine::Image> mImgCurr;
  engine::Handle<engine::Button> mBtnOK;
  engine::Handle<engine::Button> mBtnAD;
  engine::Handle<engine::Button> mClose;

 protected:
  void DoStart() override;
  void findNodes();
  // Fills the window: name, description, then either nothing more (already unlocked) or the
  // price rows and the advert button (`needed` adverts, 0: no advert unlock).
  void ShowPanel(std::string_view name, std::string_view describe, bool unlocked,
                 const GoodsBuy* price, int32_t watched, int32_t needed);
  // "广告解锁" + watched + "/" + needed on the advert button.
  void ShowAdvertCount(int32_t watched, int32_t needed);
  // Every cost affordable: takes them all (with the sound "buy", GoodsBuy::DoBuy) and answers
  // true. Otherwise the click sound and the tip "货币不足", nothing taken.
  bool PayAll();

  // Called when the price was paid, and when an advert completed.
  virtual void OnPaid() = 0;
  virtual void OnAdvertWatched() = 0;
  virtual std::string_view AdvertName() const = 0;

 private:
  // One row per cost of the price; whether it has any.
  bool ShowCosts(const GoodsBuy* price);

  bool mFound = false;
  std::string mMarkSprite;  // the currency row's mark in the template
  int32_t mPriceID = -1;    // the price shown, paid by "Btn_OK"; -1: none
  // The cost rows made from the templates for the second and later costs of a kind.
  std::vector<engine::Handle<engine::Node>> mExtraRows;
};

}  // namespace tl
