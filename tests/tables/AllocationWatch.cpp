#include "AllocationWatch.h"

#include <cstdlib>
#include <new>

namespace {
bool gWatching = false;
size_t gLargest = 0;
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// Replacing the basic forms is enough: the array and nothrow forms call them.
void* operator new(std::size_t n) {
  if (gWatching && n > gLargest) gLargest = n;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#endif

namespace tl::test {

bool allocationWatchAvailable() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#else
  return true;
#endif
}

void watchAllocations(bool on) {
  if (on) gLargest = 0;
  gWatching = on;
}

size_t largestAllocation() {
  return gLargest;
}

}  // namespace tl::test
