// AchWorldBtn: one tab of the achievement list (a plain component on each tab, copied from the
// tab template "Scroll/Viewport/Content/BtnWorld"): a world's short name, or "轮回历程" for the
// general tab, and the completed share of its achievements.
//
// Nodes: the button on the tab's own node, "Name" (caption), "Num" (the percentage).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tl {

class AchWorldBtn : public engine::Component {
 public:
  static constexpr int32_t GeneralID = -1;
  static constexpr std::string_view GeneralName = "轮回历程";
  static constexpr engine::Color White{1, 1, 1, 1};
  static constexpr engine::Color Black{0, 0, 0, 1};

  int32_t mID = GeneralID;  // the tab's world; -1: the general tab
  engine::Handle<engine::Text> mTxtDe;
  engine::Handle<engine::Text> mName;
  engine::Handle<engine::Button> mButton;

  void Set(int32_t id, std::string_view caption);
  // The completed share of the tab's world.
  void DrawPercent();
  // A selected tab cannot be clicked and has black texts; the others are white.
  void SetSelected(bool selected);

 protected:
  void onCreate() override { findNodes(); }

 private:
  void findNodes();
  bool mFound = false;
};

}  // namespace tl
