// Saved classes as an older build had them, under the same save names: Goods had one more
// field and an Int32 level; GlobalData had a float price, a list of Int16, a map of Int64, a
// field of a class that is gone now, and no FITE or mName. Files they write must load into the
// classes of SaveTestClasses.h with every field that still fits or widens.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SaveTestClasses.h"
#include "save/SaveFields.h"

namespace tl::savetest::old {

struct Goods {
  int32_t mID = 0;
  int8_t mADNum = 0;
  int8_t mRestUseNum = 0;
  int8_t mRestRoundNum = 0;
  int32_t mLevel = 0;     // retyped since: Byte
  int64_t mOldPrice = 0;  // dropped since
  int8_t mNum = 0;
  bool CanBuy = false;

  static const SaveFieldTable<Goods>& saveFields() {
    static const SaveFieldTable<Goods> table(
        "Goods",
        {field("mID", &Goods::mID), field("mADNum", &Goods::mADNum),
         field("mRestUseNum", &Goods::mRestUseNum), field("mRestRoundNum", &Goods::mRestRoundNum),
         field("mLevel", &Goods::mLevel), field("mOldPrice", &Goods::mOldPrice),
         field("mNum", &Goods::mNum), field("CanBuy", &Goods::CanBuy)});
    return table;
  }
};

struct GoodsSystem {
  std::vector<Goods> mGoodsList;

  static const SaveFieldTable<GoodsSystem>& saveFields() {
    static const SaveFieldTable<GoodsSystem> table("GoodsSystem",
                                                   {field("mGoodsList", &GoodsSystem::mGoodsList)});
    return table;
  }
};

// A class the current build no longer has.
struct RetiredData {
  int32_t mSeed = 0;
  std::string mNote;

  static const SaveFieldTable<RetiredData>& saveFields() {
    static const SaveFieldTable<RetiredData> table(
        "RetiredData", {field("mSeed", &RetiredData::mSeed), field("mNote", &RetiredData::mNote)});
    return table;
  }
};

struct GlobalData {
  std::optional<std::vector<int16_t>> GettingPackStr;  // List<Int32> since
  std::unique_ptr<AchievementManager> mAchMgr;
  std::optional<GoodsSystem> mGoodsSys;
  DayJudge mDayJudge;
  float mDanPrice = 0;  // Int32 since
  std::optional<RetiredData> mRetired;
  bool mShake = false;
  bool mSoundEff = false;
  bool mSoundMusic = false;
  std::optional<std::map<int32_t, HeroData>> mSaveHeroDic;
  std::optional<std::map<int32_t, WorldData>> mWorldDic;
  std::optional<std::map<int32_t, int64_t>> mSaveExParamIntDic;  // Int32 values since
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

  static const SaveFieldTable<GlobalData>& saveFields() {
    using G = GlobalData;
    static const SaveFieldTable<G> table("GlobalData",
                                         {field("GettingPackStr", &G::GettingPackStr),
                                          field("mAchMgr", &G::mAchMgr),
                                          field("mGoodsSys", &G::mGoodsSys),
                                          field("mDayJudge", &G::mDayJudge),
                                          field("mDanPrice", &G::mDanPrice),
                                          field("mRetired", &G::mRetired),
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
                                          field("FITG", &G::FITG)});
    return table;
  }
};

// The sample player of SaveTestClasses.h as the older build held it.
inline GlobalData sampleOld() {
  const savetest::GlobalData now = sampleGlobal();
  GlobalData g;
  g.GettingPackStr = std::vector<int16_t>{3, -1, 7000};
  g.mAchMgr = std::make_unique<AchievementManager>(*now.mAchMgr);
  g.mGoodsSys.emplace();
  for (const savetest::Goods& n : now.mGoodsSys->mGoodsList) {
    g.mGoodsSys->mGoodsList.push_back(
        {n.mID, n.mADNum, n.mRestUseNum, n.mRestRoundNum, n.mLevel + 40, 999, n.mNum, n.CanBuy});
  }
  g.mDayJudge = now.mDayJudge;
  g.mDanPrice = 2.5f;
  g.mRetired = RetiredData{77, "旧数据"};
  g.mShake = now.mShake;
  g.mSoundEff = now.mSoundEff;
  g.mSoundMusic = now.mSoundMusic;
  g.mSaveHeroDic = now.mSaveHeroDic;
  g.mWorldDic = now.mWorldDic;
  g.mSaveExParamIntDic = std::map<int32_t, int64_t>{{1000000, int64_t(1) << 40}};
  g.mTimeRecall = now.mTimeRecall;
  g.mTimeRecallNum = now.mTimeRecallNum;
  g.Agreet = now.Agreet;
  g.mNpcUnLockNum = now.mNpcUnLockNum;
  g.mNpcUPNum = now.mNpcUPNum;
  g.mNpcUesGoods = now.mNpcUesGoods;
  g.mCoinCount = now.mCoinCount;
  g.mUseCoinCount = now.mUseCoinCount;
  g.mGemLevel = now.mGemLevel;
  g.FITL = now.FITL;
  g.FITCW = now.FITCW;
  g.FITSA = now.FITSA;
  g.FITSP = now.FITSP;
  g.FITG = now.FITG;
  return g;
}

// What the current classes load from sampleOld(): the sample with the Int16 list widened into
// the Int32 one, but every field that was narrowed, retyped from Single or missing keeps its
// constructed value.
inline savetest::GlobalData sampleOldLoaded() {
  savetest::GlobalData g = sampleGlobal();
  const savetest::GlobalData constructed;
  g.GettingPackStr = std::vector<int32_t>{3, -1, 7000};
  for (savetest::Goods& goods : g.mGoodsSys->mGoodsList) goods.mLevel = savetest::Goods().mLevel;
  g.mDanPrice = constructed.mDanPrice;
  g.mSaveExParamIntDic = constructed.mSaveExParamIntDic;
  g.FITE = constructed.FITE;
  g.mName = constructed.mName;
  return g;
}

}  // namespace tl::savetest::old
