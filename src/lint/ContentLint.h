// The content checker behind `taleloom lint`: it reads the tables the way a careful author
// would (TableCheck), then plays seeded automatic runs of every world with the story player
// (LintRuns), and prints every content error, naming the page and the id, and a coverage table
// per world.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace tl {

struct LintOptions {
  std::filesystem::path mResources;
  // Automatic runs per world with all genes unlocked, and as many without.
  int32_t mRuns = 300;
  // Taps and picks a run may take before it counts as not ending.
  int32_t mMaxSteps = 2000;
  // Instead of checking: the world whose events are written as a Graphviz graph, into mOut (or
  // the output when empty).
  std::optional<int32_t> mGraph;
  std::filesystem::path mOut;
};

// Checks and plays; answers 0 without content errors, 1 with any. With mGraph it writes the
// world's graph instead: 0 written, 2 for a world the tables lack or a file it cannot write.
int RunLint(const LintOptions& options, std::ostream& out);

}  // namespace tl
