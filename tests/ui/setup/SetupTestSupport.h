// Helpers of the set-up screen tests: the game (on the test pack or on the shipped content) with
// the world chooser open as the main menu's start opens it, the scene paths of the set-up
// screens, the prompts on screen, the requests the analytics client logged, and a save carried
// into a fresh start of the game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/PromptBox.h"
#include "app/UINames.h"
#include "app/WindowPort.h"
#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "engine/DataFolder.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "ui/BaseUIMgr.h"
#include "ui/ScreenTestSupport.h"

namespace tl::testing {

inline const std::string kChooser = kMiddle + "ChooseWorldUI/";
inline const std::string kAttributes = kMiddle + "SetAttributeUI/";
inline const std::string kGoodsChooser = kMiddle + "ChooseGoodsUI/";
inline const std::string kUseItem = kMiddle + "UseItemUI/";

// A path inside the world card of world id.
inline std::string card(int32_t world, std::string_view inside) {
  return kChooser + "Worlds/List/View/Content/WorldItem_" + std::to_string(world) + "/" +
         std::string(inside);
}

// The game after its first frame, the save (if any) being the player's when it started; every
// window the game asks for through the window port is noted.
struct SetupGame {
  std::vector<std::string> mAsked;
  std::unique_ptr<GameDriver> mGame;
  int32_t mWatch = 0;

  explicit SetupGame(const std::filesystem::path& resources = TL_PACK_RESOURCES,
                     const SavedGame* save = nullptr) {
    // The shipped content is staged by the game's own targets (tl_config_script,
    // tl_content_tables, tl_content_resources), which a build of this test program alone skips.
    if (!std::filesystem::exists(resources / "Config/Config.lua.txt"))
      ADD_FAILURE() << resources << " holds no staged content: build the whole tree first";
    mGame = std::make_unique<GameDriver>(resources, [&] {
      if (save) save->putInto(engine::dataFolder());
    });
    mWatch = WindowPort::Watch([this](std::string_view path) { mAsked.emplace_back(path); });
  }
  ~SetupGame() { WindowPort::Unwatch(mWatch); }
  SetupGame(const SetupGame&) = delete;
  SetupGame& operator=(const SetupGame&) = delete;

  GameDriver& game() { return *mGame; }
  GlobalData& data() { return GlobalData::Ins(); }

  // What the main menu's start does.
  void openChooser() {
    ASSERT_NE(BaseUIMgr::Ins()->addWindowToMiddleLayer(UINames::ChooseWorld_UI, -1), nullptr);
    mGame->step(2);
  }
  // A first start as a player plays it to the world chooser: the privacy terms accepted, the
  // loading over, the store login passed by, the main menu's start.
  void startFromMainMenu() {
    mGame->advance(0.1);
    click(kMiddle + "PrivacyUI/Btn_Sure");
    mGame->advance(4);
    click(kMiddle + "MainUI/Btn_OtherP");
    click(kMiddle + "MainUI/Btn_Start");
    mGame->step(2);
  }
  // The chooser, then world id's enter: the attribute screen.
  void enter(int32_t world) {
    openChooser();
    click(card(world, "Btn_Choose"));
    mGame->step();
  }
  void click(const std::string& path) { mGame->click(path); }
  // Confirms the achievement announcements in front, as a player does (spending gold completes
  // some of the pack's achievements).
  void confirmAnnouncements() {
    for (int n = 0; n < 10 && open(UINames::AchieveUnlock_UI); ++n)
      click("AppRoot/UIRoot/UITop/AchieveUnlockUI/Btn_Ok");
    mGame->step();
  }
  // Turns the wheel over the world list until the part `inside` of world id's card lies in view,
  // as a player scrolls to a world further down.
  void scrollTo(int32_t world, std::string_view inside) {
    const engine::Node& view = mGame->get(kChooser + "Worlds/List/View");
    for (int turns = 0; turns < 50; ++turns) {
      const engine::Rect v = view.screenRect();
      const engine::Rect r = mGame->get(card(world, inside)).screenRect();
      if (r.y >= v.y && r.y + r.height <= v.y + v.height) return;
      // Up the wheel (positive) brings the earlier worlds back.
      mGame->scroll(kChooser + "Worlds/List", {0, r.y + r.height > v.y + v.height ? 1.f : -1.f});
    }
    ADD_FAILURE() << "world " << world << " does not scroll into view";
  }
  std::string text(const std::string& path) const { return mGame->text(path); }
  bool shown(const std::string& path) const {
    const engine::Node* node = mGame->find(path);
    return node && node->activeInHierarchy();
  }
  bool open(std::string_view window) const {
    return BaseUIMgr::Ins()->getDicWindow(window) != nullptr;
  }

  // The prompts showing now, top to bottom.
  std::vector<std::string> tips() const {
    std::vector<std::string> texts;
    const engine::Node* layer = mGame->find("AppRoot/UIRoot/UINearest");
    for (size_t i = 0; layer && i < layer->childCount(); ++i) {
      const engine::Node* node = layer->child(i);
      const PromptBox* box = node->getComponent<PromptBox>();
      if (!box || !box->isLive() || !node->activeInHierarchy()) continue;
      if (const engine::Text* t = box->mContent.get()) texts.push_back(t->text());
    }
    return texts;
  }
  // How often the log holds a line with that text.
  int logged(std::string_view text) const {
    int count = 0;
    for (const auto& line : mGame->log().entries())
      if (line.message.find(text) != std::string::npos) ++count;
    return count;
  }
  // The account's count of goods id.
  int32_t owned(int32_t id) { return data().GetGoodsSys().GetSaveGoods(id)->getNum(); }
};

// The analytics client's log line of a guide step.
inline std::string guideLine(std::string_view step, int type) {
  return "GuideHitPoint cid=" + std::string(step) + " type=" + std::to_string(type) + " ";
}

}  // namespace tl::testing
