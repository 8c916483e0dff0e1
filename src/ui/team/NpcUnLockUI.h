// NpcUnLockUI: the hero unlock window ("TeamUI/NpcUnLockUI", top layer), opened from a locked
// hero of the team list. The hero is bought with its price (every cost shown and taken) or
// unlocked after the number of rewarded adverts its row names ("ADNum"); the watched count is
// saved with the hero, so the adverts can be spread over several visits.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/team/UnlockPanel.h"

namespace tl {

class HeroData;

class NpcUnLockUI : public UnlockPanel {
 public:
  bool CanShow = false;  // an unlock finished; cleared at the next frame
  int32_t ItHero = -1;   // the hero's id

  void Show(HeroData& hero);
  // One advert watched: counted, and the hero unlocked once the count reaches "ADNum".
  void ADPrice();
  // Finishes the unlock: the hero available, the team list refreshed, the count and the
  // broadcast, the window closed.
  void SetShowDNAUI();

 protected:
  void update() override;
  void OnPaid() override;
  void OnAdvertWatched() override { ADPrice(); }
  std::string_view AdvertName() const override;

 private:
  HeroData* hero() const;
};

}  // namespace tl
