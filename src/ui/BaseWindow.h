// BaseWindow: the base of every screen. A window is a scene object built from a template; it
// keeps its open child windows in stacking order (last = front-most), registers itself with the
// window manager when it is used, polls the left, right and space keys each frame and gives the
// screen a per-frame hook (winLogic). The four layers are plain BaseWindows.
//
// Life: created when first opened (or taken back from the sleeping pool), registered and shown in
// OnUsed, set up at its first frame (DoStart), re-shown by every later opening of its path, and
// ended by backWindow(true) (closed and destroyed) or doSleep() (pooled).
#pragma once

#include <optional>
#include <vector>

#include "app/BaseActor.h"
#include "app/BaseObj.h"
#include "app/CallBack.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace tl::engine {
class Button;
}

namespace tl {

class BaseWindow : public BaseObj {
 public:
  // The lowest float in each component: nothing recorded yet.
  static constexpr engine::Vector3 MinFloatV3{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};

  bool mBlock3DTouch = false;  // set per window in its template
  std::optional<std::vector<engine::Handle<BaseWindow>>> mWindowList;
  std::vector<engine::Handle<BaseActor>> mActorList;
  engine::Vector3 mStartLocalPos = MinFloatV3;  // the layout position at the first frame

  // Records the start position and the child windows; the actors below that are not inside a
  // child window join the run list and are initialised.
  void DoStart() override;
  // The whole subtree first: scene objects through DoDestroy, other nodes plainly.
  void OnMyDestory() override;
  // Used, registered, activated, its actors initialised and used, then shown.
  void OnUsed(bool isActor) override;

  // Unregistered and parked in the sleeping pool, out of its parent window's list.
  virtual void doSleep() { doSleep(false); }
  void doSleep(bool needRemoveLogic) override;
  virtual void OnClose() {}
  virtual void onHide() {}
  virtual void onShow() {}
  virtual void doMessage(std::string_view msg) { (void)msg; }
  virtual void keyDownLeft() {}
  virtual void keyUpLeft() {}
  virtual void keyDownRight() {}
  virtual void keyUpRight() {}
  virtual void keyDownSpace() {}
  virtual void keyUpSpace() {}
  // Per-frame work of a screen (countdowns and the like).
  virtual void winLogic(float delTime) { (void)delTime; }

  // Puts win into this window's list: a new one moves under this node (index -1: in front;
  // index at or past the end: appended, at that sibling position; inside: inserted there); one
  // already there swaps places with the window at index (-1: the last), in the list and in
  // sibling order, so re-opening A of [A, B, C] gives [C, B, A].
  void addChildWindow(BaseWindow& win, int index);
  // Without destroy: only deactivated (still registered and listed). With destroy: closed,
  // unlisted, unregistered and destroyed.
  void backWindow(bool destroy);
  // Closes (with destroy) the child windows from the last down to winIdx.
  void backToWindow(int winIdx);
  // Takes this window's place in its parent window.
  void changeWindow(BaseWindow& window);
  // The window on the parent node, or none.
  BaseWindow* getParentWin() const;
  // The child window at index (negative: the last), or none.
  BaseWindow* getChildWindow(int index) const;
  // Takes source out of the list; unless alreadyDestroy it also leaves this node, deactivated.
  void removeChildWindow(BaseWindow& source, bool alreadyDestroy);
  void addActor(BaseActor& actor);
  // Destroys every child node.
  void clearAllChild();
  // onShow, then active.
  void doShow();
  // onHide, then inactive.
  void doHide();

 protected:
  // The button's clicks call callBack with an empty payload.
  void RegistBtn(engine::Button& sourceBtn, CallBackU callBack);
  void update() override;
};

}  // namespace tl
