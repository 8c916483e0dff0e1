/*
 * Runs a window's life and keeps its child windows in order. OnUsed registers the window,
 * initialises the actors below it and shows it; backWindow(true) and doSleep take back the
 * registration and the parent's listing. The child list and the sibling order of the nodes are
 * separate, so adding or swapping a window changes both. A parent window is found through the node
 * tree, hence unlisting comes before destroying or pooling.
 */
#include "ui/BaseWindow.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/BaseActorMgr.h"
#include "app/TransformTools.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "ui/BaseUIMgr.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

using engine::Handle;
using engine::Node;

// Copies the children into handles first, since init, OnUsed or destruction may add or remove
// nodes during the walk; callers test each handle for a node that has gone.
std::vector<Handle<Node>> childrenOf(const Node& node) {
  std::vector<Handle<Node>> out;
  for (size_t i = 0; i < node.childCount(); ++i) out.emplace_back(node.child(i));
  return out;
}

// Children before parents, below `node` (not `node` itself).
void initActorsBelow(Node& node) {
  for (const auto& entry : childrenOf(node)) {
    Node* child = entry.get();
    if (!child) continue;
    initActorsBelow(*child);
    if (BaseActor* actor = child->getComponent<BaseActor>()) {
      actor->init(true);
      actor->OnUsed(true);
    }
  }
}

// The actors of a subtree that no child window holds join the run list.
void runActorsOutsideWindows(Node& node) {
  // A child window is left to its own DoStart, so the walk stops here and its actors do not join
  // the run list from both windows.
  if (node.getComponent<BaseWindow>()) return;
  if (BaseActor* actor = node.getComponent<BaseActor>()) {
    BaseActorMgr::AddToRunList(*actor);
    actor->init(true);
  }
  for (const auto& entry : childrenOf(node))
    if (Node* child = entry.get()) runActorsOutsideWindows(*child);
}

std::string rectText(const engine::Rect& r) {
  return fmt::format("(x:{:f}, y:{:f}, width:{:f}, height:{:f})", r.x, r.y, r.width, r.height);
}

}  // namespace

void BaseWindow::DoStart() {
  const engine::Vector2& position = node().layout().mAnchoredPosition;
  mStartLocalPos = {position.x, position.y, node().localPosition().z};
  if (node().childCount() == 0) return;
  // emplace discards entries added before this point; the loop lists the windows again in child
  // order and passes over nodes that are not windows.
  mWindowList.emplace();
  for (const auto& entry : childrenOf(node())) {
    Node* child = entry.get();
    if (!child) continue;
    if (BaseWindow* window = child->getComponent<BaseWindow>())
      mWindowList->emplace_back(window);
    else
      runActorsOutsideWindows(*child);
  }
}

void BaseWindow::OnMyDestory() {
  for (const auto& entry : childrenOf(node()))
    if (Node* child = entry.get()) TransformTools::destroySceneActor(*child, true, true);
}

void BaseWindow::OnUsed(bool isActor) {
  BaseObj::OnUsed(isActor);
  BaseUIMgr* manager = BaseUIMgr::Ins();
  if (manager) manager->addToDicWindows(*this);
  node().setActive(true);
  if (manager) manager->mBlock3DTouch = mBlock3DTouch;
  // Unlike the walk in DoStart, this one also enters child windows, so their actors are
  // initialised too.
  initActorsBelow(node());
  doShow();
}

void BaseWindow::doSleep(bool needRemoveLogic) {
  if (BaseUIMgr* manager = BaseUIMgr::Ins()) manager->removeFromDicWindow(*this);
  // The true only drops the list entry; the node itself is left to BaseObj::doSleep. The lookup
  // needs the node still under its parent, so it runs first.
  if (BaseWindow* parent = getParentWin()) parent->removeChildWindow(*this, true);
  BaseObj::doSleep(needRemoveLogic);
}

void BaseWindow::addChildWindow(BaseWindow& win, int index) {
  if (!mWindowList) mWindowList.emplace();
  auto& list = *mWindowList;
  const Handle<BaseWindow> entry(&win);
  const auto found = std::find(list.begin(), list.end(), entry);
  const int size = static_cast<int>(list.size());
  if (found == list.end()) {
    win.node().setParent(&node());
    BaseDebug::println("addChildWindow " + rectText(win.node().screenRect()));
    if (index < 0) {
      list.push_back(entry);
      win.node().setAsLastSibling();
    } else if (index >= size) {
      list.push_back(entry);
      win.node().setSiblingIndex(index);
    } else {
      // Never asked for by the game: inserted at index in both orders.
      list.insert(list.begin() + index, entry);
      win.node().setSiblingIndex(index);
    }
    return;
  }
  const int p = static_cast<int>(found - list.begin());
  const int target = index < 0 ? size - 1 : index;
  // For [A, B, C] and index -1 the target is 2: re-opening C finds p == 2 and changes nothing.
  if (p == target) return;
  if (target < size) {
    BaseWindow* other = list[static_cast<size_t>(target)].get();
    std::swap(list[static_cast<size_t>(p)], list[static_cast<size_t>(target)]);
    if (!other) return;
    // Both positions are read before either move. With A at 0 and C at 2, moving A gives B, C, A,
    // and moving C to 0 then gives C, B, A.
    const int mine = win.node().siblingIndex();
    const int theirs = other->node().siblingIndex();
    // Moving one first shifts the nodes between; moving the other back restores them.
    win.node().setSiblingIndex(theirs);
    other->node().setSiblingIndex(mine);
  } else {
    win.node().setSiblingIndex(index);
  }
}

void BaseWindow::backWindow(bool destroy) {
  if (!destroy) {
    node().setActive(false);
    return;
  }
  BaseUIMgr* manager = BaseUIMgr::Ins();
  if (manager) manager->mBlock3DTouch = false;
  // OnClose runs while the window is still listed and registered, and the parent lookup must
  // precede DoDestroy.
  OnClose();
  if (BaseWindow* parent = getParentWin()) parent->removeChildWindow(*this, true);
  if (manager) manager->removeFromDicWindow(*this);
  DoDestroy();
}

void BaseWindow::backToWindow(int winIdx) {
  if (BaseUIMgr* manager = BaseUIMgr::Ins()) manager->mBlock3DTouch = false;
  if (!mWindowList) return;
  // backWindow(true) erases the entry through removeChildWindow of this window, so counting down
  // keeps the lower indices valid. With four windows and winIdx 1, entries 3, 2 and 1 close and 0
  // stays; a negative winIdx counts as 0.
  for (int i = static_cast<int>(mWindowList->size()) - 1; i >= std::max(winIdx, 0); --i) {
    // An OnClose handler may have closed further windows, leaving the list shorter than i.
    if (i >= static_cast<int>(mWindowList->size())) continue;
    BaseWindow* window = (*mWindowList)[static_cast<size_t>(i)].get();
    if (window)
      window->backWindow(true);
    else
      mWindowList->erase(mWindowList->begin() + i);
  }
}

void BaseWindow::changeWindow(BaseWindow& window) {
  BaseWindow* parent = getParentWin();
  const int position = node().siblingIndex();
  if (parent) {
    parent->removeChildWindow(*this, false);
    // The count is taken after the removal. With nodes A, B, C, replacing B at 1 leaves two
    // windows, so the new one goes in at 1; replacing C at 2 gives -1, the front.
    const int count = parent->mWindowList ? static_cast<int>(parent->mWindowList->size()) : 0;
    parent->addChildWindow(window, position >= count ? -1 : position);
  } else {
    node().setParent(nullptr);
    node().setActive(false);
  }
}

// Looks only at the direct parent node; a window further up is not found.
BaseWindow* BaseWindow::getParentWin() const {
  const Node* parent = node().parent();
  return parent ? parent->getComponent<BaseWindow>() : nullptr;
}

BaseWindow* BaseWindow::getChildWindow(int index) const {
  if (!mWindowList || mWindowList->empty()) return nullptr;
  const int size = static_cast<int>(mWindowList->size());
  if (index < 0) index = size - 1;
  return index < size ? (*mWindowList)[static_cast<size_t>(index)].get() : nullptr;
}

void BaseWindow::removeChildWindow(BaseWindow& source, bool alreadyDestroy) {
  if (!mWindowList) return;
  const auto it = std::find(mWindowList->begin(), mWindowList->end(), Handle<BaseWindow>(&source));
  if (it == mWindowList->end()) return;
  mWindowList->erase(it);
  if (alreadyDestroy) return;
  source.node().setParent(nullptr);
  source.node().setActive(false);
}

void BaseWindow::addActor(BaseActor& actor) {
  const Handle<BaseActor> entry(&actor);
  if (std::find(mActorList.begin(), mActorList.end(), entry) == mActorList.end())
    mActorList.push_back(entry);
}

void BaseWindow::clearAllChild() {
  TransformTools::ClearChildren(node(), true);
}

void BaseWindow::doShow() {
  onShow();
  if (!node().activeSelf()) node().setActive(true);
}

void BaseWindow::doHide() {
  onHide();
  node().setActive(false);
}

void BaseWindow::RegistBtn(engine::Button& sourceBtn, CallBackU callBack) {
  sourceBtn.addListener([callBack] { callBack({}); });
}

void BaseWindow::update() {
  const engine::Input& input = engine().input();
  using engine::Key;
  // A and Left share one handler, and both in the same frame give a single call.
  if (input.getKeyDown(Key::A) || input.getKeyDown(Key::Left)) keyDownLeft();
  if (input.getKeyUp(Key::A) || input.getKeyUp(Key::Left)) keyUpLeft();
  if (input.getKeyDown(Key::D) || input.getKeyDown(Key::Right)) keyDownRight();
  if (input.getKeyUp(Key::D) || input.getKeyUp(Key::Right)) keyUpRight();
  if (input.getKeyDown(Key::Space)) keyDownSpace();
  if (input.getKeyUp(Key::Space)) keyUpSpace();
  winLogic(engine().time().deltaTime());
}

}  // namespace tl
