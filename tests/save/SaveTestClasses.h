// Test classes shaped like the game's saved classes (same save names, fields, order and codes),
// a class holding every code, and sample values of them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector3.h"
#include "save/SaveFields.h"

namespace tl::savetest {

template <class T>
bool sameObject(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
  return a && b ? *a == *b : a == b;
}

// ---- shaped like the game's saved classes -----------------------------------------------------

struct AchievementData {
  int16_t mID = 0;
  int32_t mCurNum = 0;
  bool mIsEnd = false;
  friend bool operator==(const AchievementData&, const AchievementData&) = default;

  static const SaveFieldTable<AchievementData>& saveFields() {
    static const SaveFieldTable<AchievementData> table(
        "AchievementData",
        {field("mID", &AchievementData::mID), field("mCurNum", &AchievementData::mCurNum),
         field("mIsEnd", &AchievementData::mIsEnd)});
    return table;
  }
};

struct AchievementManager {
  std::optional<std::vector<AchievementData>> mAchievementDatas;
  friend bool operator==(const AchievementManager&, const AchievementManager&) = default;

  static const SaveFieldTable<AchievementManager>& saveFields() {
    static const SaveFieldTable<AchievementManager> table(
        "AchievementManager", {field("mAchievementDatas", &AchievementManager::mAchievementDatas)});
    return table;
  }
};

struct Goods {
  int32_t mID = 0;
  int8_t mADNum = 0;
  int8_t mRestUseNum = -1;
  int8_t mRestRoundNum = -1;
  int8_t mLevel = 1;
  int8_t mNum = 0;
  bool CanBuy = true;
  friend bool operator==(const Goods&, const Goods&) = default;

  static const SaveFieldTable<Goods>& saveFields() {
    static const SaveFieldTable<Goods> table(
        "Goods", {field("mID", &Goods::mID), field("mADNum", &Goods::mADNum),
                  field("mRestUseNum", &Goods::mRestUseNum),
                  field("mRestRoundNum", &Goods::mRestRoundNum), field("mLevel", &Goods::mLevel),
                  field("mNum", &Goods::mNum), field("CanBuy", &Goods::CanBuy)});
    return table;
  }
};

struct GoodsSystem {
  std::vector<Goods> mGoodsList;
  friend bool operator==(const GoodsSystem&, const GoodsSystem&) = default;

  static const SaveFieldTable<GoodsSystem>& saveFields() {
    static const SaveFieldTable<GoodsSystem> table("GoodsSystem",
                                                   {field("mGoodsList", &GoodsSystem::mGoodsList)});
    return table;
  }
};

struct DayJudge {
  int64_t mLastPriceTime = 0;
  int64_t mLastDanTime = 0;
  friend bool operator==(const DayJudge&, const DayJudge&) = default;

  static const SaveFieldTable<DayJudge>& saveFields() {
    static const SaveFieldTable<DayJudge> table("DayJudge",
                                                {field("mLastPriceTime", &DayJudge::mLastPriceTime),
                                                 field("mLastDanTime", &DayJudge::mLastDanTime)});
    return table;
  }
};

struct HeroData {
  int32_t mID = 0;
  bool mUnLock = false;
  int8_t mADNum = 0;
  std::optional<std::map<int32_t, bool>> mDNAGoodsList;
  std::optional<std::map<int32_t, int32_t>> mSaveParamIDic;
  std::optional<std::map<int32_t, float>> mSaveParamFDic;
  friend bool operator==(const HeroData&, const HeroData&) = default;

  static const SaveFieldTable<HeroData>& saveFields() {
    static const SaveFieldTable<HeroData> table(
        "HeroData",
        {field("mID", &HeroData::mID), field("mUnLock", &HeroData::mUnLock),
         field("mADNum", &HeroData::mADNum), field("mDNAGoodsList", &HeroData::mDNAGoodsList),
         field("mSaveParamIDic", &HeroData::mSaveParamIDic),
         field("mSaveParamFDic", &HeroData::mSaveParamFDic)});
    return table;
  }
};

struct WorldData {
  int32_t mID = 0;
  int8_t mLoopCount = 0;
  int8_t mWorldState = 0;
  friend bool operator==(const WorldData&, const WorldData&) = default;

  static const SaveFieldTable<WorldData>& saveFields() {
    static const SaveFieldTable<WorldData> table(
        "WorldData", {field("mID", &WorldData::mID), field("mLoopCount", &WorldData::mLoopCount),
                      field("mWorldState", &WorldData::mWorldState)});
    return table;
  }
};

// The root. Its nested objects take the three forms a class member can have.
struct GlobalData {
  std::optional<std::vector<int32_t>> GettingPackStr;
  std::unique_ptr<AchievementManager> mAchMgr;
  std::optional<GoodsSystem> mGoodsSys;
  DayJudge mDayJudge;
  int32_t mDanPrice = 100;
  bool mShake = true;
  bool mSoundEff = true;
  bool mSoundMusic = true;
  std::optional<std::map<int32_t, HeroData>> mSaveHeroDic;
  std::optional<std::map<int32_t, WorldData>> mWorldDic;
  std::optional<std::map<int32_t, int32_t>> mSaveExParamIntDic;
  int64_t mTimeRecall = 0;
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
  std::string mName;

  friend bool operator==(const GlobalData& a, const GlobalData& b) {
    return a.GettingPackStr == b.GettingPackStr && sameObject(a.mAchMgr, b.mAchMgr) &&
           a.mGoodsSys == b.mGoodsSys && a.mDayJudge == b.mDayJudge && a.mDanPrice == b.mDanPrice &&
           a.mShake == b.mShake && a.mSoundEff == b.mSoundEff && a.mSoundMusic == b.mSoundMusic &&
           a.mSaveHeroDic == b.mSaveHeroDic && a.mWorldDic == b.mWorldDic &&
           a.mSaveExParamIntDic == b.mSaveExParamIntDic && a.mTimeRecall == b.mTimeRecall &&
           a.mTimeRecallNum == b.mTimeRecallNum && a.Agreet == b.Agreet &&
           a.mNpcUnLockNum == b.mNpcUnLockNum && a.mNpcUPNum == b.mNpcUPNum &&
           a.mNpcUesGoods == b.mNpcUesGoods && a.mCoinCount == b.mCoinCount &&
           a.mUseCoinCount == b.mUseCoinCount && a.mGemLevel == b.mGemLevel && a.FITL == b.FITL &&
           a.FITCW == b.FITCW && a.FITSA == b.FITSA && a.FITSP == b.FITSP && a.FITG == b.FITG &&
           a.FITE == b.FITE && a.mName == b.mName;
  }

  static const SaveFieldTable<GlobalData>& saveFields() {
    using G = GlobalData;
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
};

// A player some way into the game.
inline GlobalData sampleGlobal() {
  GlobalData g;
  g.GettingPackStr = std::vector<int32_t>{3, -1, 70000};
  g.mAchMgr = std::make_unique<AchievementManager>();
  g.mAchMgr->mAchievementDatas = std::vector<AchievementData>{{1, 40, false}, {-2, 7, true}};
  g.mGoodsSys = GoodsSystem{{{101, 0, -1, 3, 2, 5, true}, {102, 2, 1, -1, 1, -128, false}}};
  g.mDayJudge = {638000000000000000, 638000000000000001};
  g.mDanPrice = 240;
  g.mShake = false;
  g.mSaveHeroDic = std::map<int32_t, HeroData>{
      {1001,
       {1001, true, 3, std::map<int32_t, bool>{{7, true}, {8, false}},
        std::map<int32_t, int32_t>{{1000, 12}, {1014, -3}},
        std::map<int32_t, float>{{1011, 0.5f}}}},
      {1002, {1002, false, 0, std::nullopt, std::nullopt, std::nullopt}}};
  g.mWorldDic = std::map<int32_t, WorldData>{{1, {1, 4, 2}}, {2, {2, 0, -1}}};
  g.mSaveExParamIntDic = std::map<int32_t, int32_t>{{1000000, 5000}, {1000003, 2}};
  g.mTimeRecall = 638400000000000000;
  g.mTimeRecallNum = 2;
  g.Agreet = true;
  g.mNpcUnLockNum = 3;
  g.mNpcUPNum = -4;
  g.mNpcUesGoods = 300;
  g.mCoinCount = 123456;
  g.mUseCoinCount = 6543;
  g.mGemLevel = 2;
  g.FITL = g.FITSA = g.FITE = true;
  g.mName = "雾港来客";
  return g;
}

// ---- every code ------------------------------------------------------------------------------

enum class Mood : int32_t { Calm = 0, Brave = 3, Lost = -7 };
constexpr std::string_view saveEnumName(Mood) {
  return "Mood";
}

struct AllCodes {
  bool mBool = false;
  int8_t mByte = 0;
  int16_t mShort = 0;
  int32_t mInt = 0;
  int64_t mLong = 0;
  float mFloat = 0;
  std::optional<std::string> mString;
  std::string mPlainString;
  engine::Vector3 mVector3;
  std::optional<SaveArray<int32_t>> mArray;
  std::optional<SaveArray<SaveArray<float>>> mArray2;
  std::optional<SaveArray<SaveArray<SaveArray<std::optional<std::string>>>>> mArray3;
  SaveArray<AchievementData> mObjectArray;
  SaveArray<Mood> mEnumArray;
  std::optional<std::vector<engine::Vector3>> mList;
  std::vector<std::optional<std::string>> mStringList;
  std::vector<Mood> mEnumList;
  std::optional<std::vector<std::vector<int16_t>>> mList2;
  std::vector<std::vector<AchievementData>> mObjectList2;
  std::optional<std::map<std::string, int64_t>> mDic;
  std::map<Mood, Mood> mEnumDic;
  std::map<int8_t, std::optional<AchievementData>> mObjectDic;
  Mood mEnum = Mood::Calm;
  std::optional<AchievementData> mObject;
  AchievementData mPlainObject;
  friend bool operator==(const AllCodes&, const AllCodes&) = default;

  static const SaveFieldTable<AllCodes>& saveFields() {
    using A = AllCodes;
    static const SaveFieldTable<A> table("AllCodes", {field("mBool", &A::mBool),
                                                      field("mByte", &A::mByte),
                                                      field("mShort", &A::mShort),
                                                      field("mInt", &A::mInt),
                                                      field("mLong", &A::mLong),
                                                      field("mFloat", &A::mFloat),
                                                      field("mString", &A::mString),
                                                      field("mPlainString", &A::mPlainString),
                                                      field("mVector3", &A::mVector3),
                                                      field("mArray", &A::mArray),
                                                      field("mArray2", &A::mArray2),
                                                      field("mArray3", &A::mArray3),
                                                      field("mObjectArray", &A::mObjectArray),
                                                      field("mEnumArray", &A::mEnumArray),
                                                      field("mList", &A::mList),
                                                      field("mStringList", &A::mStringList),
                                                      field("mEnumList", &A::mEnumList),
                                                      field("mList2", &A::mList2),
                                                      field("mObjectList2", &A::mObjectList2),
                                                      field("mDic", &A::mDic),
                                                      field("mEnumDic", &A::mEnumDic),
                                                      field("mObjectDic", &A::mObjectDic),
                                                      field("mEnum", &A::mEnum),
                                                      field("mObject", &A::mObject),
                                                      field("mPlainObject", &A::mPlainObject)});
    return table;
  }
};

// Every field set, no container empty (an empty container would come back as none).
inline AllCodes sampleAllCodes() {
  AllCodes a;
  a.mBool = true;
  a.mByte = -128;
  a.mShort = 32767;
  a.mInt = -2147483647 - 1;
  a.mLong = 9223372036854775807;
  a.mFloat = -1.5e-7f;
  a.mString = "勇者·200";
  a.mPlainString = std::string(200, 'x');
  a.mVector3 = {1.5f, -2, 1e30f};
  a.mArray = SaveArray<int32_t>{1, -2, 3};
  a.mArray2 = SaveArray<SaveArray<float>>{{0.25f}, {}, {1, 2}};
  a.mArray3 = SaveArray<SaveArray<SaveArray<std::optional<std::string>>>>{{{"a", std::nullopt}},
                                                                          {{}, {"世界"}}};
  a.mObjectArray = {{5, 6, true}, {7, 8, false}};
  a.mEnumArray = {Mood::Lost, Mood::Brave};
  a.mList = std::vector<engine::Vector3>{{1, 2, 3}, {}};
  a.mStringList = {"甲", std::nullopt, "丙"};
  a.mEnumList = {Mood::Brave, Mood::Calm};
  a.mList2 = std::vector<std::vector<int16_t>>{{1, 2}, {}, {-3}};
  a.mObjectList2 = {{{1, 1, true}}, {{2, 2, false}, {3, 3, true}}};
  a.mDic = std::map<std::string, int64_t>{{"金币", -1}, {"z", int64_t(1) << 40}};
  a.mEnumDic = {{Mood::Calm, Mood::Lost}, {Mood::Lost, Mood::Brave}};
  a.mObjectDic = {{-1, AchievementData{9, 9, true}}, {4, std::nullopt}};
  a.mEnum = Mood::Lost;
  a.mObject = AchievementData{11, -12, true};
  a.mPlainObject = {13, 14, false};
  return a;
}

}  // namespace tl::savetest
