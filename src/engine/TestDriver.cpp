/*
 * Runs an engine on headless backends with a clock moved by hand and a temporary data folder, and
 * operates it through input events. The constructor installs the clock and folder and the
 * destructor puts the previous ones back. An action on a node finds it, checks that its handler
 * would receive input at the chosen point, queues the events and runs a frame, so their effect can
 * be examined on return. Failed checks throw TestDriverError.
 */
#include "engine/TestDriver.h"

#include <stdlib.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/HeadlessBackends.h"
#include "engine/Node.h"
#include "engine/Pointer.h"
#include "engine/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tl::engine {

namespace fs = std::filesystem;

namespace {

fs::path makeTemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "taleloom-test-XXXXXX").string();
  // mkdtemp() writes the chosen name over the X characters, so it needs a writable,
  // zero-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw TestDriverError("cannot make a data folder from " + pattern);
  return fs::path(buffer.data());
}

std::string pointText(Vector2 p) {
  // The casts drop the fraction: 12.7 is shown as 12.
  return fmt::format("({}, {})", static_cast<int>(p.x), static_cast<int>(p.y));
}

}  // namespace

TestDriver::TestDriver(const fs::path& resourceRoot, const std::function<void(Engine&)>& start,
                       int64_t startTicks)
    : mClock(startTicks) {
  mPreviousClock = setWallClock(&mClock);
  mPreviousDataFolder = dataFolder();
  mDataFolder = makeTemporaryFolder();
  setDataFolder(mDataFolder);
  prefs().deleteAll();
  prefs().setFile(mDataFolder / "prefs");
  // Built last, so that the engine and start() already find the test's clock, data folder and
  // preferences.
  mEngine = std::make_unique<Engine>(resourceRoot, makeHeadlessBackends());
  if (start) start(*mEngine);
}

TestDriver::~TestDriver() {
  // The engine goes first, while the test clock and folder are still installed for anything it
  // does on shutdown.
  mEngine.reset();
  setWallClock(mPreviousClock);
  setDataFolder(mPreviousDataFolder);
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  fs::remove_all(mDataFolder, ec);
}

void TestDriver::clearDataFolder() {
  // Removes the entries but keeps the folder itself, which is still installed as the data folder.
  for (const fs::directory_entry& entry : fs::directory_iterator(mDataFolder))
    fs::remove_all(entry.path());
}

HeadlessInput& TestDriver::input() {
  // A cast to a reference throws std::bad_cast if the engine has some other backend.
  return dynamic_cast<HeadlessInput&>(mEngine->inputBackend());
}

HeadlessAudio& TestDriver::audio() {
  return dynamic_cast<HeadlessAudio&>(mEngine->audio());
}

void TestDriver::step(int frames, double frameSeconds) {
  // Rounded once to whole ticks, so n frames move the clock by exactly n times the same amount.
  const auto ticks = std::llround(frameSeconds * kTicksPerSecond);
  for (int i = 0; i < frames; ++i) {
    // The clock moves before the frame runs, so the frame already sees the new time.
    mClock.setTicks(mClock.localTicks() + ticks);
    mEngine->runFrame();
  }
}

void TestDriver::advance(double seconds, double frameSeconds) {
  // A partial frame counts as a whole one: 1 second at 0.3 per frame is 3.33, so 4 frames.
  // Subtracting 1e-9 keeps a division error from turning an exact 30 into 31.
  step(static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9)), frameSeconds);
}

Node* TestDriver::find(std::string_view path) const {
  return mEngine->scene().find(path);
}

Node& TestDriver::get(std::string_view path) const {
  Node* node = find(path);
  if (!node) throw TestDriverError("no node \"" + std::string(path) + "\"");
  return *node;
}

std::string TestDriver::text(std::string_view path) const {
  const Text* t = get(path).getComponent<Text>();
  if (!t) throw TestDriverError("the node \"" + std::string(path) + "\" has no Text");
  return t->text();
}

// Throws unless the handler found at the point sits on this very node. A covering node or a
// handler on a relative thus fails the test instead of quietly taking the input. The message names
// the handler's node, else the node that was hit, else nothing.
template <class Handler>
void TestDriver::checkReaches(Node& node, Vector2 point) const {
  if (!node.activeInHierarchy())
    throw TestDriverError("the node \"" + node.path() + "\" is not active");
  const Scene& scene = mEngine->scene();
  const Component* handler = handlerAt<Handler>(scene, point);
  if (handler && &handler->node() == &node) return;
  const Node* hit = hitTest(scene, point);
  throw TestDriverError("a press at " + pointText(point) + " on \"" + node.path() + "\" reaches " +
                        (handler ? "\"" + handler->node().path() + "\""
                         : hit   ? "\"" + hit->path() + "\", which does not take it"
                                 : "nothing"));
}

void TestDriver::click(std::string_view path) {
  Node& node = get(path);
  const Vector2 point = node.screenRect().center();
  checkReaches<ClickHandler>(node, point);
  // Press and release are both queued before the single step, so no frame is run between them.
  inject(InputEvent::pointerDown(point));
  inject(InputEvent::pointerUp(point));
  step();
}

void TestDriver::typeText(std::string_view path, std::string_view text) {
  Node& node = get(path);
  const Vector2 point = node.screenRect().center();
  checkReaches<TextInputHandler>(node, point);
  inject(InputEvent::pointerDown(point));
  inject(InputEvent::pointerUp(point));
  // A text event carries no position, so it is queued after a press and release on the target
  // node.
  inject(InputEvent::text(std::string(text)));
  step();
}

void TestDriver::setSlider(std::string_view path, float value) {
  Node& node = get(path);
  // The slider itself supplies the point for the value, so the press lands there and not at the
  // centre as in click().
  const Vector2 point = control<Slider>(path).pointForValue(value);
  checkReaches<PressHandler>(node, point);
  inject(InputEvent::pointerDown(point));
  inject(InputEvent::pointerUp(point));
  step();
}

void TestDriver::scroll(std::string_view path, Vector2 notches) {
  Node& node = get(path);
  const Vector2 point = node.screenRect().center();
  checkReaches<ScrollHandler>(node, point);
  inject(InputEvent::wheel(point, notches));
  step();
}

void TestDriver::drag(std::string_view path, Vector2 delta) {
  Node& node = get(path);
  const Vector2 from = node.screenRect().center();
  const Vector2 to{from.x + delta.x, from.y + delta.y};
  // Only the start has to reach the node; the drag may end anywhere.
  checkReaches<DragHandler>(node, from);
  inject(InputEvent::pointerDown(from));
  inject(InputEvent::pointerMove(to));
  inject(InputEvent::pointerUp(to));
  step();
}

void TestDriver::pressKey(Key key) {
  inject(InputEvent::keyDown(key));
  // A frame runs between the two events, so the key is held for one frame before it is released.
  step();
  inject(InputEvent::keyUp(key));
  step();
}

void TestDriver::inject(InputEvent event) {
  input().inject(std::move(event));
}

}  // namespace tl::engine
