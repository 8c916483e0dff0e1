// RunShop: the game logic of the in-run shop ("轮回小商店"): three offers of the current world's
// shop goods, paid in the hero's survival points (1014). The shop window and the text front both
// drive it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tl {

class Goods;

class RunShop {
 public:
  static constexpr int32_t RefreshCost = 10;

  enum class Result { Done, NotEnoughPoints, NoOffer };

  // Records the hero's survival points and rolls an ordinary offer.
  RunShop();

  // The offered goods (definitions), none until a roll found goods.
  std::array<const Goods*, 3> mItems{};
  // The hero's survival points when the shop opened.
  int32_t mLifePoint = 0;

  // count indices into [0, maxNum): distinct while maxNum >= count, else the first index fills
  // the missing places; none for maxNum 0.
  static std::optional<std::vector<int32_t>> randCount(int32_t count, int32_t maxNum);
  // Offers of quality 1–2 (ordinary) or 3–5 (senior) of the current world; with no such goods the
  // offers stay as they were. Answers whether a roll was made.
  bool OrdinaryRand();
  bool SeniorRand();
  // All three offers are set.
  bool HasOffer() const;
  // The survival-point price of an offer (its cost's GetBuyPrice; 0 without a cost).
  static int32_t BuyPrice(const Goods& goods);
  // The hero can pay every cost of offer i (0..2) now.
  bool Affordable(int32_t i) const;
  // Ordinary refresh: costs 10 survival points (NotEnoughPoints below that), then rolls.
  Result RefreshOrdinary();
  // Buys offer i: a new goods of its id, paid, applied at once unless it is equipment, added to
  // the hero (AddGoodsLong). NotEnoughPoints (a cost that cannot be paid, in survival points or
  // anything else) changes nothing.
  Result Buy(int32_t i);

 private:
  bool roll(bool senior);
};

}  // namespace tl
