// The event classes on the test pack's Event workbook, with the game data started.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/BaseObj.h"
#include "engine/Engine.h"
#include "engine/HeadlessBackends.h"
#include "pack/PackFixture.h"
#include "rules/EventMgr.h"
#include "rules/ValueTypes.h"
#include "sound/Vibrano.h"
#include "util/MyTools.h"

namespace tl {
namespace {

class EventsTest : public testing::PackFixture {
 protected:
  void SetUp() override {
    PackFixture::SetUp();
    global().SetCurHero(1);
    global().SetExParamI(3005, 0, SetValueTypeEnum::Set);
  }
  // A scene object to run events on behalf of.
  BaseObj& trigger() {
    if (!mEngine) {
      mEngine = std::make_unique<engine::Engine>(TL_PACK_RESOURCES, engine::makeHeadlessBackends());
      mTrigger = &mEngine->scene().createNode("Trigger").addComponent<BaseObj>();
    }
    return *mTrigger;
  }
  void run(int32_t id, BaseObj* on = nullptr) { mEvtMgr->DoEvent(on, mEvtMgr->GetEvt(id)); }
  int32_t kept() { return global().GetExParamI(3005); }

  std::unique_ptr<engine::Engine> mEngine;
  BaseObj* mTrigger = nullptr;
};

TEST_F(EventsTest, EveryPageOfTheWorkbookIsBuilt) {
  for (int32_t id : {2004, 2101, 2301, 2401, 2501, 2601, 2701}) {
    EXPECT_NO_THROW(mEvtMgr->GetEvt(id)) << id;
  }
  EXPECT_EQ(mEvtMgr->GetDialogGroupEvt(2700).size(), 2u);
}

TEST_F(EventsTest, ParameterEventsWorkBackwardsWithATrigger) {
  run(2102);
  EXPECT_EQ(kept(), 10);
  run(2102, &trigger());
  EXPECT_EQ(kept(), 0);
  // Dec 3 on the current hero: with a trigger it adds.
  const int32_t survive = global().GetCurHero()->GetExParamI(1014);
  run(2104);
  EXPECT_EQ(global().GetCurHero()->GetExParamI(1014), survive - 3);
  run(2104, &trigger());
  run(2104, &trigger());
  EXPECT_EQ(global().GetCurHero()->GetExParamI(1014), survive + 3);
}

TEST_F(EventsTest, ConditionEventsReadGameValues) {
  // "0>=10&1=2" over (3005, 2): below 10 the default adds 1, from 10 on the first list adds 100.
  run(2004);
  EXPECT_EQ(kept(), 1);
  global().SetExParamI(3005, 10, SetValueTypeEnum::Set);
  run(2004);
  EXPECT_EQ(kept(), 110);
  // The trigger is passed on: the chosen parameter event works backwards.
  run(2004, &trigger());
  EXPECT_EQ(kept(), 10);
}

TEST_F(EventsTest, SoundEventsByType) {
  trigger();  // an engine, whose silent audio keeps what it was asked
  const auto& audio = dynamic_cast<engine::HeadlessAudio&>(mEngine->audio());
  const size_t shakes = Vibrano::shakes().size();
  run(2401);
  EXPECT_EQ(audio.music(), "Audio/Music/game");
  run(2402);
  EXPECT_EQ(audio.soundsPlayed(), std::vector<std::string>{"Audio/eff/Click"});
  EXPECT_TRUE(audio.isSoundPlaying(0));
  run(2403);
  EXPECT_EQ(audio.music(), "");
  run(2404);
  EXPECT_FALSE(audio.isSoundPlaying(0));
  run(2405);
  EXPECT_EQ(Vibrano::shakes().size(), shakes + 1);
  run(2406);  // an unknown type does nothing at all
  EXPECT_EQ(audio.music(), "");
  EXPECT_EQ(audio.soundsPlayed().size(), 1u) << "vibrating plays nothing";
  EXPECT_EQ(Vibrano::shakes().size(), shakes + 1);
}

TEST_F(EventsTest, SystemEventTypeZeroSaves) {
  const auto save = mData / "Resources/SaveFiles/Normal/PlayerData.bytes";
  run(2502);
  EXPECT_FALSE(std::filesystem::exists(save));
  run(2501);
  EXPECT_TRUE(std::filesystem::exists(save));
}

TEST_F(EventsTest, WindowEventsNeedAWindowManager) {
  EXPECT_THROW(run(2301), MissingKeyError);
}

}  // namespace
}  // namespace tl
