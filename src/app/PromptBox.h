// PromptBox: the floating tip that carries every short message of the game ("金币不足" and the
// like). It stays still and opaque for mFreeSec seconds ("FREE"), then rises along mMoveCurve and
// fades along mAlphaCurve ("NORMAL"), both over mAlphaSec seconds, and goes back to the pool, ready
// for the next tip. Made on the nearest layer by ActorMgr::createPromptBox.
#pragma once

#include <string_view>
#include <vector>

#include "app/BaseActor.h"
#include "engine/Object.h"
#include "engine/ui/AnimationCurve.h"

namespace tl {

namespace engine {
class Image;
class Text;
}  // namespace engine

class PromptBox : public BaseActor {
 public:
  PromptBox() { mFirstState = "FREE"; }

  float mFreeSec = 1;
  float mAlphaSec = 0.6f;
  // Both take the normalized time of the rise, 0 to 1.
  engine::AnimationCurve mAlphaCurve;
  engine::AnimationCurve mMoveCurve;  // units above the start position
  engine::Handle<engine::Text> mContent;
  // Every picture and text under the box, collected when its state machine is built.
  std::vector<engine::Handle<engine::Image>> mImageList;
  std::vector<engine::Handle<engine::Text>> mTextList;

  // The message; the box at its natural size, taller when the message wraps to more lines.
  void initContent(std::string_view str);

 protected:
  void createFSM() override;

 private:
  void setAlpha(float alpha);
  void freeUpdate();
  void normalUpdate();

  float mStartY = 0;      // where the rise begins
  float mBaseHeight = 0;  // the template's height, the least the box takes
};

}  // namespace tl
