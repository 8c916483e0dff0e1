/*
 * Starts the application core, steps it on the fixed and late passes, and decides when the
 * player's save may be written. Creation reads the script and the tables and records what did not
 * load; that list then governs later save requests. A request goes from saveGame to SaveDataMgr,
 * which calls back into askSave for permission and into onSaved after writing, so the throttle's
 * state is kept by those two callbacks. fixedUpdate repeats a request that the throttle held back.
 * Game roots are kept by handle, so a destroyed one reads as null and is loaded afresh.
 */
#include "app/AppMgr.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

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

namespace {

// The table files and pages the game reads by name. The game data is built from them and matched
// against the save: without one, every saved entry of its kind would go as if its row had been
// removed. The language file is not among them: content may come without one (a text then keeps
// the text of its template), and nothing saved rests on it; a language file that is there but
// not read whole is reported like any other.
constexpr std::array<std::string_view, 5> kGameFiles = {
    ExcelFileName::CustomParams, ExcelFileName::Calculate, ExcelFileName::Event,
    ExcelFileName::GoodsBuy, ExcelFileName::GoodsPrice};
constexpr std::array<std::string_view, 14> kGamePages = {ExcelPageName::GlobalCustomParam,
                                                         ExcelPageName::HeroCustomParam,
                                                         ExcelPageName::AutoCalculate,
                                                         ExcelPageName::WorldData,
                                                         ExcelPageName::HeroParam,
                                                         ExcelPageName::Gene,
                                                         ExcelPageName::GenePro,
                                                         ExcelPageName::Goods,
                                                         ExcelPageName::GoodsCondition,
                                                         ExcelPageName::Exch,
                                                         ExcelPageName::Achi,
                                                         ExcelPageName::AccConfig,
                                                         ExcelPageName::Achiveprice,
                                                         ExcelPageName::SoundEff};
// The setting that names the pages of the account's goods.
constexpr std::string_view kSaveGoodsPage = "saveGoodsPage";

}  // namespace

// The order of the steps matters: the events are built from tables already read, and
// collectLoadFailures looks at what both the script and the tables left behind. When a second
// AppMgr is created while the first exists, Ins() goes on returning the first.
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
  collectLoadFailures();
  // Every save, whoever asks for it, passes the throttle and the check that the data is whole.
  SaveDataMgr::Ins().setMaySave([] {
    // The instance is looked up at each call instead of capturing this, so the callback holds no
    // pointer to an AppMgr that has been destroyed. With no instance there is no throttle, and the
    // answer is yes.
    AppMgr* app = Ins();
    return !app || app->askSave();
  });
  SaveDataMgr::Ins().setSaved([] {
    if (AppMgr* app = Ins()) app->onSaved();
  });
  mSavePending = false;
  mGameRootDic.clear();
  mGlobalObj.clear();
  setFullScreen();
  mConfig = node().getComponent<AppConfig>();
  mActorMgr = std::make_unique<ActorMgr>();
  mHaveBegin = false;
  mIsPause = false;
  // This is the baseline that judgeSystemTimeScale compares with; it is not updated when the scale
  // changes later.
  mPreSystemTimeScale = engine().time().timeScale();
}

// The comparison is strict: after a save at 10000 ms, 14999 is still too early (4999) and 15000 is
// allowed (5000). mPreSaveMS starts at 0, so the first save is not held back.
bool AppMgr::CanSave() const {
  return MyTools::getCurMSec() - mPreSaveMS > 4999;
}

void AppMgr::RefreshSaveMS() {
  mPreSaveMS = MyTools::getCurMSec();
}

void AppMgr::saveGame() {
  // The save manager asks askSave, which refuses data that did not load whole.
  if (mHaveTables) SaveDataMgr::Ins().DoSave();
}

// The flag must be down again however the save ends, so a scope object clears it in its
// destructor, even when saveGame throws. If it stayed up, later key saves would pass the throttle.
void AppMgr::saveGameNow() {
  struct Now {
    bool& mFlag;
    explicit Now(bool& flag) : mFlag(flag) { mFlag = true; }
    ~Now() { mFlag = false; }
  } now(mSaveNow);
  saveGame();
}

// Data that did not load whole is refused before the throttle is looked at, and such a refusal
// leaves mSavePending alone, since waiting would not mend it. Only a request that comes too early
// is remembered. For example, a key press 2 s after a save returns false here and is written by
// fixedUpdate about 3 s later.
bool AppMgr::askSave() {
  if (!maySaveGame()) {
    if (mHaveTables) {
      BaseDebug::printWarning(
          fmt::format("AppMgr: 游戏数据未完整读取，本次不存档，存档保持原样: {}",
                      fmt::join(mLoadFailures, "、")));
    }
    return false;
  }
  if (mSaveNow || CanSave()) return true;
  mSavePending = true;
  return false;
}

// The write covers a request still waiting, so that one is dropped; a pause save made while a key
// save is pending leads to one write, not two.
void AppMgr::onSaved() {
  RefreshSaveMS();
  mSavePending = false;
}

// Needs the script and the tables to have been read already, and starts from an empty list. With
// no tables at all, the folder is the single entry, as naming each missing file and page would add
// nothing.
void AppMgr::collectLoadFailures() {
  mLoadFailures.clear();
  if (!mHaveTables) {
    mLoadFailures.emplace_back(ConstPath::Excel::EXCEL_FOLDER);
    return;
  }
  for (const std::string& file : ExcelTools::mFailedExcels) {
    mLoadFailures.push_back(file + mExcelUDataFileSuffix);
  }
  std::vector<std::string_view> pages(kGamePages.begin(), kGamePages.end());
  // The goods pages are named by the script, not by kGamePages, so they are added to the check
  // when the setting exists as a string array.
  if (TxtTools::HasKey(kSaveGoodsPage, LuaKind::StrArray)) {
    for (const std::string& page : TxtTools::GetStrArray(kSaveGoodsPage)) pages.push_back(page);
  }
  for (const std::string_view file : kGameFiles) {
    if (!ExcelTools::mExcelFilePageDic.contains(file)) {
      mLoadFailures.push_back(std::string(file) + mExcelUDataFileSuffix);
    }
  }
  for (const std::string& page : ExcelTools::missingPages(pages)) {
    mLoadFailures.push_back("表页 " + page);
  }
  if (!TxtTools::ReadError().empty()) mLoadFailures.emplace_back("Config.lua");
  for (const std::string& key : TxtTools::missingKeys(ConfigLuaProperty::GameKeys)) {
    mLoadFailures.push_back("设置 " + key);
  }
  // A file that failed may also lack its pages: name each thing once.
  std::vector<std::string> unique;
  // Keeps the first of equal entries and their order. A file in kGameFiles that failed to read can
  // be added by the loop over mFailedExcels and again by the loop over kGameFiles, with the same
  // suffix both times. Strings are moved out of the old list, which is then replaced as a whole.
  for (std::string& failure : mLoadFailures) {
    if (std::find(unique.begin(), unique.end(), failure) == unique.end()) {
      unique.push_back(std::move(failure));
    }
  }
  mLoadFailures = std::move(unique);
  if (!mLoadFailures.empty()) {
    BaseDebug::printError(
        fmt::format("AppMgr: 游戏数据未完整读取，本次运行不写存档，存档与备份保持原样: {}",
                    fmt::join(mLoadFailures, "、")));
  }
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

// The preference is saved at once, so the choice does not depend on an orderly quit.
void AppMgr::KeyDownFullScreen() {
  mFullScreen = !mFullScreen;
  engine().renderer().setFullScreen(mFullScreen);
  engine::prefs().setInt(FullScreenPref, mFullScreen ? 1 : 0);
  engine::prefs().save();
}

// The roots are destroyed through the dictionary before it is cleared, because hidden roots are
// reachable only there. mHaveBegin goes back to false so that the next fixed step runs the
// first-step work again, and mPreSaveMS at 0 lets the next save through at once.
void AppMgr::restart() {
  for (auto& [name, root] : mGameRootDic)
    if (Game3DRoot* r = root.get()) r->node().destroy();
  mGameRootDic.clear();
  mGameRoot.reset();
  mDirector.reset();
  mGlobalObj.clear();
  mIsInit = true;
  mTimerMgr = std::make_unique<TimerMgr>();
  mLgMgr = std::make_unique<LgMgr>();
  mActorMgr = std::make_unique<ActorMgr>();
  mSavePending = false;
  mPreSaveMS = 0;
  mHaveBegin = false;
  // The pause is lifted through doResume, not by clearing the flag alone, so that BaseActorMgr is
  // told as well.
  if (mIsPause) doResume();
}

void AppMgr::init() {
  engine().setTargetFrameRate(-1);
  if (mGame) mGame->Start(mHaveTables);
}

// The key is the node's name at the time of the call; emplace does nothing if that name is already
// taken.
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

// The exception is tested after the recursion, which is why its children are still visited. Actors
// that already entered their first state are not started again, because changeToFirstState works
// once.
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

// Going from A to a new B without destroying hides A, registers and initialises B and returns
// false. Going back to A then hides B, initialises A again and returns true. A dictionary entry
// whose root has been destroyed counts as new.
bool AppMgr::ChangeGameRoot(Game3DRoot* source, bool destroyPreRoot) {
  Game3DRoot* current = mGameRoot.get();
  if (source == current) return false;
  if (current) {
    if (destroyPreRoot) {
      // The entry is erased first, while the node that supplies its name still exists.
      mGameRootDic.erase(current->node().name());
      current->setDestroy();
      // Disposal is asked for here because fixedUpdate does it only for mGameRoot, which is about
      // to point to the new root.
      current->judgeDestroy();
    } else {
      current->doHide();
    }
  }
  mGameRoot = source;
  // With no root to follow, the director is let go as well.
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

// Keys, the held-back save and the time-scale watch come before the pause test, so they work
// during the game's own pause; the managers after it do not run.
void AppMgr::fixedUpdate() {
  if (!mHaveBegin) {
    mHaveBegin = true;
    if (const BaseActor* director = mDirector.get())
      sceneActorChangeFirstState(node(), &director->node());
    mIsInit = false;
  }
  InputKeyboard();
  // A key save held back by the throttle, once the 5 s are up.
  if (mSavePending && CanSave()) {
    // Cleared before the request, because saveGame can lead back into askSave, which sets it again
    // if the throttle still refuses. Clearing it afterwards would lose that.
    mSavePending = false;
    saveGame();
  }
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
    saveGameNow();
  }
  BaseDebug::printWarning("程序暂停");
}

// The save comes before engine().quit() and ignores the throttle, as there will be no later step
// to write a held-back request.
void AppMgr::onApplicationQuit() {
  BaseDebug::printWarning("程序强制退出 存档前");
  saveGameNow();
  BaseDebug::printWarning("程序强制退出 存档后");
  engine().quit();
}

}  // namespace tl
