// An on/off control (Selectable.h: interactable, tint). A click flips it; its check graphic is
// enabled while it is on. Its listeners get the new value whenever it changes.
//
// Toggles that name the same ToggleGroup keep at most one of them on: turning one on turns the
// others off (their listeners first). Unless the group allows switching off, the one that is on
// cannot be turned off (a click on it changes nothing). At the group's first frame only the first
// of its toggles that is on stays on, and the first one is turned on when none is and switching
// off is not allowed. A group that does not run groups nothing.
// Serialized fields: "isOn", "graphic" (a node path), "group" (a node path), those of Selectable;
// ToggleGroup: "allowSwitchOff".
#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/Pointer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace tl::engine {

class ComponentRegistry;
class ToggleGroup;

class Toggle : public Selectable, public ClickHandler {
 public:
  bool isOn() const { return mIsOn; }
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }
  ToggleGroup* group() const { return mGroup.get(); }
  void setGroup(ToggleGroup* group);
  Graphic* graphic() const { return mGraphic.get(); }
  void setGraphic(Graphic* graphic);

  void addListener(std::function<void(bool)> listener) { mListeners.add(std::move(listener)); }
  void removeAllListeners() { mListeners.clear(); }

  void onPointerClick() override;

  static void registerClass(ComponentRegistry& registry);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class ToggleGroup;

  void set(bool on, bool notify);
  void showCheck();

  bool mIsOn = false;
  Handle<Graphic> mGraphic;
  Handle<ToggleGroup> mGroup;
  Listeners<bool> mListeners;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return mAllowSwitchOff; }
  void setAllowSwitchOff(bool allow) { mAllowSwitchOff = allow; }
  // The running toggles of the group, in the order they joined.
  std::vector<Toggle*> toggles() const;
  bool anyTogglesOn() const;

  static void registerClass(ComponentRegistry& registry);

 protected:
  void onStart() override;

 private:
  friend class Toggle;

  void join(Toggle& toggle);
  void leave(Toggle& toggle);
  // Turns every toggle of the group but `on` off.
  void turnOthersOff(const Toggle& on, bool notify);

  bool mAllowSwitchOff = false;
  std::vector<Handle<Toggle>> mToggles;
};

}  // namespace tl::engine
