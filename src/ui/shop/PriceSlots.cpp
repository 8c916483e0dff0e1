/*
 * Lays a list of costs over a row of nodes, adding nodes when the price is long. Bind supplies the
 * two fixed slots and must come before Show. Show first makes up the missing copies, then walks
 * Slots, where a slot's position is also the index of its cost. Copies are kept between calls, so
 * a later price reuses them or hides them.
 */
#include "ui/shop/PriceSlots.h"

#include <fmt/format.h>

#include "app/TransformTools.h"
#include "data/Goods.h"
#include "data/GoodsBuy.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/CustomParam.h"
#include "tables/ExcelTools.h"
#include "ui/DataImages.h"
#include "ui/setup/SetupPictures.h"

namespace tl {

// A goods without a price gives an empty list, which makes Show hide every slot.
std::vector<PriceCost> PriceCostsOf(const Goods& goods) {
  const GoodsBuy* price = goods.getBuySpend();
  return price ? price->GetSpendCosts() : std::vector<PriceCost>();
}

void PriceSlots::Bind(engine::Node* first, engine::Node* further, engine::Node* source) {
  mFirst = first;
  mFurther = further;
  mSource = source ? source : further;
}

// Null handles are left out, so callers can use every returned pointer without a check.
std::vector<engine::Node*> PriceSlots::Slots() const {
  std::vector<engine::Node*> slots;
  if (engine::Node* first = mFirst.get()) slots.push_back(first);
  if (engine::Node* further = mFurther.get()) slots.push_back(further);
  for (const auto& copy : mCopies)
    if (engine::Node* node = copy.get()) slots.push_back(node);
  return slots;
}

void PriceSlots::Show(const std::vector<PriceCost>& costs) {
  engine::Node* further = mFurther.get();
  // Copies destroyed elsewhere are dropped first, so the size compared below counts living nodes
  // only.
  std::erase_if(mCopies, [](const engine::Handle<engine::Node>& c) { return !c.get(); });
  // Five costs need three copies; if one exists already, two are made. The test also keeps the
  // unsigned subtraction from wrapping round for fewer than two costs.
  const size_t wanted = costs.size() > 2 ? costs.size() - 2 : 0;
  engine::Node* source = mSource.get();
  if (further && source && mCopies.size() < wanted) {
    const int missing = static_cast<int>(wanted - mCopies.size());
    for (engine::Node* copy : TransformTools::cloneNodes(*source, missing, further->parent()))
      mCopies.emplace_back(copy);
  }
  const std::vector<engine::Node*> slots = Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    engine::Node& slot = *slots[i];
    // Copies are named by their place after the second slot ("Currency2", "Currency3", …).
    if (i >= 2 && further) slot.setName(fmt::format("{}{}", further->name(), i));
    // An unused slot is only hidden and keeps its old picture and texts until a cost fills it
    // again.
    slot.setActive(i < costs.size());
    if (i >= costs.size()) continue;
    const PriceCost& cost = costs[i];
    // The picture, mark, amount and name are each optional; a slot lacking one simply skips it.
    if (auto* picture = slot.getComponent<engine::Image>())
      ShowPicture(*picture, "Goods/" + cost.mIcon);
    if (engine::Node* mark = slot.findChild("Mark"))
      if (auto* dot = mark->getComponent<engine::Image>())
        dot->setColor(DataImages::CurrencyMark(cost.mID));
    if (engine::Node* text = slot.findChild("Text"))
      if (auto* amount = text->getComponent<engine::Text>())
        amount->setText(fmt::format("{}", cost.mNum));
    if (engine::Node* name = slot.findChild("Name"))
      if (auto* label = name->getComponent<engine::Text>())
        label->setText(ExcelTools::GetCustomParamByID(cost.mID).mNickname);
  }
}

}  // namespace tl
