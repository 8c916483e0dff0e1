// PriceSlots: the price of a goods as a row of slots, one per cost. The first cost goes into the
// first slot, the second into the second, and every further cost into a copy of the second slot
// made next to it, so a price of any length is shown whole. A slot is a node with its currency
// picture (an Image, "Goods/" + the currency's icon, drawn only when that picture exists), the
// amount ("Text") and the currency's name ("Name"); the slots a price does not use are hidden.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/GoodsBuy.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace tl {

class Goods;

using PriceCost = GoodsBuy::SpendCost;

// The costs of the goods' price in order; none without a price.
std::vector<PriceCost> PriceCostsOf(const Goods& goods);

class PriceSlots {
 public:
  // Takes the first and the second slot. Further costs get copies of `source` (the second slot
  // unless given: a row inside a copied entry copies the slot of the entry template, as only the
  // template's nodes name a place in the loaded template).
  void Bind(engine::Node* first, engine::Node* further, engine::Node* source = nullptr);
  void Show(const std::vector<PriceCost>& costs);
  // The slots in order: the first, the second, then the copies.
  std::vector<engine::Node*> Slots() const;

 private:
  engine::Handle<engine::Node> mFirst;
  engine::Handle<engine::Node> mFurther;
  engine::Handle<engine::Node> mSource;
  std::vector<engine::Handle<engine::Node>> mCopies;
};

}  // namespace tl
