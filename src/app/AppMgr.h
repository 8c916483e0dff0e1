// AppMgr: the one entry object of the game, on the scene's root object beside AppConfig. At its
// creation it builds the long-lived managers, loads the configuration and the tables and builds
// the event registry from them; at its first frame it builds the game data, opens the first
// window and starts the menu music; from then on it drives the game from two engine passes:
//
//   each fixed step: (the first one only: mHaveBegin, the first-state pass below the application
//     object when a director is set, mIsInit cleared), keys (Escape, Home and Menu save), the
//     time-scale watch, then unless paused: timers, logic objects, the first pass over running
//     scene objects, the bus's delayed broadcasts, and the disposal of a discarded game root;
//   after each frame (the late pass), unless paused: the second passes of timers, logic objects
//     and scene objects.
//
// It saves when the application is paused or quits (always) and on the three keys (at most once
// per 5 s; a key save held back is written when the 5 s are up), but never in a process whose
// tables or settings did not load whole. It keeps the current game root and a dictionary of
// global scene objects by name. Its own pause (doPause) stops the game's
// passes only: key handling and the time-scale watch go on, so it leaves the engine's time scale
// alone.
//
// Failure: each timer, logic object and scene object is guarded on its own (Guard.h); the delayed
// broadcasts are guarded as one pass, so a throwing listener ends that pass and is logged.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ActorMgr.h"
#include "app/AppGame.h"
#include "app/BaseActor.h"
#include "app/BaseAppConfig.h"
#include "app/BaseObj.h"
#include "app/Game3DRoot.h"
#include "app/LgMgr.h"
#include "app/TimerMgr.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"

namespace tl {

class AppMgr : public engine::Component {
 public:
  // The one instance: the first AppMgr created, while it exists.
  static AppMgr* Ins() { return mIns.get(); }

  // Spreadsheet layout for the table builder; set in the scene.
  int32_t mBackupRowNum = ExcelTools::BACK_UP_ROW_NUM;
  int32_t mBackupColNum = ExcelTools::BACK_UP_COL_NUM;
  std::string mExcelUDataFileSuffix = ".bytes";
  std::unique_ptr<ActorMgr> mActorMgr;
  engine::Handle<AppConfig> mConfig;
  engine::Handle<Game3DRoot> mGameRoot;
  // Every root that was made current, by its node's name.
  std::map<std::string, engine::Handle<Game3DRoot>, std::less<>> mGameRootDic;
  std::map<std::string, engine::Handle<BaseObj>, std::less<>> mGlobalObj;
  std::unique_ptr<LgMgr> mLgMgr;
  // The game this object builds (AppGame::Make at creation); none for the core alone. It owns
  // the event registry, built from the event tables at creation.
  std::unique_ptr<AppGame> mGame;
  // The current run director (a director is an actor with a state machine), or none.
  engine::Handle<BaseActor> mDirector;
  bool mHaveBegin = false;
  bool mIsPause = false;
  bool mIsInit = false;
  engine::Handle<engine::Node> mRecycle;  // parent of sleeping objects; set in the scene
  std::unique_ptr<TimerMgr> mTimerMgr;
  GlobalExcelToObjMgr mGlobalExcelToObjMgr;
  float mPreSystemTimeScale = 1;  // the engine's time scale at creation
  int64_t mPreSaveMS = 0;         // wall-clock milliseconds of the last save written

  // More than 4999 ms since the last save written.
  bool CanSave() const;
  void RefreshSaveMS();
  // A save of the keys (and of the save event): within 5 s of the last save written it is not
  // written but remembered, and written once the 5 s are up.
  void saveGame();
  // A save of pause and quit: written now, whatever the throttle says.
  void saveGameNow();
  // Whether table files were found at creation; without them there is no game data to build or
  // save.
  bool haveTables() const { return mHaveTables; }
  // What failed to load at creation, one name each: the table files not read whole
  // ("Hero.bytes"), pages the game reads that no file holds ("表页 HeroParam"), the configuration
  // script when it was missing or its reading stopped ("Config.lua"), and settings the game reads
  // that it does not define ("设置 saveGoodsPage"). Game data built from such tables lacks what
  // the save still holds, so while any is listed this process writes no save.
  const std::vector<std::string>& loadFailures() const { return mLoadFailures; }
  // Whether this process may write the player's save: tables were found and loaded whole.
  bool maySaveGame() const { return mHaveTables && mLoadFailures.empty(); }

  // The preference of the full-screen switch (F11 on the desktop); off: a window.
  static constexpr std::string_view FullScreenPref = "FullScreen";

  // Reads the configuration script afresh.
  void AutoExchangeConfigLua();
  // Full screen as the player left it (the preference), a window the first time.
  void setFullScreen();
  // F11: full screen on or off, remembered in the preferences.
  void KeyDownFullScreen();
  // First-frame start: the game's (the game data, the first window — privacy terms until
  // accepted, then loading — and the menu music).
  void init();
  void reInit() { mTimerMgr->clear(); }
  // Back to the state of its creation for the next first frame, without reading the
  // configuration, the tables or the events again: the game roots destroyed, no director and no
  // global objects, new timers, logic objects and actor manager, the save throttle and the pause
  // cleared. The next first frame's start-up is init.
  void restart();
  LgMgr& GetLgMgr() { return *mLgMgr; }

  // Keeps the first object of a name.
  void addToGlobalList(BaseObj& source);
  void removeFromGlobal(const BaseObj& source);
  // None (logged) for an unknown name.
  BaseObj* getGlobalObj(std::string_view name) const;

  void setDirector(BaseActor* director) { mDirector = director; }
  void clearDirector() { mDirector.reset(); }
  template <class T>
  T* getDirector() const {
    return dynamic_cast<T*>(mDirector.get());
  }
  Game3DRoot* get3DRoot() const { return mGameRoot.get(); }

  // Depth first, children before parents: every actor below node enters its first state,
  // except the one on `except` (its children still do).
  void sceneActorChangeFirstState(engine::Node& node, const engine::Node* except);
  // The game's own pause: the game passes stop and every running object is paused.
  void doPause();
  void doResume();
  void addTimer(std::shared_ptr<BaseTimer> timer) { mTimerMgr->add(std::move(timer)); }

  // Makes the named root current, loading "Prefab/GameRoot/" + rootName under this object when it
  // is not known (or was destroyed).
  void ChangeGameRootByStr(std::string_view rootName, bool destroyPreRoot);
  // Replaces the current root, destroying or hiding the previous one. False when source is
  // already current (nothing changes) or is new (it is registered and initialised).
  bool ChangeGameRoot(Game3DRoot* source, bool destroyPreRoot);

  // Sends SystemTimeScaleChange while the engine's time scale differs from the one at creation.
  void judgeSystemTimeScale();
  void onSystemTimeScaleChanged(float newTimeScale);
  // One branch per fixed step: Escape, else Home, else Menu, else F11 pressed since the previous
  // step.
  void InputKeyboard();
  void KeyDownEsc();
  void KeyDownHome();
  void KeyDownMenu();

 protected:
  void onCreate() override;
  void onStart() override { init(); }
  void fixedUpdate() override;
  void lateUpdate() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

 private:
  // The save manager's questions: may a save be written now, and one was.
  bool askSave();
  void onSaved();
  // Fills mLoadFailures from what the configuration script and the tables left.
  void collectLoadFailures();

  static inline engine::Handle<AppMgr> mIns;
  bool mHaveTables = false;
  bool mFullScreen = false;
  std::vector<std::string> mLoadFailures;
  bool mSaveNow = false;      // the save being asked for ignores the throttle
  bool mSavePending = false;  // a save was held back by the throttle
};

}  // namespace tl
