/*
 * Checks where the static print calls of BaseDebug end up: in the log, in an overlay as well, or
 * nowhere. The fixture captures the log in memory, and logAll sends one message of each level plus
 * an error given as a list. An Overlay becomes the current instance while it is alive and the
 * calls follow its settings, so the first test needs a moment when no instance exists.
 */
#include "util/BaseDebug.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace tl {
namespace {

using engine::LogLevel;

// A BaseDebug with an overlay that keeps what it was shown.
class Overlay : public BaseDebug {
 public:
  std::vector<std::string> mShown;

 protected:
  void onError(const std::string& message) override { mShown.push_back(message); }
  bool hasOverlay() const override { return true; }
};

class BaseDebugTest : public ::testing::Test {
 protected:
  void logAll() {
    BaseDebug::println("info line");
    BaseDebug::printWarning("warning line");
    BaseDebug::printError("error line");
    BaseDebug::printError(std::vector<std::string>{"a", "b"});
  }
  engine::MemoryLogSink mLog;
  // Declared after mLog so that it is destroyed first and the sink outlives its registration.
  engine::ScopedLogSink mScope{mLog};
};

TEST_F(BaseDebugTest, WithoutAnyBaseDebugEveryLevelIsWritten) {
  ASSERT_EQ(BaseDebug::current(), nullptr);
  logAll();
  ASSERT_EQ(mLog.entries().size(), 3u);  // the list form needs an overlay
  EXPECT_TRUE(mLog.contains("info line", LogLevel::Info));
  EXPECT_TRUE(mLog.contains("warning line", LogLevel::Warning));
  EXPECT_TRUE(mLog.contains("error line", LogLevel::Error));
}

TEST_F(BaseDebugTest, DebugOffSilencesEverything) {
  Overlay overlay;
  overlay.isDebug = false;
  logAll();
  EXPECT_TRUE(mLog.entries().empty());
  EXPECT_TRUE(overlay.mShown.empty());
}

TEST_F(BaseDebugTest, ErrorsReachTheOverlay) {
  Overlay overlay;
  logAll();
  // The list form puts a space after each element, the last one included, so {"a", "b"} becomes "a
  // b ".
  EXPECT_EQ(overlay.mShown, (std::vector<std::string>{"error line", "a b "}));
  EXPECT_TRUE(mLog.contains("a b ", LogLevel::Error));
}

TEST_F(BaseDebugTest, TheNewestAliveIsCurrent) {
  Overlay outer;
  {
    Overlay inner;
    EXPECT_EQ(BaseDebug::current(), &inner);
  }
  EXPECT_EQ(BaseDebug::current(), &outer);
}

TEST(BaseDebugStack, NamesTheCallers) {
  const std::string stack = BaseDebug::GetStack();
  EXPECT_NE(stack.find('\n'), std::string::npos);
  EXPECT_NE(stack.find("tests_util"), std::string::npos) << stack;
}

}  // namespace
}  // namespace tl
