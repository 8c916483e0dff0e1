/*
 * Grants a dialog event's rewards in list order, taking each text right after its grant, and
 * decides whether a reward line is shown.
 */
#include "run/RunPrices.h"

#include "data/GoodsPrice.h"
#include "rules/TxtGameWorldEvt.h"
#include "rules/ValueTypes.h"

namespace tl {

GrantedPrices GrantDialogPrices(TxtGameWorldEvt& dialogEvt) {
  GrantedPrices granted;
  const std::vector<GoodsPrice*>& prices = dialogEvt.GetPrice();
  granted.mAny = !prices.empty();
  for (const GoodsPrice* price : prices) {
    price->DoPrice();
    granted.mTexts.push_back(
        price->GetPriceStr(static_cast<int32_t>(GetParamDescribeEnum::PropertyNameChangeColor)));
    granted.mText += granted.mTexts.back();
  }
  const List2View<int32_t> next = dialogEvt.GetNextDialogEvtList();
  // Both emptiness tests must come before next[0][0] is read. A first entry starting with -3 hides
  // the line, though the rewards are already granted.
  const bool rescueCheck = !next.empty() && !next[0].empty() && next[0][0] == -3;
  granted.mShowLine = granted.mAny && !rescueCheck;
  return granted;
}

}  // namespace tl
