/*
 * Registers a googletest environment that deletes the process's scratch folder after the last
 * test.
 */
#include "TablecTestSupport.h"

namespace tl::test {
namespace {

class ScratchCleanup : public ::testing::Environment {
 public:
  void TearDown() override { fs::remove_all(scratchRoot()); }
};

// The initializer does the registering, before main runs the tests; googletest owns the object.
const auto* const gCleanup = ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

}  // namespace
}  // namespace tl::test
