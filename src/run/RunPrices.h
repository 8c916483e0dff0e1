// Granting the rewards of a dialog event when it is shown, for every front end alike.
#pragma once

#include <string>
#include <vector>

namespace tl {

class TxtGameWorldEvt;

struct GrantedPrices {
  // The event had rewards (the screen plays "GetProps").
  bool mAny = false;
  // The description of each reward, property names in change colours.
  std::vector<std::string> mTexts;
  // All of them without separator, as the run screen shows them.
  std::string mText;
  // False when the event's first successor entry is a rescue (-3): the rewards are granted but
  // the line is not shown.
  bool mShowLine = false;
};

// Applies every reward of the event in order (GoodsPrice::DoPrice) and describes them.
GrantedPrices GrantDialogPrices(TxtGameWorldEvt& dialogEvt);

}  // namespace tl
