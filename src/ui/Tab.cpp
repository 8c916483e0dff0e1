/*
 * Keeps one focused position in a list of tabs and switches the looks and panels that go with it.
 * Tabs and panels are matched by index, so both lists must have the same order. onStart fills the
 * lists and selects tab 0; after that doSelect goes through select, which does the whole change,
 * while doSelectChildTab only moves the focus and leaves the callback to doInvoke. mPreIndex holds
 * the focus before the last of these calls, and changeChildTab compares the two.
 */
#include "ui/Tab.h"

#include <algorithm>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"

namespace tl {

namespace {

void setLook(engine::Node& tab, bool selected) {
  if (tab.childCount() > 0) tab.child(0)->setActive(!selected);
  if (tab.childCount() > 1) tab.child(1)->setActive(selected);
}

std::vector<engine::Handle<engine::Node>> childrenOf(const engine::Node* parent) {
  std::vector<engine::Handle<engine::Node>> out;
  if (!parent) return out;
  for (size_t i = 0; i < parent->childCount(); ++i) out.emplace_back(parent->child(i));
  return out;
}

}  // namespace

void Tab::onStart() {
  // A serialized list wins; the parent's children are read only when the list is empty.
  if (mTabList.empty()) mTabList = childrenOf(mTabParrent.get());
  if (mPanelList.empty()) mPanelList = childrenOf(mPanelParrent.get());
  // With no focus, select(0) has no earlier tab to unselect.
  mFocusIndex = mPreIndex = -1;
  if (!mTabList.empty()) select(0);
}

// A node outside the list gives -1, which select ignores and panel turns into null.
int Tab::indexOf(const engine::Node& tab) const {
  for (size_t i = 0; i < mTabList.size(); ++i)
    if (mTabList[i].get() == &tab) return static_cast<int>(i);
  return -1;
}

bool Tab::keepsLook(const engine::Node& tab) const {
  return std::any_of(mNotAutoUnSelect.begin(), mNotAutoUnSelect.end(),
                     [&](const auto& kept) { return kept.get() == &tab; });
}

engine::Node* Tab::panel(int index) const {
  return index >= 0 && index < static_cast<int>(mPanelList.size()) ? mPanelList[index].get()
                                                                   : nullptr;
}

void Tab::unSelect(engine::Node& tab, bool hidePanel) {
  setLook(tab, false);
  if (engine::Node* p = hidePanel ? panel(indexOf(tab)) : nullptr) p->setActive(false);
}

// The old tab is unselected before the new one is shown, so selecting the focused tab again still
// ends with it shown. From focus 0, select(2) turns off tab 0 and panel 0, then turns on tab 2 and
// panel 2 and calls back with 2. A tab in mNotAutoUnSelect keeps its panel shown as well as its
// look. An index out of range changes nothing and makes no call.
void Tab::select(int index) {
  if (index < 0 || index >= static_cast<int>(mTabList.size())) return;
  if (engine::Node* focused = mFocusIndex >= 0 ? mTabList[mFocusIndex].get() : nullptr)
    if (!keepsLook(*focused)) unSelect(*focused, true);
  mFocusIndex = index;
  if (engine::Node* tab = mTabList[index].get()) setLook(*tab, true);
  if (engine::Node* p = panel(index)) p->setActive(true);
  if (mSelectCallBack) mSelectCallBack(index);
}

void Tab::doSelect(const engine::Node& tab) {
  mPreIndex = mFocusIndex;
  select(indexOf(tab));
}

void Tab::doSelectChildTab(const engine::Node& tab) {
  mPreIndex = mFocusIndex;
  if (engine::Node* focused = mFocusIndex >= 0 ? mTabList[mFocusIndex].get() : nullptr)
    unSelect(*focused, false);
  mFocusIndex = indexOf(tab);
}

void Tab::doInvoke() {
  if (mSelectCallBack) mSelectCallBack(mFocusIndex);
}

void Tab::hideAllPanel() {
  for (const auto& p : mPanelList)
    if (engine::Node* node = p.get()) node->setActive(false);
}

// An index that matches no panel, such as -1, hides them all.
void Tab::showPanel(int index) {
  for (size_t i = 0; i < mPanelList.size(); ++i)
    if (engine::Node* node = mPanelList[i].get()) node->setActive(static_cast<int>(i) == index);
}

void Tab::hideOtherChildTab(const engine::Node& source) {
  for (const auto& t : mTabList) {
    engine::Node* tab = t.get();
    if (tab && tab != &source && tab->getComponent<Tab>() && tab->activeSelf())
      tab->setActive(false);
  }
}

void Tab::changeChildTab(std::string_view tabName) {
  engine::Node* child = node().findChild(tabName);
  if (!child) return;
  // With focus and previous focus both 2, a shown child is hidden; with focus 2 and previous 1 it
  // stays shown. The test relies on doSelect or doSelectChildTab having run first.
  child->setActive(!(child->activeSelf() && mFocusIndex == mPreIndex));
}

void Tab::unSelectAllChildTab(const engine::Node* source) {
  for (const auto& t : mTabList) {
    engine::Node* tab = t.get();
    if (!tab || tab == source) continue;
    // A group tab keeps its own look; only the tabs inside it change, each group applying its own
    // mNotAutoUnSelect. Passing source down spares it at any depth.
    if (Tab* group = tab->getComponent<Tab>())
      group->unSelectAllChildTab(source);
    else if (!keepsLook(*tab))
      unSelect(*tab, true);
  }
}

void Tab::absUnSelectTab(engine::Node& obj) {
  unSelect(obj, true);
}

void Tab::registerClass(engine::ComponentRegistry& registry) {
  registry.add<Tab>("Tab")
      .field("mTabParrent", &Tab::mTabParrent)
      .field("mNotAutoUnSelect", &Tab::mNotAutoUnSelect)
      .field("mTabList", &Tab::mTabList)
      .field("mPanelParrent", &Tab::mPanelParrent)
      .field("mPanelList", &Tab::mPanelList);
}

}  // namespace tl
