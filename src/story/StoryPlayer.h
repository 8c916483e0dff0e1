// StoryPlayer: plays one run of a world in plain text, as a content author playtests it. Each run
// starts the game headless on the resources with a fresh game state in a temporary data folder
// (removed afterwards), a fake clock and a random source seeded from the options, so the same
// options print the same story. The windows a run opens are shown by StoryWindows.
//
// Choices (dialog choices, the shop's offers, the rescue offer) are numbered and taken from the
// scripted list first, then from the input, or at random (seeded) with mAuto or once a scripted
// list has run out.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Prefs.h"

namespace tl {

namespace engine {
class TestDriver;
}  // namespace engine

class GameRestart;

struct StoryOptions {
  int32_t mWorld = 0;
  std::optional<int32_t> mHero;  // none: the configuration's "defaultHeroID"
  uint64_t mSeed = 1;
  // Body, IQ, Charm, Luck; none: spread at random as the set-up screen's random button does.
  std::optional<std::array<int32_t, 4>> mPoints;
  bool mAllGenes = false;
  std::vector<int32_t> mChoices;  // 1-based, in the order the prompts come
  bool mAuto = false;
  // Typed picks are written out after the prompt (input that is not a terminal's echoes nothing).
  bool mEchoTyped = false;
  std::filesystem::path mResources;
  int32_t mMaxSteps = 2000;  // taps and picks
  // The event id is printed above each paragraph.
  bool mShowIds = false;
  // The dialog event the story starts at (after the run's start-up) instead of the world's start
  // events; none: the world's start.
  std::optional<int32_t> mFrom;
  // Goods given before the story begins (id, count): a run goods to the hero, a goods of the
  // account (an achievement, a gene) to the account.
  std::vector<std::pair<int32_t, int32_t>> mGive;
  // Value locations set before the story begins, as the tables write them.
  struct Setting {
    std::vector<int32_t> mLocation;
    float mValue = 0;
  };
  std::vector<Setting> mSet;
  // The status (attributes, backpack, marks, buffs) is printed after the paragraphs that changed
  // it. The linter's quiet runs leave it out.
  bool mStatus = true;
};

struct StoryOutcome {
  enum class Status {
    Ended,        // the end screen was reached
    OverBound,    // more steps than mMaxSteps
    Stuck,        // a tap or a pick no longer moves the story
    InputClosed,  // the input ended before the run did
    BadOptions,   // the options name what the content lacks, or a scripted pick is out of range
  };
  Status mStatus = Status::Stuck;
  std::string mMessage;  // why the run did not end; empty when it did
  // The ending goods (a world's ending, or the death achievement of a death ending), 0 for none.
  int32_t mEnding = 0;
  int32_t mEndEvent = 0;  // the dialog event current when the run stopped
  bool mDied = false;
  int32_t mDeaths = 0;      // times the hero died (a rescue brings it back)
  int32_t mDeathCause = 0;  // the dialog event shown before the first death event, 0 for none
  int32_t mEndGold = 0;     // the gold the end paid (its rewards)
  int32_t mRescueOffers = 0;
  int32_t mRescues = 0;
  int32_t mSteps = 0;
  std::set<int32_t> mShown;          // dialog events shown
  std::vector<int32_t> mParagraphs;  // dialog events shown, in order, with repetitions
  // For each dialog event whose choices were asked, the highest life (1011) the hero had then.
  std::map<int32_t, int32_t> mLifeAtChoice;
  // Every error the game logged during the run (failed draws among them), in order.
  std::vector<std::string> mErrors;

  // 0 for an ended run, 2 for bad options, else 1.
  int ExitCode() const;
};

class StoryPlayer {
 public:
  // The four attribute points must be ≥ 0 and sum to the pool.
  static constexpr int32_t PointPool = 15;

  // Plays the run, printing the story to out, reading picks from in and echoing the game's error
  // log to diag.
  static StoryOutcome Play(const StoryOptions& options, std::ostream& out, std::istream& in,
                           std::ostream& diag);
};

// A game built once on the resources, from which many runs are played, as the content checker
// plays its automatic runs: before each run but the first the game is restarted (GameRestart), its
// clock, data folder, preferences and log put back to what the build left, so each run plays as
// StoryPlayer::Play plays it on a game of its own, without reading the tables again. A build
// that drew a random number depends on the run's seed; then every run is played on a game of its
// own. While it holds its game no other game may be built in the process: a build forgets the
// process-wide state the held game uses.
class StoryGame {
 public:
  explicit StoryGame(const std::filesystem::path& resources);
  ~StoryGame();
  StoryGame(const StoryGame&) = delete;
  StoryGame& operator=(const StoryGame&) = delete;

  // Whether the runs play on the game built once (else each on a game of its own, see above).
  bool BuiltOnce() const { return mGame != nullptr; }
  // Plays the run as StoryPlayer::Play would (options naming other resources than the game's
  // raise std::invalid_argument: a game of their own would forget this one's). ready, when given,
  // is called once the game stands as a fresh build's first frame leaves it, just before the run's
  // first step (bench/lint.cpp times the run's steps from there).
  StoryOutcome Play(const StoryOptions& options, std::ostream& out, std::istream& in,
                    std::ostream& diag, const std::function<void()>& ready = {});

 private:
  std::filesystem::path mResources;
  std::unique_ptr<engine::TestDriver> mGame;  // none when every run needs a build of its own
  std::unique_ptr<GameRestart> mRestart;
  int64_t mStartTicks = 0;
  size_t mBuiltLog = 0;  // the log entries of the build
  engine::PrefStore mBuiltPrefs;
  bool mPlayed = false;  // a run was played on the game: the next one restarts it
};

}  // namespace tl
