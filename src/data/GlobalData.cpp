/*
 * Builds, loads and serves the account's game data: custom parameters, heroes, worlds, gift codes,
 * goods and achievements. The first call of Ins creates the object and runs Init, which fills the
 * parameter stores and definitions from the tables, loads the save over the object and then
 * reconciles what was loaded with the tables. After that, a parameter change runs from SetExParamI
 * or SetExParamF to the connected parameter, then into the store, and last to the broadcasts its
 * definition lists. Integer parameters live in two stores, a live one for reading and a saved one
 * that is kept in step with it. The current hero and world are pointers into the saved maps.
 */
#include "data/GlobalData.h"

#include <algorithm>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/AchievementManager.h"
#include "data/GoodsPrice.h"
#include "data/GoodsSystem.h"
#include "engine/Clock.h"
#include "rules/ValueTools.h"
#include "save/SaveDataMgr.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"
#include "util/BaseDebug.h"
#include "util/Errors.h"
#include "util/MyTools.h"

namespace tl {

namespace {

constexpr std::string_view kGlobalParamPage = ExcelPageName::GlobalCustomParam;
constexpr std::string_view kHeroParamPage = ExcelPageName::HeroCustomParam;
constexpr std::string_view kGiftCodePage = ExcelPageName::Exch;
constexpr std::string_view kWorldPage = ExcelPageName::WorldData;
constexpr std::string_view kHeroPage = ExcelPageName::HeroParam;

// Owns the one instance. After Release, the next Ins builds a new object and loads again, so
// references taken earlier must not be kept across it.
std::unique_ptr<GlobalData> gIns;

// Of several rows with the same id the first one counts; a missing page gives an empty map.
std::map<int32_t, CustomParam> paramsOfPage(std::string_view pageName) {
  std::map<int32_t, CustomParam> params;
  if (const ExcelTools::Page* page = ExcelTools::getPageData(pageName)) {
    for (const UniversData& row : *page) params.try_emplace(row.getID(), row);
  }
  return params;
}

const CustomParam* find(const std::map<int32_t, CustomParam>& params, int32_t id) {
  const auto it = params.find(id);
  return it == params.end() ? nullptr : &it->second;
}

// Keeps the saved objects whose id still has a row of the page (re-linked by relink), and adds
// one made from each row whose id is new.
template <class T, class Relink>
void reconcileWithPage(std::map<int32_t, T>& saved, std::string_view pageName, Relink relink) {
  // Example: with saved ids 1 and 2 and rows 2 and 3, object 1 is dropped, 2 keeps its saved state
  // and is re-linked, and 3 is made from its row.
  const ExcelTools::Page* page = ExcelTools::getPageData(pageName);
  std::map<int32_t, const UniversData*> rows;
  if (page) {
    for (const UniversData& row : *page) rows.try_emplace(row.getID(), &row);
  }
  std::erase_if(saved, [&](const auto& entry) { return !rows.contains(entry.first); });
  for (auto& [id, object] : saved) {
    // The id comes from the map key and is set before relink, which can then rely on it.
    object.mID = id;
    relink(object);
  }
  for (const auto& [id, row] : rows) {
    if (!saved.contains(id)) saved.emplace(id, T(*row));
  }
}

}  // namespace

GlobalData& GlobalData::Ins() {
  if (!gIns) {
    // Set before Init: the objects built during it reach the game data through Ins().
    gIns = std::make_unique<GlobalData>();
    try {
      gIns->Init();
    } catch (...) {
      // Without this reset the next call would find the half-built object and return it as if it
      // were ready.
      gIns.reset();
      throw;
    }
  }
  return *gIns;
}

void GlobalData::Release() {
  gIns.reset();
}

// The object registers as save root on construction, because Init loads through SaveDataMgr and
// the root has to be known by then.
GlobalData::GlobalData() {
  SaveDataMgr::Ins().AddToNowClass<GlobalData>();
  SaveDataMgr::Ins().SetRoot(*this);
}

GlobalData::~GlobalData() {
  SaveDataMgr::Ins().ClearRoot(this);
}

// ---- start-up --------------------------------------------------------------------------------

void GlobalData::Init() {
  // The order matters. The stores and definitions must exist before InitAfterLoad, which copies
  // saved values into the first and drops saved ids missing from the second. The achievement
  // manager is made here only if the load brought none, and the recall check needs the loaded date
  // and count.
  InitExParamStores();
  InitCustomParamDics();
  InitPackgeStrs();
  SaveDataMgr::Ins().DoLoad();
  InitAfterLoad();
  if (!mAchMgr) mAchMgr = std::make_unique<AchievementManager>();
  mAchMgr->Init();
  JudgeTimeRecall(MyTools::getCurWSec());
}

// Each integer or float parameter of the tables starts at 0. These entries also decide which ids
// the getters accept, since GetExParamI and GetExParamF throw for an id that is not in their
// store.
void GlobalData::InitExParamStores() {
  mTotalExParamIntDic.clear();
  mTotalExParamFloatDic.clear();
  for (const auto& [id, param] : ExcelTools::mExcelParamDic) {
    if (param.mType == kIntParamType) mTotalExParamIntDic.emplace(id, 0);
    if (param.mType == kFloatParamType) mTotalExParamFloatDic.emplace(id, 0.f);
  }
}

void GlobalData::InitCustomParamDics() {
  mGlobalCustomParamDic = paramsOfPage(kGlobalParamPage);
  mHeroCustomParamDic = paramsOfPage(kHeroParamPage);
}

// Splits each gift code row into two lookups by row id: the code's text, and the id of the price
// it grants.
void GlobalData::InitPackgeStrs() {
  mPirecIdDic.clear();
  mPacegeStrNameDic.clear();
  const ExcelTools::Page* page = ExcelTools::getPageData(kGiftCodePage, true);
  if (!page) return;
  for (const UniversData& row : *page) {
    const int32_t id = row.getID();
    mPacegeStrNameDic.try_emplace(id, row.getString("name"));
    mPirecIdDic.try_emplace(id, row.GetInt("price"));
  }
}

void GlobalData::InitAfterLoad() {
  InitWorlds();
  if (!mDayJudge) mDayJudge = std::make_unique<DayJudge>();
  InitSaveExParamInt();
  InitGoodsSys();
  InitHeroes();
  // The redeemed gift codes need no re-linking: an empty list is a list.
}

void GlobalData::InitWorlds() {
  reconcileWithPage(mWorldDic, kWorldPage, [](WorldData& world) { world.InitAfterLoad(); });
}

void GlobalData::InitHeroes() {
  reconcileWithPage(mSaveHeroDic, kHeroPage, [](HeroData& hero) { hero.InitAfterLoad(); });
}

// Example: saved {5: 40, 9: 1} with definitions 5 and 7, both marked to be saved. Id 9 is erased,
// the live value of 5 becomes 40, and 7 enters the saved store with 0, the value its live entry
// started with.
void GlobalData::InitSaveExParamInt() {
  std::erase_if(mSaveExParamIntDic,
                [&](const auto& entry) { return !mGlobalCustomParamDic.contains(entry.first); });
  for (const auto& [id, value] : mSaveExParamIntDic) mTotalExParamIntDic[id] = value;
  for (const auto& [id, param] : mGlobalCustomParamDic) {
    // try_emplace leaves a loaded value alone. The entry has to exist, because SetExParamI updates
    // the saved store only for ids already in it.
    if (param.mSave) mSaveExParamIntDic.try_emplace(id, 0);
  }
}

// Clears the recall count once the local calendar day is later than the recorded one. The time of
// day plays no part: recorded at 23:59 and checked at 00:01 is a new day, while 00:01 and 23:59 of
// one date are the same day.
void GlobalData::JudgeTimeRecall(int64_t nowTicks) {
  if (mTimeRecallNum < 1) return;
  const engine::LocalDateTime today = engine::localDateFromTicks(nowTicks);
  const engine::LocalDateTime recorded = engine::localDateFromTicks(mTimeRecall);
  const auto date = [](const engine::LocalDateTime& d) {
    return std::tuple(d.mYear, d.mMonth, d.mDay);
  };
  // A recorded date after today means the clock was set back: the count stays.
  if (date(today) > date(recorded)) mTimeRecallNum = 0;
}

// ---- custom parameters -----------------------------------------------------------------------

int32_t GlobalData::GetExParamI(int32_t id) {
  const auto it = mTotalExParamIntDic.find(id);
  if (it == mTotalExParamIntDic.end()) {
    throw MissingKeyError(fmt::format("GlobalData.GetExParamI 无对应属性! id:{}", id));
  }
  return it->second;
}

float GlobalData::GetExParamF(int32_t id) {
  const auto it = mTotalExParamFloatDic.find(id);
  if (it == mTotalExParamFloatDic.end()) {
    throw MissingKeyError(fmt::format("GlobalData.GetExParamF 无对应属性! id:{}", id));
  }
  return it->second;
}

// Example: at 100, Add 20 gives 120. The connected parameter receives the same Add 20, not the
// result 120; then both stores take 120 and the broadcast carries 120. A call that leaves the
// value as it is ends early, with no hand-on, broadcast or gold count.
void GlobalData::SetExParamI(int32_t id, int32_t value, SetValueTypeEnum setType) {
  const int32_t old = GetExParamI(id);
  const int32_t now = ValueTools::Compute(setType, old, value);
  if (now == old) return;
  GlobalData::JudgeSetConnectParam(id, value, setType);
  mTotalExParamIntDic[id] = now;
  if (const auto saved = mSaveExParamIntDic.find(id); saved != mSaveExParamIntDic.end()) {
    saved->second = now;
  }
  {
    // Listeners may set parameters themselves. This guard puts the ids now handing on aside for
    // the length of the broadcast, so that such a change starts a chain of its own and is not
    // refused as a ring; the end of the block brings them back.
    const ConnectChainBreak fresh;
    BroadcastWhenGlobalCustomParamChange(id, now);
  }
  if (id == GoldID) CountGold(value, setType);
}

// Keeps running totals of gold gained and gold spent, apart from the balance: Add 50 and then Dec
// 20 leave 50 gained and 20 spent. The other ways of setting change neither total. The amount
// passed in is counted, and each total is updated before its broadcast, so listeners read the new
// number.
void GlobalData::CountGold(int32_t value, SetValueTypeEnum setType) {
  if (setType == SetValueTypeEnum::Add) {
    mCoinCount += value;
    Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::CoinCountEvent);
  } else if (setType == SetValueTypeEnum::Dec) {
    mUseCoinCount += value;
    Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::UseCoinCountEvent);
  }
}

// Follows the same order as SetExParamI, but a change too small for floatEquals is dropped and the
// old value stays. There is no saved store for floats, so only the live value is written.
void GlobalData::SetExParamF(int32_t id, float value, SetValueTypeEnum setType) {
  const float old = GetExParamF(id);
  const float now = ValueTools::Compute(setType, old, value);
  if (MyTools::floatEquals(now, old)) return;
  GlobalData::JudgeSetConnectParamF(id, value, setType);
  mTotalExParamFloatDic[id] = now;
  const ConnectChainBreak fresh;
  BroadcastWhenGlobalCustomParamChange(id, now);
}

// For callers that do not know the parameter's type: integers are searched first, then floats. An
// unknown id gives -1 and a warning, where the typed getters throw.
float GlobalData::GetProperty(int32_t id) {
  if (const auto it = mTotalExParamIntDic.find(id); it != mTotalExParamIntDic.end()) {
    return float(it->second);
  }
  if (const auto it = mTotalExParamFloatDic.find(id); it != mTotalExParamFloatDic.end()) {
    return it->second;
  }
  BaseDebug::printWarning(fmt::format("GlobalData.GetProperty 无对应id属性！{}", id));
  return -1;
}

// Reads the saved store, while GetExParamI reads the live one. It throws when gold has no saved
// entry, which InitSaveExParamInt adds if the definition is marked to be saved.
int32_t GlobalData::GetGold() {
  const auto it = mSaveExParamIntDic.find(GoldID);
  if (it == mSaveExParamIntDic.end()) {
    throw MissingKeyError(fmt::format("GlobalData.GetGold 无存档金币! id:{}", GoldID));
  }
  return it->second;
}

const CustomParam* GlobalData::GetGlobalCustomParam(int32_t id) const {
  return find(mGlobalCustomParamDic, id);
}

const CustomParam* GlobalData::GetHeroCustomParam(int32_t id) const {
  return find(mHeroCustomParamDic, id);
}

// An id present on both pages resolves to the global definition, the same precedence that handing
// on to a connected parameter uses.
const CustomParam* GlobalData::GetCustomParam(int32_t id) const {
  const CustomParam* global = GetGlobalCustomParam(id);
  return global ? global : GetHeroCustomParam(id);
}

namespace {

// Throws where the plain lookup gives nullptr, so DoBroadcasts can take its definition by
// reference.
const CustomParam& globalParamToBroadcast(const GlobalData& global, int32_t id) {
  const CustomParam* param = global.GetGlobalCustomParam(id);
  if (!param) {
    throw MissingKeyError(
        fmt::format("GlobalData.BroadcastWhenGlobalCustomParamChange 未找到全局属性! id:{}", id));
  }
  return *param;
}

const CustomParam& heroParamToBroadcast(const GlobalData& global, int32_t id) {
  const CustomParam* param = global.GetHeroCustomParam(id);
  if (!param) {
    throw MissingKeyError(
        fmt::format("GlobalData.BroadcastWhenHeroCustomParamChange 未找到英雄属性! id:{}", id));
  }
  return *param;
}

}  // namespace

// The overloads differ in the type of the single value they box, so a listener receives an int for
// integer parameters and a float for float ones.
void GlobalData::BroadcastWhenGlobalCustomParamChange(int32_t paramID, int32_t value) {
  DoBroadcasts(globalParamToBroadcast(*this, paramID), {value});
}

void GlobalData::BroadcastWhenGlobalCustomParamChange(int32_t paramID, float value) {
  DoBroadcasts(globalParamToBroadcast(*this, paramID), {value});
}

void GlobalData::BroadcastWhenHeroCustomParamChange(int32_t paramID, int32_t value) {
  DoBroadcasts(heroParamToBroadcast(*this, paramID), {value});
}

void GlobalData::BroadcastWhenHeroCustomParamChange(int32_t paramID, float value) {
  DoBroadcasts(heroParamToBroadcast(*this, paramID), {value});
}

// Ids and delays are matched by index, and the delay list may be shorter. With ids {10, 11, 12}
// and delays {-1, 5}, 10 and 12 go at once and 11 goes later with delay 5. A delay of 0 still
// takes the delayed path.
void GlobalData::DoBroadcasts(const CustomParam& customParam, const BoxList& param) {
  BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
  const std::vector<int32_t>& ids = customParam.mBroadcastIDList;
  const std::vector<int32_t>& delays = customParam.mBroadcastDelays;
  for (size_t i = 0; i < ids.size(); ++i) {
    const auto type = static_cast<BroadcastEnum>(ids[i]);
    // A broadcast without a delay of its own, or with a negative one, goes at once.
    if (i < delays.size() && delays[i] >= 0) {
      bus.DoBroadcastLater(type, delays[i], param);
    } else {
      bus.doBroadcast(type, param);
    }
  }
}

// ---- heroes and worlds -----------------------------------------------------------------------

HeroData* GlobalData::GetHero(int32_t id) {
  // A negative id means the current hero, which may be none, so callers have to check for nullptr
  // even then.
  if (id < 0) return mCurHero;
  const auto it = mSaveHeroDic.find(id);
  if (it == mSaveHeroDic.end()) {
    BaseDebug::printError(fmt::format("GlobalData.GetHero 无对应英雄! id:{}", id));
    return nullptr;
  }
  return &it->second;
}

// A negative id keeps the current hero, and an unknown one clears it. The pointer refers to an
// entry of mSaveHeroDic and stays valid until that entry is erased, since a map does not move its
// elements.
void GlobalData::SetCurHero(int32_t id) {
  mCurHero = GetHero(id);
}

// Unlike SetCurHero, a negative id has no special meaning here: without such a world, the current
// one is cleared.
void GlobalData::SetCurWorld(int32_t id) {
  const auto it = mWorldDic.find(id);
  if (it == mWorldDic.end()) {
    BaseDebug::printError(fmt::format("GlobalData.SetCurWorld 无对应世界! id:{}", id));
    mCurWorld = nullptr;
    return;
  }
  mCurWorld = &it->second;
}

// ---- gift codes ------------------------------------------------------------------------------

int32_t GlobalData::CheackPackgeStr(std::string_view str) const {
  // The search does not stop at the first match, so if two rows carry the same text the later one
  // wins. -1 means that no row has it.
  int32_t found = -1;
  if (const ExcelTools::Page* page = ExcelTools::getPageData(kGiftCodePage, true)) {
    for (const UniversData& row : *page) {
      const int32_t id = row.getID();
      const auto text = mPacegeStrNameDic.find(id);
      if (text != mPacegeStrNameDic.end() && text->second == str) found = id;
    }
  }
  return found;
}

int32_t GlobalData::GetPacgeStrPric(int32_t id) const {
  const auto it = mPirecIdDic.find(id);
  return it == mPirecIdDic.end() ? -1 : it->second;
}

// Codes are remembered by row id, not by text, so changing the text of a row does not make it
// redeemable again.
bool GlobalData::CheeckHaveStr(int32_t id) const {
  return std::find(GettingPackStr.begin(), GettingPackStr.end(), id) != GettingPackStr.end();
}

void GlobalData::AddPackgeStr(int32_t id) {
  if (!CheeckHaveStr(id)) GettingPackStr.push_back(id);
}

// Looks the text up, refuses an id already redeemed, records it and then grants its price. An
// unknown text returns the result object as it was constructed.
GlobalData::PackgeStrRedeem GlobalData::RedeemPackgeStr(std::string_view str) {
  PackgeStrRedeem redeem;
  const int32_t id = CheackPackgeStr(str);
  if (id == -1) return redeem;
  if (CheeckHaveStr(id)) {
    redeem.mResult = PackgeStrRedeem::Result::Used;
    return redeem;
  }
  // Recorded before DoPrice, so that anything the reward sets off already finds the code used.
  AddPackgeStr(id);
  redeem.mResult = PackgeStrRedeem::Result::Done;
  const int32_t priceID = GetPacgeStrPric(id);
  // A code without a valid price id still counts as redeemed; it has no price to apply or to hand
  // back to the caller.
  redeem.mPrice = priceID < 0 ? nullptr : GetGoodsSys().getGoodsPriceByID(priceID);
  if (redeem.mPrice) redeem.mPrice->DoPrice();
  return redeem;
}

// ---- subsystems ------------------------------------------------------------------------------

void GlobalData::InitGoodsSys() {
  // A loaded goods system is kept and a new one made only if there is none; init runs in both
  // cases.
  if (!mGoodsSys) mGoodsSys = std::make_unique<GoodsSystem>();
  mGoodsSys->init();
}

// Creates the system on demand for callers that come before InitAfterLoad has reached
// InitGoodsSys.
GoodsSystem& GlobalData::GetGoodsSys() {
  if (!mGoodsSys) InitGoodsSys();
  return *mGoodsSys;
}

AchievementManager& GlobalData::GetAchMgr() {
  if (!mAchMgr) {
    // The pointer is set before Init runs, so a call that comes back here during Init gets the
    // same manager and does not build a second one.
    mAchMgr = std::make_unique<AchievementManager>();
    mAchMgr->Init();
  }
  return *mAchMgr;
}

// ---- saved fields ----------------------------------------------------------------------------

const SaveFieldTable<GlobalData>& GlobalData::saveFields() {
  using G = GlobalData;
  // The strings identify the fields in the save, so renaming one cuts it off from existing saves.
  // The live parameter stores, the definitions, the gift code lookups and the current hero and
  // world are left out: they are rebuilt from the tables or chosen again after loading.
  static const SaveFieldTable<G> table("GlobalData",
                                       {field("GettingPackStr", &G::GettingPackStr),
                                        field("mAchMgr", &G::mAchMgr),
                                        field("mGoodsSys", &G::mGoodsSys),
                                        field("mDayJudge", &G::mDayJudge),
                                        field("mDanPrice", &G::mDanPrice),
                                        field("mShake", &G::mShake),
                                        field("mSoundEff", &G::mSoundEff),
                                        field("mSoundMusic", &G::mSoundMusic),
                                        field("mSaveHeroDic", &G::mSaveHeroDic),
                                        field("mWorldDic", &G::mWorldDic),
                                        field("mSaveExParamIntDic", &G::mSaveExParamIntDic),
                                        field("mTimeRecall", &G::mTimeRecall),
                                        field("mTimeRecallNum", &G::mTimeRecallNum),
                                        field("Agreet", &G::Agreet),
                                        field("mNpcUnLockNum", &G::mNpcUnLockNum),
                                        field("mNpcUPNum", &G::mNpcUPNum),
                                        field("mNpcUesGoods", &G::mNpcUesGoods),
                                        field("mCoinCount", &G::mCoinCount),
                                        field("mUseCoinCount", &G::mUseCoinCount),
                                        field("mGemLevel", &G::mGemLevel),
                                        field("FITL", &G::FITL),
                                        field("FITCW", &G::FITCW),
                                        field("FITSA", &G::FITSA),
                                        field("FITSP", &G::FITSP),
                                        field("FITG", &G::FITG),
                                        field("FITE", &G::FITE),
                                        field("mName", &G::mName)});
  return table;
}

}  // namespace tl
