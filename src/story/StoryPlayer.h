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
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tl {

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
  std::string mMessage;   // why the run did not end; empty when it did
  int32_t mEnding = 0;    // the ending goods, 0 for none
  int32_t mEndEvent = 0;  // the dialog event current when the run stopped
  bool mDied = false;
  int32_t mRescueOffers = 0;
  int32_t mRescues = 0;
  int32_t mSteps = 0;
  std::set<int32_t> mShown;  // dialog events shown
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

}  // namespace tl
