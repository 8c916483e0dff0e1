// Not a test: the gallery window on the terminal front end, for trying it by hand or under tmux,
// until Ctrl-C. A line at the bottom says what the keys did.
//   tests_terminal --gtest_also_run_disabled_tests --gtest_filter=TerminalDemo.*
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/terminal/TerminalBackends.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tl::engine {
namespace {

std::string label(const Node& node) {
  const Node* child = node.findChild("Label");
  const Text* text = child ? child->getComponent<Text>() : nullptr;
  return text ? text->text() : node.name();
}

// Makes every control of the subtree report to the status text.
void report(Node& node, Text& status) {
  if (auto* button = node.getComponent<Button>())
    button->addListener([&status, name = label(node)] { status.setText("点击了：" + name); });
  if (auto* toggle = node.getComponent<Toggle>())
    toggle->addListener(
        [&status, name = label(node)](bool on) { status.setText(name + (on ? "：开" : "：关")); });
  if (auto* slider = node.getComponent<Slider>())
    slider->addListener([&status](float value) {
      status.setText("音量：" + std::to_string(static_cast<int>(value)));
    });
  if (auto* field = node.getComponent<InputField>())
    field->addEndEditListener(
        [&status](const std::string& text) { status.setText("名字：" + text); });
  for (size_t i = 0; i < node.childCount(); ++i) report(*node.child(i), status);
}

TEST(TerminalDemo, DISABLED_Gallery) {
  registerTerminalBackends();
  auto backends = makeBackends("terminal");
  ASSERT_TRUE(backends);
  Engine engine(TL_TEST_DIR "/../../content", std::move(*backends));
  Node* gallery = engine.instantiate("Prefab/UI/Window/Gallery/Gallery");
  ASSERT_TRUE(gallery);
  Node& line = gallery->createChild("Status");
  line.layout().mAnchorMin = line.layout().mAnchorMax = line.layout().mPivot = {0, 0};
  line.layout().mAnchoredPosition = {80, 10};
  line.layout().mSizeDelta = {1760, 60};
  Text& status = line.addComponent<Text>();
  status.setText("按键试试看");
  status.setColor({0.79f, 0.64f, 0.15f, 1});
  report(*gallery, status);
  engine.run();
}

}  // namespace
}  // namespace tl::engine
