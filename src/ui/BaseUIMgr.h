// BaseUIMgr: the window manager on the root node of the user interface. It opens windows by path
// into a parent (one of the layer windows "UIBottom", "UIMiddle", "UITop", "UINearest" or any
// registered window), re-shows a window already open under the same name, closes windows and
// replaces one by another. Open windows are registered under their node name, the last part of
// their path, so "TeamUI/TeamUI" and "TeamUI" name the same window.
//
// Failure: a path without a template is logged by the resource loader ("loadPrefab = null " and
// the path) and opens nothing; a parent name that names neither a window nor a node under the
// root leaves the new window at the scene's top level.
//
// It is the window port of the layers below (the rules, the game data, the run).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowPort.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace tl {

class BaseWindow;
class PromptBox;

class BaseUIMgr : public engine::Component, public WindowPort {
 public:
  // The one manager, set by UIMgr at its creation; none before and once it is destroyed.
  static BaseUIMgr* Ins() { return mIns.get(); }

  // While set, touches on the game scene behind the user interface are ignored.
  bool mBlock3DTouch = false;
  // Nodes found by name under the root (a failed search is kept too, as none).
  std::map<std::string, engine::Handle<engine::Node>, std::less<>> mDicTrans;
  // The open windows by node name.
  std::map<std::string, engine::Handle<BaseWindow>, std::less<>> mDicWindow;

  BaseWindow* addWindowToMiddleLayer(std::string_view winName, int index);
  BaseWindow* addWindowToTopLayer(std::string_view winName, int index);
  BaseWindow* addWindowToBottonLayer(std::string_view winName, int index);
  // Opens winName under the parent (a registered window, else a node found by name), or re-shows
  // it when it is open; with a parent window it is put into its list at index. Answers the
  // window, or none when it could not be built.
  BaseWindow* addWindow(std::string_view parentWinName, std::string_view winName, int index);
  // Closes the focused window and every window in front of it under the same parent, then opens
  // newWinName in its place.
  void changeWindow(std::string_view focusWinName, std::string_view newWinName);
  // Unregisters the window; with destroy it is closed and destroyed.
  void backWindow(BaseWindow& source, bool destroy);
  // The open window of that name (any path ending in it), or none.
  BaseWindow* getDicWindow(std::string_view winName) const;
  // False, changing nothing, when another open window has the name.
  bool addToDicWindows(BaseWindow& source);
  void removeFromDicWindow(const BaseWindow& source);
  // A node by name: the cache, then an open window (not cached), then a search under the root
  // (cached, also when nothing is found).
  engine::Node* GetTrans(std::string_view name);
  // One floating message on the nearest layer, fading after freeSec seconds (every tip of the
  // game shows for 1 second).
  PromptBox* showTips(std::string_view tips, float freeSec);
  // The first num messages at once, stacked in one column.
  void showTips(const std::vector<std::string>& tips, int num, float freeSec);
  // The open window of that name unchanged, else a new one (or a sleeping one woken) from the
  // template "Prefab/UI/Window/" + winName under parent, or from the stand-in set for winName.
  BaseWindow* createWindow(engine::Node* parent, std::string_view winName);
  // Builds a window's node tree (named like the last part of the path, holding a BaseWindow)
  // under the parent.
  using WindowStandIn = std::function<engine::Node*(engine::Node* parent)>;
  // A front end without the window templates (the text front) builds windows of this path with
  // its own classes; an empty function removes the stand-in.
  void setWindowStandIn(std::string_view winName, WindowStandIn build);
  // Every window under the root, children before parents, is taken into use: the layers and any
  // window placed in the scene register and show. Once: at this manager's first frame, or
  // earlier when the application opens its first window before that frame.
  void useSceneWindows();

  // The window port: addWindow, getDicWindow and the clearing of an open window's children.
  BaseObj* OpenWindow(std::string_view parentName, std::string_view path, int32_t index) override;
  BaseObj* FindWindow(std::string_view name) const override;
  void ClearWindow(std::string_view name) override;

 protected:
  void onStart() override { useSceneWindows(); }
  static void setIns(BaseUIMgr& manager) { mIns = &manager; }

 private:
  engine::Node* searchTrans(std::string_view name);

  bool mSceneWindowsUsed = false;
  std::map<std::string, WindowStandIn, std::less<>> mStandIns;

  static inline engine::Handle<BaseUIMgr> mIns;
};

}  // namespace tl
