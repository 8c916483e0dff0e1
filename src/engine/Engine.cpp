/*
 * Advances the application one frame at a time, measuring time in whole clock ticks and converting
 * to seconds only for the values in mTime. runFrame feeds input in first, spends scaled time on
 * fixed steps, then updates, renders and destroys. run() merely paces runFrame, and once stop()
 * has set mStopped further frames do nothing.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Dispatcher.h"
#include "engine/HeadlessBackends.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/UiControls.h"

namespace tl::engine {

namespace {

constexpr int64_t kFixedStepTicks = 200'000;       // 0.02 s
constexpr int64_t kMaximumDeltaTicks = 2'500'000;  // Time::kMaximumDeltaTime
// Adding 0.5 rounds to the nearest tick, since 0.02 has no exact binary form and plain truncation
// could give 199,999.
static_assert(kFixedStepTicks ==
              static_cast<int64_t>(Time::kFixedDeltaTime * kTicksPerSecond + 0.5));
static_assert(kMaximumDeltaTicks ==
              static_cast<int64_t>(Time::kMaximumDeltaTime * kTicksPerSecond));

Engine* gCurrent = nullptr;

double seconds(int64_t ticks) {
  return static_cast<double>(ticks) / kTicksPerSecond;
}

}  // namespace

Engine::Engine(const std::filesystem::path& resourceRoot, Backends backends)
    : mBackends(std::move(backends)),
      mTemplates(resources()),
      mImages(resources()),
      mAudioClips(resources()),
      mScene(*this) {
  resources().setRoot(resourceRoot);
  // A whole headless set is made, but only the parts the caller left null are moved out of it.
  Backends headless = makeHeadlessBackends();
  if (!mBackends.mRenderer) mBackends.mRenderer = std::move(headless.mRenderer);
  if (!mBackends.mAudio) mBackends.mAudio = std::move(headless.mAudio);
  if (!mBackends.mInput) mBackends.mInput = std::move(headless.mInput);
  registerUiControls(mRegistry);
  mLastFrameTicks = wallClock().localTicks();
  mPreviousCurrent = gCurrent;
  gCurrent = this;
}

Engine::~Engine() {
  // Runs before gCurrent is restored, so destroy hooks of the newest engine still reach it through
  // current().
  if (!mStopped) mScene.destroyAll();
  if (gCurrent == this) gCurrent = mPreviousCurrent;
}

Engine* Engine::current() {
  return gCurrent;
}

Node* Engine::instantiate(std::string_view templatePath, Node* parent) {
  return mTemplates.instantiate(templatePath, parent, mScene, mRegistry);
}

bool Engine::runFrame() {
  if (mStopped) return false;

  const int64_t now = wallClock().localTicks();
  const int64_t realTicks = std::max<int64_t>(0, now - mLastFrameTicks);
  mLastFrameTicks = now;
  // Takes the uncapped time: after a one-second stall mRealtimeSinceStartup gains 1 s, while
  // mUnscaledTime gains only 0.25 s.
  mRealTicks += realTicks;
  const int64_t frameTicks = std::min(realTicks, kMaximumDeltaTicks);
  ++mTime.mFrameCount;
  mTime.mRealtimeSinceStartup = seconds(mRealTicks);
  mTime.mUnscaledDeltaTime = static_cast<float>(seconds(frameTicks));
  mTime.mUnscaledTime += seconds(frameTicks);
  mTime.mDeltaTime = mTime.mUnscaledDeltaTime * mTime.mTimeScale;
  mTime.mTime += mTime.mDeltaTime;

  std::vector<InputEvent> events;
  mBackends.mInput->poll(events);
  mInput.beginFrame(events);
  mPointer.deliver(mScene, events);

  const double scaled = static_cast<double>(frameTicks) * mTime.mTimeScale;
  // Capping as a double keeps a huge scale from overflowing the conversion to ticks. For example,
  // 160,000 ticks at scale 2 add 320,000: one step runs and 120,000 carry over. At most 199,999 +
  // 2,500,000 ticks can be held, hence 13 steps.
  mAccumulatorTicks += std::llround(std::min(scaled, static_cast<double>(kMaximumDeltaTicks)));
  while (mAccumulatorTicks >= kFixedStepTicks) {
    mAccumulatorTicks -= kFixedStepTicks;
    mTime.mFixedTime += Time::kFixedDeltaTime;
    mTime.mInFixedStep = true;
    mInput.beginFixedStep();
    Dispatcher::runPass(mScene, Pass::FixedUpdate);
    mInput.endFixedStep();
    mTime.mInFixedStep = false;
    // Destruction follows each step, so the next step in the same frame no longer meets what this
    // one removed.
    mScene.destroyPending();
  }

  Dispatcher::runPass(mScene, Pass::Update);
  Dispatcher::runPass(mScene, Pass::LateUpdate);
  Dispatcher::runPass(mScene, Pass::BeforeRender);
  mBackends.mRenderer->render(mScene);
  mScene.destroyPending();

  if (mQuitRequested) stop();
  return !mStopped;
}

void Engine::run() {
  using SteadyClock = std::chrono::steady_clock;
  auto next = SteadyClock::now();
  while (runFrame()) {
    // Counting from the previous deadline rather than from now lets a late wake-up shorten the
    // next sleep instead of slowing the rate.
    next += std::chrono::nanoseconds(1'000'000'000 / targetFrameRate());
    const auto now = SteadyClock::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else
      next = now;  // behind: do not rush to catch up
  }
}

void Engine::setTimeScale(float scale) {
  // The negated comparison also refuses NaN, which fails every ordering test; isfinite refuses
  // infinity.
  if (!(scale >= 0) || !std::isfinite(scale)) {
    log(LogLevel::Error, fmt::format("Engine.setTimeScale: {:f} is not 0 or more", scale));
    return;
  }
  mTime.mTimeScale = scale;
}

void Engine::setApplicationPaused(bool paused) {
  if (paused == mApplicationPaused) return;
  mApplicationPaused = paused;
  Dispatcher::sendApplicationPause(mScene, paused);
}

void Engine::stop() {
  // Quit hooks run while the whole tree still exists. mStopped is set last, so isRunning() stays
  // true during these hooks, and it tells the destructor not to destroy again.
  Dispatcher::sendApplicationQuit(mScene);
  mScene.destroyAll();
  mStopped = true;
}

}  // namespace tl::engine
