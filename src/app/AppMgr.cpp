#include "app/AppMgr.h"

#include "app/BaseResTools.h"
#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Prefs.h"
#include "save/SaveDataMgr.h"
#include "tables/ConstPath.h"
#include "tables/IOTools.h"
#include "tables/TxtTools.h"
#include "util/BaseDebug.h"
#include "util/MyTools.h"

namespace tl {

void AppMgr::onCreate() {
  IOTools::clearAllFiles();
  if (!mIns) mIns = this;
  mIsInit = true;
  mTimerMgr = std::make_unique<TimerMgr>();
  mLgMgr = std::make_unique<LgMgr>();
  // The tables build formulas and the registry builds events by class name.
  mGame = AppGame::Make();
  if (mGame) mGame->RegisterClasses();
  AutoExchangeConfigLua();
  ExcelTools::ReadAllExcelDatas();
  mHaveTables = !ExcelTools::mExcelUniversDic.empty();
  if (mGame) mGame->BuildEvents(mHaveTables);
  if (!mHaveTables) {
    // Saving game data built from no tables would replace the player's progress with nothing.
    BaseDebug::printWarning("AppMgr: the resources " + ConstPath::STREAM_ASSETS_DIR() +
                            " hold no table files (" + std::string(ConstPath::Excel::EXCEL_FOLDER) +
                            "); the game starts without game data: no events, no music, and no "
                            "save is read or written");
  }
  // The save manager asks the throttle before every save; a yes counts as a save.
  SaveDataMgr::Ins().setMaySave([] {
    AppMgr* app = Ins();
    if (!app) return true;
    if (!app->CanSave()) return false;
    app->RefreshSaveMS();
    return true;
  });
  mGameRootDic.clear();
  mGlobalObj.clear();
  setFullScreen();
  mConfig = node().getComponent<AppConfig>();
  mActorMgr = std::make_unique<ActorMgr>();
  mHaveBegin = false;
  mIsPause = false;
  mPreSystemTimeScale = engine().time().timeScale();
}

bool AppMgr::CanSave() const {
  return MyTools::getCurMSec() - mPreSaveMS > 4999;
}

void AppMgr::RefreshSaveMS() {
  mPreSaveMS = MyTools::getCurMSec();
}

void AppMgr::saveGame() {
  if (mHaveTables) SaveDataMgr::Ins().DoSave();
}

void AppMgr::AutoExchangeConfigLua() {
  // A key may be defined once per reading, so an earlier reading is forgotten first.
  TxtTools::clear();
  TxtTools::ReadLuaTxt();
}

void AppMgr::setFullScreen() {
  mFullScreen = engine::prefs().getInt(FullScreenPref, 0) != 0;
  engine().renderer().setFullScreen(mFullScreen);
}

void AppMgr::KeyDownFullScreen() {
  mFullScreen = !mFullScreen;
  engine().renderer().setFullScreen(mFullScreen);
  engine::prefs().setInt(FullScreenPref, mFullScreen ? 1 : 0);
  engine::prefs().save();
}

void AppMgr::init() {
  engine().setTargetFrameRate(-1);
  if (mGame) mGame->Start(mHaveTables);
}

void AppMgr::addToGlobalList(BaseObj& source) {
  mGlobalObj.emplace(source.node().name(), &source);
}

void AppMgr::removeFromGlobal(const BaseObj& source) {
  if (const auto it = mGlobalObj.find(source.node().name()); it != mGlobalObj.end())
    mGlobalObj.erase(it);
}

BaseObj* AppMgr::getGlobalObj(std::string_view name) const {
  const auto it = mGlobalObj.find(name);
  if (it == mGlobalObj.end()) {
    BaseDebug::printError("未找到全局对象 AppMgr.getGlobalObj " + std::string(name));
    return nullptr;
  }
  return it->second.get();
}

void AppMgr::sceneActorChangeFirstState(engine::Node& node, const engine::Node* except) {
  for (size_t i = 0; i < node.childCount(); ++i) sceneActorChangeFirstState(*node.child(i), except);
  if (&node == except) return;
  if (BaseActor* actor = node.getComponent<BaseActor>()) actor->changeToFirstState();
}

void AppMgr::doPause() {
  mIsPause = true;
  BaseActorMgr::doPause();
}

void AppMgr::doResume() {
  mIsPause = false;
  BaseActorMgr::doResume();
}

void AppMgr::ChangeGameRootByStr(std::string_view rootName, bool destroyPreRoot) {
  Game3DRoot* root = nullptr;
  if (const auto it = mGameRootDic.find(rootName); it != mGameRootDic.end())
    root = it->second.get();
  if (!root) {
    engine::Node* loaded = BaseResTools::loadPrefab(
        std::string(ConstPath::GAME_ROOT_PREFEB_DIR) + std::string(rootName), &node());
    root = loaded ? loaded->getComponent<Game3DRoot>() : nullptr;
  }
  ChangeGameRoot(root, destroyPreRoot);
}

bool AppMgr::ChangeGameRoot(Game3DRoot* source, bool destroyPreRoot) {
  Game3DRoot* current = mGameRoot.get();
  if (source == current) return false;
  if (current) {
    if (destroyPreRoot) {
      mGameRootDic.erase(current->node().name());
      current->setDestroy();
      current->judgeDestroy();
    } else {
      current->doHide();
    }
  }
  mGameRoot = source;
  if (!source) {
    clearDirector();
    return true;
  }
  const std::string& name = source->node().name();
  const auto known = mGameRootDic.find(name);
  const bool isNew = known == mGameRootDic.end() || !known->second;
  mGameRootDic[name] = source;
  source->init(true);
  return !isNew;
}

void AppMgr::judgeSystemTimeScale() {
  const float scale = engine().time().timeScale();
  if (scale != mPreSystemTimeScale) onSystemTimeScaleChanged(scale);
}

void AppMgr::onSystemTimeScaleChanged(float newTimeScale) {
  Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::SystemTimeScaleChange, {newTimeScale});
}

void AppMgr::InputKeyboard() {
  const engine::Input& input = engine().input();
  if (input.getKeyDown(engine::Key::Escape))
    KeyDownEsc();
  else if (input.getKeyDown(engine::Key::Home))
    KeyDownHome();
  else if (input.getKeyDown(engine::Key::Menu))
    KeyDownMenu();
  else if (input.getKeyDown(engine::Key::F11))
    KeyDownFullScreen();
}

// The debug overlay's log lines of the three keys come with the overlay.
void AppMgr::KeyDownEsc() {
  BaseDebug::printError("ESC存档前");
  saveGame();
  BaseDebug::printError("ESC存档后");
}

void AppMgr::KeyDownHome() {
  BaseDebug::printError("Home存档前");
  saveGame();
  BaseDebug::printError("Home存档后");
}

void AppMgr::KeyDownMenu() {
  BaseDebug::printError("Menu存档前");
  saveGame();
}

void AppMgr::fixedUpdate() {
  if (!mHaveBegin) {
    mHaveBegin = true;
    if (const BaseActor* director = mDirector.get())
      sceneActorChangeFirstState(node(), &director->node());
    mIsInit = false;
  }
  InputKeyboard();
  judgeSystemTimeScale();
  if (mIsPause) return;
  const float dt = engine().time().deltaTime();
  mTimerMgr->logic0(dt);
  mLgMgr->Logic0(dt);
  mActorMgr->myUpdate(dt);
  engine::runGuarded([&] { Singleton<BroadcastMgr>::Ins().Logic(dt); },
                     [] { return std::string("BroadcastMgr.Logic (delayed broadcasts)"); });
  if (Game3DRoot* root = mGameRoot.get()) root->judgeDestroy();
}

void AppMgr::lateUpdate() {
  if (mIsPause) return;
  const float dt = engine().time().deltaTime();
  mTimerMgr->logic1();
  mLgMgr->Logic1(dt);
  mActorMgr->myLatestUpdate(dt);
}

void AppMgr::onApplicationPause(bool paused) {
  if (paused) {
    BaseDebug::printWarning("程序暂停退出");
    saveGame();
  }
  BaseDebug::printWarning("程序暂停");
}

void AppMgr::onApplicationQuit() {
  BaseDebug::printWarning("程序强制退出 存档前");
  saveGame();
  BaseDebug::printWarning("程序强制退出 存档后");
  engine().quit();
}

}  // namespace tl
