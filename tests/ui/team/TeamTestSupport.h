// Helpers of the team screen tests: the game on the shipped content at the main menu, as a player
// reaches it, the scene paths of the team list, its hero entries, the unlock windows and the gene
// locks, a count of broadcasts, and a quit that carries the save into the next start.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "rules/ValueTypes.h"
#include "ui/setup/SetupTestSupport.h"

namespace tl::testing {

inline const std::string kTeam = kMiddle + "TeamUI/";
inline const std::string kHeroUnlock = kTop + "NpcUnLockUI/";
inline const std::string kGenes = kTop + "DNAUI/";
inline const std::string kGeneUnlock = kTop + "DNAUnlockUI/";

// A path inside the team entry of hero id.
inline std::string hero(int32_t id, std::string_view inside) {
  return kTeam + "Scroll View/Viewport/Content/NpcItem_" + std::to_string(id) + "/" +
         std::string(inside);
}
// The i-th gene lock of the gene list (0 first).
inline std::string gene(int i, std::string_view inside = "") {
  std::string path = kGenes + "List/DNAItem" + std::to_string(i);
  if (!inside.empty()) path += "/" + std::string(inside);
  return path;
}

// The game on the shipped content at the main menu: the terms accepted, the loading over, the
// store login passed by. With a save, that save is the player's.
inline std::unique_ptr<SetupGame> atMenu(const SavedGame* save = nullptr) {
  auto s = std::make_unique<SetupGame>(TL_RESOURCES_DIR, save);
  s->game().advance(0.1);
  if (s->shown(kMiddle + "PrivacyUI/Btn_Sure")) s->click(kMiddle + "PrivacyUI/Btn_Sure");
  s->game().advance(4);
  s->click(kMiddle + "MainUI/Btn_OtherP");
  s->game().step();
  return s;
}

// The main menu's team button.
inline void openTeam(SetupGame& s) {
  s.click(kMiddle + "MainUI/Btn_Team");
  s.game().step();
}

inline void setGlobal(int32_t id, int32_t value) {
  GlobalData::Ins().SetExParamI(id, value, SetValueTypeEnum::Set);
}

// Quits the way a player quits: the quit writes the save.
inline SavedGame quitGame(SetupGame& s) {
  s.game().engine().quit();
  s.game().step();
  return SavedGame::of(s.game());
}

// How often a broadcast was sent while it lives.
class BroadcastCount {
 public:
  explicit BroadcastCount(BroadcastEnum type) : mType(type) {
    mListener = Singleton<BroadcastMgr>::Ins().add(type, [this](const BoxList&) { ++mCount; });
  }
  ~BroadcastCount() { Singleton<BroadcastMgr>::Ins().remove(mType, mListener); }
  BroadcastCount(const BroadcastCount&) = delete;
  BroadcastCount& operator=(const BroadcastCount&) = delete;
  int count() const { return mCount; }

 private:
  BroadcastEnum mType;
  CallBackU mListener;
  int mCount = 0;
};

}  // namespace tl::testing
