// DNAUI: a hero's gene locks ("TeamUI/DNAUI", top layer), opened from the team list. The entries
// (DNAItem) come with the template under "List"; entry i shows the i-th gene of the hero's chain
// and entries beyond the hero's genes are hidden. Gene locks open strictly in chain order: only
// the first locked one can be clicked to unlock.
//
// Nodes: "List" (the DNAItem entries, in order), "Close".
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/BaseWindow.h"
#include "ui/team/DNAItem.h"

namespace tl {

class HeroData;

class DNAUI : public BaseWindow {
 public:
  std::vector<engine::Handle<DNAItem>> mDNAItems;
  engine::Handle<engine::Button> mClose;
  int32_t mData = -1;  // the hero's id

  void Show(HeroData& data);

 protected:
  void DoStart() override;

 private:
  void findNodes();
  bool mFound = false;
};

}  // namespace tl
