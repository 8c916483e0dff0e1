// DNAItem: one gene lock of the gene list (DNAUI): the gene's name and picture, and the mask
// "Mask" while it is locked. Clicking the first locked gene lock (or an unlocked one, as
// information) opens DNAUnlockUI; a later locked one only plays the click sound.
//
// Nodes: "Icon" (the gene's picture, over the entry's own frame), "Name", "Mask"; the entry's own
// button.
#pragma once

#include <cstdint>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class Goods;
class HeroData;

class DNAItem : public BaseWindow {
 public:
  engine::Handle<engine::Text> mTxtName;
  engine::Handle<engine::Image> mIcon;
  engine::Handle<engine::Node> mMask;
  engine::Handle<engine::Button> mBtnLock;
  engine::Handle<engine::Button> mClose;  // not used

  void Show(Goods& goods, bool isUnLock, HeroData& hero, bool isBtn);

 protected:
  void DoStart() override;

 private:
  void findNodes();
  bool mFound = false;
  int32_t mGoods = -1;
  int32_t mHero = -1;
  bool mUnLock = false;
};

}  // namespace tl
