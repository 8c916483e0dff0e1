// The windows a text run opens, as the story player shows them: stand-ins built in code for the
// in-run screen, the shop and the end screen, and the real rescue offer and achievement
// announcement on small node trees of their own. They drive the same game logic as the screens
// (run/) and tell the player what happened through a StoryStage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/DialogView.h"
#include "run/RunEnd.h"
#include "run/RunShop.h"
#include "ui/BaseWindow.h"

namespace tl {

class BaseUIMgr;

// What the windows of one run have reported to the story player.
struct StoryStage {
  struct Paragraph {
    int32_t mEvtID = 0;
    std::string mTime;     // the in-world time; empty when the event lets no rounds pass
    std::string mText;     // the dialog text
    std::string mRewards;  // the rewards granted, colour tags stripped; empty when not shown
  };
  // Shown since the player last took them.
  std::vector<Paragraph> mNew;
  // Paragraphs shown and windows opened in the whole run: a step that moves it moved the story.
  int64_t mProgress = 0;
  // Set once the end screen has settled the run.
  std::optional<RunEndResult> mEnd;
};

// "GameUI/GameUI": shows each dialog event by recording it and grants its rewards.
class StoryGameView : public BaseWindow, public DialogView {
 public:
  StoryStage* mStage = nullptr;
  void AddDialog(TxtGameWorldEvt& dialogEvt) override;
  // Starts the director, as the in-run screen does at its first frame.
  void DoStart() override;
};

// "GameUI/GetItemUI": the in-run shop; it closes at its first frame when it has no offer.
class StoryShopWindow : public BaseWindow {
 public:
  std::optional<RunShop> mShop;  // made when the window is built
  void DoStart() override;
  void Close();
};

// "EndUI/EndUI": settles the run at its first frame.
class StoryEndWindow : public BaseWindow {
 public:
  StoryStage* mStage = nullptr;
  void DoStart() override;
};

// Registers the five windows of a run with the window manager, reporting to stage, and empty
// stand-ins for the start-up screens. Before the first frame, so no window misses its template.
void InstallStoryWindows(BaseUIMgr& ui, StoryStage& stage);

}  // namespace tl
