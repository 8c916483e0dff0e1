// Tab: a tab group. The children of mTabParrent are the tab buttons (child 0 of each is its
// unselected look, child 1 its selected look); the children of mPanelParrent are the panels, one
// per tab. Selecting a tab shows its look and its panel and tells the callback its index. A tab
// that carries a Tab of its own holds a group of child tabs.
#pragma once

#include <vector>

#include "app/CallBack.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace tl {

namespace engine {
class ComponentRegistry;
class Node;
}  // namespace engine

class Tab : public engine::Component {
 public:
  engine::Handle<engine::Node> mTabParrent;
  // Tabs that keep their selected look when another is selected.
  std::vector<engine::Handle<engine::Node>> mNotAutoUnSelect;
  std::vector<engine::Handle<engine::Node>> mTabList;
  engine::Handle<engine::Node> mPanelParrent;
  std::vector<engine::Handle<engine::Node>> mPanelList;
  int mFocusIndex = -1;
  int mPreIndex = -1;
  CallBack<int> mSelectCallBack;

  // Remember the focus, then select the tab's position: its look, its panel, the callback.
  void doSelect(const engine::Node& tab);
  void doSelectOnly(const engine::Node& tab) { doSelect(tab); }
  // Remember the focus, unselect the focused tab (its panel stays), focus the tab's position
  // without showing anything.
  void doSelectChildTab(const engine::Node& tab);
  void setCallBack(CallBack<int> source) { mSelectCallBack = std::move(source); }
  // Calls the callback with the focus.
  void doInvoke();
  void hideAllPanel();
  // Shows that panel and hides the others.
  void showPanel(int index);
  // Hides every other active tab that carries a Tab of its own.
  void hideOtherChildTab(const engine::Node& source);
  // Toggles the named child: hidden when it is shown and the focus did not change, else shown.
  void changeChildTab(std::string_view tabName);
  // Unselects every tab but source (a tab with its own Tab: all of its children, recursively),
  // keeping the looks of mNotAutoUnSelect.
  void unSelectAllChildTab(const engine::Node* source);
  // Unselects the tab whatever mNotAutoUnSelect says.
  void absUnSelectTab(engine::Node& obj);

  static void registerClass(engine::ComponentRegistry& registry);

 protected:
  void onStart() override;

 private:
  void select(int index);
  void unSelect(engine::Node& tab, bool hidePanel);
  int indexOf(const engine::Node& tab) const;
  bool keepsLook(const engine::Node& tab) const;
  engine::Node* panel(int index) const;
};

}  // namespace tl
