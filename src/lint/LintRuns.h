// The automatic runs of `taleloom lint`: seeded runs of one world with the story player, half of
// them with all of the hero's genes unlocked, and what they covered.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tl {

struct LintOptions;

struct WorldCoverage {
  int32_t mWorld = 0;
  std::string mPage;  // the world's dialog-event page
  int32_t mRuns = 0;
  int32_t mEnded = 0;
  // Ending goods id (or, for an end without one, "事件 " and the end event) → runs.
  std::map<std::string, int32_t> mEndings;
  int32_t mDeaths = 0;
  int32_t mRescues = 0;  // rescues taken
  // Runs with all genes unlocked (each hero's chain has the rescue gene) that died, and the
  // rescue offers they had.
  int32_t mGeneDeaths = 0;
  int32_t mGeneRescueOffers = 0;
  std::set<int32_t> mReached;        // dialog events shown in some run
  std::vector<int32_t> mNotReached;  // dialog events of the page never shown
  int32_t mEvents = 0;               // dialog events of the page
  // Content errors of the runs: runs that did not end, failed draws and every other error the
  // game logged, each named once.
  std::vector<std::string> mErrors;
};

// A world of the tables and the dialog events of its page.
struct LintWorld {
  int32_t mID = 0;
  std::string mPage;
  std::vector<int32_t> mDialogs;
};

// The worlds of the loaded tables, in page order.
std::vector<LintWorld> LoadedWorlds();
// Plays options.mRuns seeded runs with all genes and as many without.
WorldCoverage PlayWorld(const LintOptions& options, const LintWorld& world);
// The errors and a short coverage table.
void PrintCoverage(const WorldCoverage& coverage, std::ostream& out);

}  // namespace tl
