// GlobalData: the player's whole game state — heroes, worlds, saved goods, achievements, the
// global custom parameters (gold among them), settings and counters — and the root object of the
// save file. Built on first access from the tables and the save.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CallBack.h"
#include "app/DayJudge.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "rules/ValueTypes.h"
#include "save/SaveFields.h"
#include "tables/CustomParam.h"

namespace tl {

class AchievementManager;
class GoodsPrice;
class GoodsSystem;

class GlobalData {
 public:
  // The well-known global parameter of the gold balance.
  static constexpr int32_t GoldID = 1000000;

  // The instance; the first access constructs it and runs Init.
  static GlobalData& Ins();
  // Forgets the instance (tests, and a full data reset); the next Ins() builds a new one.
  static void Release();

  GlobalData();
  ~GlobalData();
  GlobalData(const GlobalData&) = delete;
  GlobalData& operator=(const GlobalData&) = delete;

  // Stores, definitions, gift codes, the save, re-linking, achievements, the daily rescue reset.
  void Init();
  // Re-links the loaded state to the tables: worlds, day judge, saved integers, goods, heroes,
  // gift codes.
  void InitAfterLoad();

  // ---- custom parameters ----
  // Live values; an unknown id raises MissingKeyError.
  int32_t GetExParamI(int32_t id);
  float GetExParamF(int32_t id);
  // Applies the set type; an unchanged value does nothing more. Otherwise the connected
  // parameter gets the same change, the stores the new value, the broadcasts are sent, and for
  // gold an Add or Dec counts into mCoinCount or mUseCoinCount.
  void SetExParamI(int32_t id, int32_t value, SetValueTypeEnum setType);
  void SetExParamF(int32_t id, float value, SetValueTypeEnum setType);
  // The integer value if the id has an integer slot, else its float value; -1 with a warning.
  float GetProperty(int32_t id);
  // The saved gold balance.
  int32_t GetGold();

  const CustomParam* GetGlobalCustomParam(int32_t id) const;
  const CustomParam* GetHeroCustomParam(int32_t id) const;
  // The global definition, else the hero one; nullptr for neither.
  const CustomParam* GetCustomParam(int32_t id) const;
  const std::map<int32_t, CustomParam>& GetHeroCustomParamDic() const {
    return mHeroCustomParamDic;
  }
  // The broadcasts of a global (hero) parameter with the new value; an id without a global
  // (hero) definition raises MissingKeyError.
  void BroadcastWhenGlobalCustomParamChange(int32_t paramID, int32_t value);
  void BroadcastWhenGlobalCustomParamChange(int32_t paramID, float value);
  void BroadcastWhenHeroCustomParamChange(int32_t paramID, int32_t value);
  void BroadcastWhenHeroCustomParamChange(int32_t paramID, float value);
  // Every broadcast of the definition with that argument list, each at once or after its delay.
  static void DoBroadcasts(const CustomParam& customParam, const BoxList& param);
  // Applies (setType, value) to the parameter connected to custom parameter id, if it has one: a
  // global one through the global store, a hero one on hero (the current hero when none). A
  // change that comes back to a parameter still handing it on is logged and goes no further.
  static void JudgeSetConnectParam(int32_t id, int32_t value, SetValueTypeEnum setType,
                                   HeroData* hero = nullptr);
  static void JudgeSetConnectParamF(int32_t id, float value, SetValueTypeEnum setType,
                                    HeroData* hero = nullptr);
  // While it lives, changes start connection chains of their own: the broadcasts of a changed
  // parameter run under one, so a listener that changes a parameter again is not taken for a
  // ring of connections. A ring (a parameter whose connections lead back to it) is logged with
  // its ids and handed on no further.
  class ConnectChainBreak {
   public:
    ConnectChainBreak();
    ~ConnectChainBreak();
    ConnectChainBreak(const ConnectChainBreak&) = delete;
    ConnectChainBreak& operator=(const ConnectChainBreak&) = delete;

   private:
    std::vector<int32_t> mOuter;
  };

  // ---- heroes and worlds ----
  // A negative id: the current hero (may be nullptr); otherwise that hero, or nullptr reported.
  HeroData* GetHero(int32_t id);
  HeroData* GetCurHero() const { return mCurHero; }
  void SetCurHero(int32_t id);
  WorldData* GetCurWorld() const { return mCurWorld; }
  void SetCurWorld(int32_t id);
  std::map<int32_t, HeroData>& GetHeroDic() { return mSaveHeroDic; }
  std::map<int32_t, WorldData>& GetTotalWorlds() { return mWorldDic; }

  // ---- gift codes ----
  // The id of the gift code with that text (the last in page order), or -1.
  int32_t CheackPackgeStr(std::string_view str) const;
  // The reward (GoodsPrice) id of the gift code, or -1.
  int32_t GetPacgeStrPric(int32_t id) const;
  bool CheeckHaveStr(int32_t id) const;
  void AddPackgeStr(int32_t id);
  // What redeeming a gift code came to: no code has that text, the code was redeemed before, or
  // it is redeemed now (with its reward, none when it names none).
  struct PackgeStrRedeem {
    enum class Result { Done, Unknown, Used };
    Result mResult = Result::Unknown;
    const GoodsPrice* mPrice = nullptr;
  };
  // Redeems the gift code with that text (CheackPackgeStr): recorded as redeemed first, then its
  // reward applied, so a reward that fails half way leaves it redeemed, not open to be taken
  // again.
  PackgeStrRedeem RedeemPackgeStr(std::string_view str);

  // ---- subsystems ----
  // Creates the goods system when missing and runs its init.
  void InitGoodsSys();
  GoodsSystem& GetGoodsSys();
  AchievementManager& GetAchMgr();

  // Clears the rescue count when today's local calendar date is later than that of
  // mTimeRecall; a recorded date later than today (clock set back) keeps it.
  void JudgeTimeRecall(int64_t nowTicks);

  // ---- saved fields (in the save file's order) ----
  std::vector<int32_t> GettingPackStr;
  std::unique_ptr<AchievementManager> mAchMgr;
  std::unique_ptr<GoodsSystem> mGoodsSys;
  std::unique_ptr<DayJudge> mDayJudge;
  int32_t mDanPrice = 5;
  bool mShake = true;
  bool mSoundEff = true;
  bool mSoundMusic = true;
  std::map<int32_t, HeroData> mSaveHeroDic;
  std::map<int32_t, WorldData> mWorldDic;
  std::map<int32_t, int32_t> mSaveExParamIntDic;
  int64_t mTimeRecall = 0;  // local ticks of the first rescue of the current day
  int32_t mTimeRecallNum = 0;
  bool Agreet = false;
  int16_t mNpcUnLockNum = 0;
  int16_t mNpcUPNum = 0;
  int16_t mNpcUesGoods = 0;
  int32_t mCoinCount = 0;
  int32_t mUseCoinCount = 0;
  int32_t mGemLevel = 0;
  bool FITL = false;
  bool FITCW = false;
  bool FITSA = false;
  bool FITSP = false;
  bool FITG = false;
  bool FITE = false;
  // The name the player chose for their own row of the leaderboard; empty until one is chosen.
  // Saves of earlier builds do not hold it and load with it empty.
  std::string mName;

  // ---- not saved ----
  int32_t misLoding = -1;
  int32_t mycoin = 0;  // gold at the start of the current run

  static const SaveFieldTable<GlobalData>& saveFields();

 private:
  void InitExParamStores();
  void InitCustomParamDics();
  void InitPackgeStrs();
  void InitSaveExParamInt();
  void InitWorlds();
  void InitHeroes();
  void CountGold(int32_t value, SetValueTypeEnum setType);

  HeroData* mCurHero = nullptr;
  WorldData* mCurWorld = nullptr;
  std::map<int32_t, int32_t> mTotalExParamIntDic;
  std::map<int32_t, float> mTotalExParamFloatDic;
  std::map<int32_t, CustomParam> mGlobalCustomParamDic;
  std::map<int32_t, CustomParam> mHeroCustomParamDic;
  std::map<int32_t, int32_t> mPirecIdDic;
  std::map<int32_t, std::string> mPacegeStrNameDic;
};

}  // namespace tl
