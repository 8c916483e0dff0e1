#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "story/StoryPlayer.h"
#include "story/StoryTestSupport.h"

namespace tl {
namespace {

using testing::kStoryWorld;

struct Played {
  StoryOutcome outcome;
  std::string text;
  std::string diag;
};

void expectSameRun(const Played& fresh, const Played& reused, const std::string& name) {
  const StoryOutcome& a = fresh.outcome;
  const StoryOutcome& b = reused.outcome;
  EXPECT_EQ(a.mStatus, b.mStatus) << name;
  EXPECT_EQ(a.mMessage, b.mMessage) << name;
  EXPECT_EQ(a.mEnding, b.mEnding) << name;
  EXPECT_EQ(a.mEndEvent, b.mEndEvent) << name;
  EXPECT_EQ(a.mDied, b.mDied) << name;
  EXPECT_EQ(a.mDeaths, b.mDeaths) << name;
  EXPECT_EQ(a.mDeathCause, b.mDeathCause) << name;
  EXPECT_EQ(a.mEndGold, b.mEndGold) << name;
  EXPECT_EQ(a.mRescueOffers, b.mRescueOffers) << name;
  EXPECT_EQ(a.mRescues, b.mRescues) << name;
  EXPECT_EQ(a.mSteps, b.mSteps) << name;
  EXPECT_EQ(a.mParagraphs, b.mParagraphs) << name;
  EXPECT_EQ(a.mLifeAtChoice, b.mLifeAtChoice) << name;
  EXPECT_EQ(a.mErrors, b.mErrors) << name;
  EXPECT_EQ(fresh.text, reused.text) << name;
  EXPECT_EQ(fresh.diag, reused.diag) << name;
}

template <class Player>
Played play(Player&& player, const StoryOptions& options) {
  std::ostringstream out;
  std::ostringstream diag;
  std::istringstream in;
  StoryOutcome outcome = player(options, out, in, diag);
  return {std::move(outcome), out.str(), diag.str()};
}

// Every option set played on a game of its own, then all of them one after another on one game
// built once (a fresh game's build would forget the held game's state, so the fresh runs go
// first).
void expectSameRuns(const std::filesystem::path& resources,
                    const std::vector<std::pair<std::string, StoryOptions>>& runs) {
  std::vector<Played> fresh;
  for (const auto& [name, options] : runs) fresh.push_back(play(StoryPlayer::Play, options));
  StoryGame game(resources);
  ASSERT_TRUE(game.BuiltOnce()) << "the build draws no random number";
  const auto reused = [&game](const StoryOptions& options, std::ostream& out, std::istream& in,
                              std::ostream& diag) { return game.Play(options, out, in, diag); };
  for (size_t i = 0; i < runs.size(); ++i)
    expectSameRun(fresh[i], play(reused, runs[i].second), runs[i].first);
}

StoryOptions autoRun(const std::filesystem::path& resources, int32_t world, uint64_t seed,
                     bool genes) {
  StoryOptions options;
  options.mWorld = world;
  options.mResources = resources;
  options.mSeed = seed;
  options.mAllGenes = genes;
  options.mAuto = true;
  return options;
}

// Runs played one after another on one game give what each gives on a game of its own, though
// the runs before changed the account (endings and gold granted, goods given, genes unlocked,
// worlds' loop counts), left windows, a game root and a director behind and moved the clock.
TEST(StoryGame, RunsAfterOtherRunsOnOneGameGiveWhatFreshGamesGive) {
  struct Case {
    const char* name;
    int32_t world;
    uint64_t seed;
    bool genes;
    std::vector<std::pair<int32_t, int32_t>> give;
    std::vector<StoryOptions::Setting> set;
  };
  std::vector<std::pair<std::string, StoryOptions>> runs;
  for (const Case& c : std::vector<Case>{
           {"an ending and gold given to the account",
            kStoryWorld,
            3,
            true,
            {{10000, 1}},
            {{{3, 1000000}, 7}}},
           {"the same run without them", kStoryWorld, 3, true, {}, {}},
           {"a mark given", kStoryWorld, 5, false, {{2904, 2}}, {}},
           {"no such world", 4242, 5, false, {}, {}},
           {"the run after it", kStoryWorld, 6, true, {}, {}},
       }) {
    StoryOptions options = autoRun(TL_PACK_RESOURCES, c.world, c.seed, c.genes);
    options.mGive = c.give;
    options.mSet = c.set;
    runs.emplace_back(c.name, options);
  }
  // Every world of the pack, seeded, with genes and without, quiet as the content checker
  // plays them.
  for (const int32_t world : {1000, 1001, 1002, 1003, kStoryWorld})
    for (uint64_t seed = 1; seed <= 4; ++seed)
      for (const bool genes : {true, false}) {
        StoryOptions options = autoRun(TL_PACK_RESOURCES, world, seed, genes);
        options.mStatus = false;
        runs.emplace_back("world " + std::to_string(world) + " seed " + std::to_string(seed) +
                              (genes ? " with genes" : ""),
                          options);
      }
  expectSameRuns(TL_PACK_RESOURCES, runs);
}

// The shipped worlds one after another on one game, each with genes and without.
TEST(StoryGame, TheShippedWorldsInSequenceGiveWhatFreshGamesGive) {
  std::vector<std::pair<std::string, StoryOptions>> runs;
  for (int32_t world = 1000; world <= 1009; ++world)
    for (const bool genes : {true, false})
      runs.emplace_back("world " + std::to_string(world) + (genes ? " with genes" : ""),
                        autoRun(TL_RESOURCES_DIR, world, static_cast<uint64_t>(world), genes));
  expectSameRuns(TL_RESOURCES_DIR, runs);
}

// Another resource root would need a build of its own, which would forget the held game.
TEST(StoryGame, RefusesOptionsForOtherResources) {
  StoryGame game(TL_PACK_RESOURCES);
  ASSERT_TRUE(game.BuiltOnce());
  std::ostringstream out;
  std::istringstream in;
  EXPECT_THROW(game.Play(autoRun(TL_RESOURCES_DIR, 1000, 1, true), out, in, out),
               std::invalid_argument);
}

}  // namespace
}  // namespace tl
