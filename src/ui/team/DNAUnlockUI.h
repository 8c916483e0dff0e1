// DNAUnlockUI: the gene-lock unlock window ("TeamUI/DNAUnlockUI", top layer), opened from the
// first locked gene lock of a hero (or, without its buttons, from an unlocked one as
// information). A gene lock is bought with its price or unlocked after the adverts its goods row
// names ("ADNum"); unlocking it applies its bonuses to the hero.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/team/UnlockPanel.h"

namespace tl {

class Goods;
class HeroData;

class DNAUnlockUI : public UnlockPanel {
 public:
  int32_t ItDHero = -1;   // the hero's id
  int32_t ItDGoods = -1;  // the gene-lock goods id

  void Show(Goods& goods, bool isUnlock, HeroData& hero);
  // One advert watched: counted on the gene-lock goods, unlocked once it reaches "ADNum".
  void DNAADPrice();
  // Marks the gene unlocked, counts the goods, applies the bonuses, refreshes the gene list and
  // closes.
  void SetShowDNAUI();

 protected:
  void OnPaid() override;
  void OnAdvertWatched() override { DNAADPrice(); }
  std::string_view AdvertName() const override;

 private:
  HeroData* hero() const;
  Goods* goods() const;
};

}  // namespace tl
