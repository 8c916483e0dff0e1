#include "ui/BaseUIMgr.h"

#include <string>

#include "app/ActorMgr.h"
#include "app/BaseResTools.h"
#include "app/TransformTools.h"
#include "app/UINames.h"
#include "engine/Object.h"
#include "tables/ConstPath.h"
#include "ui/BaseWindow.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

using engine::Node;

// "TeamUI/TeamUI" gives "TeamUI"; a path without a slash comes back whole. The result points into
// path and must not outlive it.
std::string_view lastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The children are copied into handles first, because OnUsed may change the child list during the
// walk; a child destroyed meanwhile reads as null and is skipped.
void useWindowsBelow(Node& node) {
  std::vector<engine::Handle<Node>> children;
  for (size_t i = 0; i < node.childCount(); ++i) children.emplace_back(node.child(i));
  for (const auto& child : children)
    if (Node* c = child.get()) useWindowsBelow(*c);
  if (BaseWindow* window = node.getComponent<BaseWindow>()) window->OnUsed(false);
}

// Closes what lies at sibling position `from` and after, one node at a time.
void closeFrom(Node& parent, int from) {
  while (static_cast<int>(parent.childCount()) > from) {
    const size_t before = parent.childCount();
    Node& child = *parent.child(static_cast<size_t>(from));
    if (BaseWindow* window = child.getComponent<BaseWindow>()) {
      window->backWindow(true);
    } else {
      // Detaching takes the node out of the parent's child count at once, which the progress check
      // below relies on.
      child.setParent(nullptr);
      child.destroy();
    }
    if (parent.childCount() >= before) return;  // it would not leave; stop rather than spin
  }
}

}  // namespace

BaseWindow* BaseUIMgr::addWindowToMiddleLayer(std::string_view winName, int index) {
  return addWindow(UINames::MIDDLE_LAYER, winName, index);
}

BaseWindow* BaseUIMgr::addWindowToTopLayer(std::string_view winName, int index) {
  return addWindow(UINames::TOP_LAYER, winName, index);
}

BaseWindow* BaseUIMgr::addWindowToBottonLayer(std::string_view winName, int index) {
  return addWindow(UINames::BOTTOM_LAYER, winName, index);
}

// The parent is looked up by its last path part, but createWindow gets the full winName because
// the prefab path needs it. A null parentNode is passed on as it is.
BaseWindow* BaseUIMgr::addWindow(std::string_view parentWinName, std::string_view winName,
                                 int index) {
  const std::string_view parentName = lastPart(parentWinName);
  BaseWindow* parentWin = getDicWindow(parentName);
  Node* parentNode = parentWin ? &parentWin->node() : searchTrans(parentName);
  BaseWindow* win = getDicWindow(winName);
  if (!win) win = createWindow(parentNode, winName);
  if (!win) return nullptr;
  if (parentWin) parentWin->addChildWindow(*win, index);
  win->OnUsed(false);
  return win;
}

void BaseUIMgr::changeWindow(std::string_view focusWinName, std::string_view newWinName) {
  BaseWindow* focus = getDicWindow(focusWinName);
  if (!focus) {
    BaseDebug::printError("BaseUIMgr.changeWindow: the window " + std::string(focusWinName) +
                          " is not open");
    return;
  }
  // Parent and position are read before anything closes, as focus may be gone afterwards. With
  // children A, B, C, D and focus B, k is 1: B, C and D close and the new window takes position 1.
  BaseWindow* parentWin = focus->getParentWin();
  Node* parentNode = focus->node().parent();
  const int k = focus->node().siblingIndex();
  if (parentWin)
    parentWin->backToWindow(k);
  else if (parentNode)
    closeFrom(*parentNode, k);
  else
    focus->backWindow(true);
  // Looked up only after the closing, since newWinName may have been among the windows just
  // closed. If it cannot be built, the closed windows stay closed.
  BaseWindow* win = getDicWindow(newWinName);
  if (!win) win = createWindow(parentWin ? &parentWin->node() : parentNode, newWinName);
  if (!win) return;
  if (parentWin) parentWin->addChildWindow(*win, k);
  win->OnUsed(false);
}

void BaseUIMgr::backWindow(BaseWindow& source, bool destroy) {
  // Unregistered first, so lookups made while the window closes no longer find it.
  removeFromDicWindow(source);
  if (destroy) source.backWindow(true);
}

BaseWindow* BaseUIMgr::getDicWindow(std::string_view winName) const {
  const auto it = mDicWindow.find(lastPart(winName));
  return it == mDicWindow.end() ? nullptr : it->second.get();
}

// An entry whose window is gone counts as free and is taken over. A window that is already
// registered gets false as well. The key is the node's name at this moment, so renaming a
// registered window would keep removeFromDicWindow from finding its entry.
bool BaseUIMgr::addToDicWindows(BaseWindow& source) {
  engine::Handle<BaseWindow>& slot = mDicWindow[source.node().name()];
  if (slot) return false;
  slot = &source;
  return true;
}

// Also drops an entry of that name whose window no longer exists.
void BaseUIMgr::removeFromDicWindow(const BaseWindow& source) {
  const auto it = mDicWindow.find(source.node().name());
  // Only its own entry: another window of the same name keeps its registration.
  if (it != mDicWindow.end() && (!it->second || it->second.get() == &source)) mDicWindow.erase(it);
}

Node* BaseUIMgr::GetTrans(std::string_view name) {
  if (const auto it = mDicTrans.find(name); it != mDicTrans.end()) return it->second.get();
  if (BaseWindow* window = getDicWindow(name)) return &window->node();
  return searchTrans(name);
}

// Searches the tree once per name; the stored answer, even none, is used for as long as the entry
// stays in mDicTrans.
Node* BaseUIMgr::searchTrans(std::string_view name) {
  if (const auto it = mDicTrans.find(name); it != mDicTrans.end()) return it->second.get();
  Node* found = TransformTools::findChild(node(), name, true);
  mDicTrans.emplace(std::string(name), found);
  return found;
}

BaseWindow* BaseUIMgr::createWindow(Node* parent, std::string_view winName) {
  if (BaseWindow* open = getDicWindow(winName)) return open;
  const std::string path = std::string(ConstPath::UI_WINDOW_PREFAB_PATH) + std::string(winName);
  const auto standIn = mStandIns.find(winName);
  Node* node =
      standIn != mStandIns.end() ? standIn->second(parent) : BaseResTools::loadPrefab(path, parent);
  if (!node) return nullptr;
  BaseWindow* window = node->getComponent<BaseWindow>();
  if (!window) {
    BaseDebug::printError("BaseUIMgr.createWindow: the template " + path + " holds no window");
    node->setParent(nullptr);
    node->destroy();
  }
  return window;
}

// An empty function is never stored, so createWindow can call whatever it finds.
void BaseUIMgr::setWindowStandIn(std::string_view winName, WindowStandIn build) {
  if (build)
    mStandIns.insert_or_assign(std::string(winName), std::move(build));
  else if (const auto it = mStandIns.find(winName); it != mStandIns.end())
    mStandIns.erase(it);
}

void BaseUIMgr::useSceneWindows() {
  if (mSceneWindowsUsed) return;
  // Set before the walk, so a call made from within some window's OnUsed returns at once.
  mSceneWindowsUsed = true;
  std::vector<engine::Handle<Node>> children;
  for (size_t i = 0; i < node().childCount(); ++i) children.emplace_back(node().child(i));
  for (const auto& child : children)
    if (Node* c = child.get()) useWindowsBelow(*c);
}

BaseObj* BaseUIMgr::OpenWindow(std::string_view parentName, std::string_view path, int32_t index) {
  return addWindow(parentName, path, index);
}

// Only consults the registry; unlike OpenWindow it never builds a window.
BaseObj* BaseUIMgr::FindWindow(std::string_view name) const {
  return getDicWindow(name);
}

// A name with no open window is ignored.
void BaseUIMgr::ClearWindow(std::string_view name) {
  if (BaseWindow* window = getDicWindow(name)) window->clearAllChild();
}

PromptBox* BaseUIMgr::showTips(std::string_view tips, float freeSec) {
  return ActorMgr::createPromptBox(tips, false, freeSec);
}

void BaseUIMgr::showTips(const std::vector<std::string>& tips, int num, float freeSec) {
  ActorMgr::createPromptBox(tips, num, freeSec);
}

}  // namespace tl
