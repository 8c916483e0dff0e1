/*
 * Keeps a toggle's value, its check graphic and its group in step. Clicks and setters go through
 * Toggle::set, which consults the group before changing anything, while the group switches its
 * other members off by writing their state directly. Membership follows running: a toggle joins
 * when enabled and leaves when disabled. Toggle and group refer to each other through handles,
 * which are checked for null before use.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"

namespace tl::engine {

void Toggle::setGroup(ToggleGroup* group) {
  // A toggle that is not running is in no list, so it just records the group and onEnable joins it
  // later.
  if (ToggleGroup* old = mGroup.get(); old && isActiveAndEnabled()) old->leave(*this);
  mGroup = group;
  if (group && isActiveAndEnabled()) group->join(*this);
}

void Toggle::setGraphic(Graphic* graphic) {
  mGraphic = graphic;
  showCheck();
}

void Toggle::onPointerClick() {
  if (isActiveAndEnabled() && mInteractable) setIsOn(!mIsOn);
}

void Toggle::onEnable() {
  Selectable::onEnable();
  if (ToggleGroup* group = mGroup.get()) group->join(*this);
  showCheck();
}

void Toggle::onDisable() {
  Selectable::onDisable();
  if (ToggleGroup* group = mGroup.get()) group->leave(*this);
}

void Toggle::set(bool on, bool notify) {
  if (on == mIsOn) return;
  ToggleGroup* group = mGroup.get();
  const bool grouped = group && group->isActiveAndEnabled() && isActiveAndEnabled();
  if (!on && grouped && !group->allowSwitchOff()) return;  // the one that is on stays on
  // Stored before any listener runs, so listeners of the toggles turned off below already find
  // this one on.
  mIsOn = on;
  if (on && grouped) group->turnOthersOff(*this, notify);
  showCheck();
  if (notify) mListeners.call(*this, "value", mIsOn);
}

void Toggle::showCheck() {
  if (Graphic* check = mGraphic.get()) check->setEnabled(mIsOn);
}

void Toggle::registerClass(ComponentRegistry& registry) {
  auto c = registry.add<Toggle>("Toggle");
  addSelectableFields(c);
  c.field("isOn", &Toggle::mIsOn)
      .field("graphic", &Toggle::mGraphic)
      .field("group", &Toggle::mGroup);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const auto& handle : mToggles)
    if (Toggle* t = handle.get()) out.push_back(t);
  return out;
}

bool ToggleGroup::anyTogglesOn() const {
  const auto all = toggles();
  return std::any_of(all.begin(), all.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::onStart() {
  // Toggles that joined before the group ran may all be on, or none may be.
  const auto all = toggles();
  // Join order decides: if B and C are on among A, B, C, then B stays on and C is turned off.
  const auto on = std::find_if(all.begin(), all.end(), [](const Toggle* t) { return t->isOn(); });
  if (on != all.end())
    turnOthersOff(**on, true);
  else if (!mAllowSwitchOff && !all.empty())
    all.front()->setIsOn(true);
}

void ToggleGroup::join(Toggle& toggle) {
  // Joining twice keeps one entry and the original place in the order.
  if (std::find(mToggles.begin(), mToggles.end(), Handle<Toggle>(&toggle)) == mToggles.end())
    mToggles.push_back(&toggle);
  // The newest one that is on wins.
  if (toggle.isOn() && isActiveAndEnabled()) turnOthersOff(toggle, true);
}

void ToggleGroup::leave(Toggle& toggle) {
  std::erase(mToggles, Handle<Toggle>(&toggle));
}

void ToggleGroup::turnOthersOff(const Toggle& on, bool notify) {
  // toggles() returns a copy, so a listener that makes a toggle join or leave does not disturb
  // this loop.
  for (Toggle* other : toggles()) {
    if (other == &on || !other->mIsOn) continue;
    // Written directly because set would refuse to turn a toggle off in a group that does not
    // allow it.
    other->mIsOn = false;
    other->showCheck();
    if (notify) other->mListeners.call(*other, "value", false);
  }
}

void ToggleGroup::registerClass(ComponentRegistry& registry) {
  registry.add<ToggleGroup>("ToggleGroup").field("allowSwitchOff", &ToggleGroup::mAllowSwitchOff);
}

}  // namespace tl::engine
