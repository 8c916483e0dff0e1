#include "story/StoryPlayer.h"

#include <array>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "app/UINames.h"
#include "app/WindowPort.h"
#include "data/AchievementData.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsPrice.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/TestDriver.h"
#include "game/GameBuild.h"
#include "game/GameRestart.h"
#include "game/GameState.h"
#include "rules/EventMgr.h"
#include "rules/EvtTools.h"
#include "rules/TxtGameWorldEvt.h"
#include "rules/ValueTools.h"
#include "rules/ValueTypes.h"
#include "run/RunEnd.h"
#include "run/RunRescue.h"
#include "run/RunSession.h"
#include "story/StoryText.h"
#include "story/StoryWindows.h"
#include "tables/CustomParam.h"
#include "tables/TxtTools.h"
#include "ui/BaseUIMgr.h"

namespace tl {

namespace {

using Status = StoryOutcome::Status;

// Frames after every tap or pick: windows opened by it reach their first frame, a granted
// rescue its per-frame logic.
constexpr int kFramesPerStep = 2;
// Frames a step may wait for delayed broadcasts (10 seconds of the fake clock).
constexpr int kMaxWaitFrames = 500;
// Taps in a row that show nothing before the story counts as stuck.
constexpr int kIdleTaps = 3;
// What a typed pick may be instead of a number: the full status, then the question again.
constexpr std::string_view kStatusWord = "状态";

// Whether a page of the goods workbook has a row of that id (looked up without a word).
bool goodsRowExists(int32_t id) {
  return GlobalData::Ins().GetGoodsSys().FindStdGoods(id) != nullptr;
}

std::string rowName(const UniversData* row) {
  return row && row->HaveString("name") ? std::string(row->getName()) : std::string();
}

class StoryRun {
 public:
  StoryRun(const StoryOptions& options, std::ostream& out, std::istream& in, std::ostream& diag)
      : mOptions(options),
        mOut(out),
        mIn(in),
        mDiag(diag),
        mGameRandom(options.mSeed),
        mPickRandom(options.mSeed ^ 0x9e3779b97f4a7c15ull) {}

  // The seeded random source the game draws from: installed by whoever builds or restarts the
  // game for this run, before it does.
  engine::SeededRandom& GameRandom() { return mGameRandom; }

  // Plays the run on a game built (or restarted) up to its first frame.
  StoryOutcome PlayOn(engine::TestDriver& game) {
    mGame = &game;
    {
      RunSession session;
      mSession = &session;
      // The paragraphs shown before the shop opened are printed before it; those after it,
      // once it has closed.
      const int32_t watch = WindowPort::Watch([this](std::string_view path) {
        if (path != UINames::GetItem_UI) return;
        for (RunSession::Paragraph& p : mSession->TakeParagraphs())
          mBeforeShop.push_back(std::move(p));
        mShopOpened = true;
      });
      if (StartRun()) RunLoop();
      WindowPort::Unwatch(watch);
      mSession = nullptr;
    }
    mGame = nullptr;
    return std::move(mOutcome);
  }

 private:
  // ---- set-up ----

  bool Fail(Status status, std::string message) {
    mOutcome.mStatus = status;
    mOutcome.mMessage = std::move(message);
    return false;
  }

  bool StartRun() {
    if (!BaseUIMgr::Ins())
      return Fail(Status::BadOptions, "--resources " + mOptions.mResources.string() + ": no " +
                                          std::string(AppRootTemplate) + " template");
    GlobalData& data = GlobalData::Ins();

    auto world = data.GetTotalWorlds().find(mOptions.mWorld);
    if (world == data.GetTotalWorlds().end())
      return Fail(Status::BadOptions,
                  fmt::format("--world {}: the WorldData page has no such world", mOptions.mWorld));
    const int32_t heroID = mOptions.mHero ? *mOptions.mHero : TxtTools::GetInt("defaultHeroID");
    auto hero = data.GetHeroDic().find(heroID);
    if (hero == data.GetHeroDic().end())
      return Fail(Status::BadOptions,
                  fmt::format("{}{}: the HeroParam page has no such hero",
                              mOptions.mHero ? "--hero " : "defaultHeroID ", heroID));
    // A playtest may enter any world with any hero.
    world->second.mWorldState = 1;
    hero->second.mUnLock = true;
    data.SetCurWorld(world->first);
    data.SetCurHero(hero->first);
    if (mOptions.mAllGenes) UnlockGenes(hero->second);
    mDeadEvt = world->second.GetExcelData() && world->second.GetExcelData()->HaveInt("deadEvt")
                   ? world->second.GetExcelData()->GetInt("deadEvt")
                   : 0;
    if (!CheckPreview(world->second)) return false;
    // The account's goods are there before the run starts, as an earlier run would have left them.
    for (const auto& [id, count] : mOptions.mGive)
      if (ToAccount(id)) Give(ValueTypeCode(StdValueTypeEnum::GlobalGoods), id, count);

    RunSession::Setup setup;
    setup.mWorld = world->first;
    setup.mHero = hero->first;
    setup.mPoints = mOptions.mPoints;
    Act([&] { mSession->Start(setup); }, "the start of the run");
    const std::array<int32_t, 4>& added = mSession->Added();
    mOut << "【" << rowName(world->second.GetExcelData()) << "】世界 " << world->first << "，英雄 "
         << rowName(hero->second.GetExcelData()) << "（" << heroID << "），种子 " << mOptions.mSeed
         << (mOptions.mAllGenes ? "，基因全开" : "") << "\n";
    mOut << "加点：体质 +" << added[0] << "，智力 +" << added[1] << "，魅力 +" << added[2]
         << "，运气 +" << added[3] << "\n";
    Settle();
    for (const auto& [id, count] : mOptions.mGive)
      if (!ToAccount(id)) Give(ValueTypeCode(StdValueTypeEnum::HeroGoods), id, count);
    for (const StoryOptions::Setting& setting : mOptions.mSet)
      Act([&] { ValueTools::SetValue(setting.mLocation, setting.mValue, SetValueTypeEnum::Set); },
          "--set");
    mAttributes = AttributeSnapshot(hero->second);
    mOut << "开局：" << mAttributes.Values() << "\n";
    mStatus = StatusSnapshot(hero->second);
    if (!mOptions.mGive.empty() || !mOptions.mSet.empty()) mOut << mStatus.Lines();
    mOut << "\n";
    Settle();
    if (!TxtDirector::Current())
      return Fail(Status::Stuck,
                  fmt::format("世界 {} 的跑局没有开始（没有导演）", mOptions.mWorld));
    return true;
  }

  // An account goods that cannot be carried into a run (an ending, a gene) is given to the
  // account; every other goods to the hero, as carried goods or a reward would be.
  static bool ToAccount(int32_t id) {
    const Goods* goods = GlobalData::Ins().GetGoodsSys().FindSaveGoods(id);
    if (!goods) return false;
    const int32_t into = goods->GetRowInt("into", -1);
    return into < 0 || into > 2;
  }

  static int32_t ValueTypeCode(StdValueTypeEnum kind) { return static_cast<int32_t>(kind); }

  // Gives count of the goods through a value location of the kind, as a reward would.
  void Give(int32_t kind, int32_t id, int32_t count) {
    const std::vector<int32_t> location = kind == ValueTypeCode(StdValueTypeEnum::GlobalGoods)
                                              ? std::vector<int32_t>{kind, id, 0}
                                              : std::vector<int32_t>{kind, -1, id, 0};
    Act([&] { ValueTools::SetValue(location, static_cast<float>(count), SetValueTypeEnum::Add); },
        fmt::format("--give {}", id));
  }

  // The start event, the goods and the locations of a preview: what they name must exist.
  bool CheckPreview(const WorldData& world) {
    EventMgr* events = EventMgr::Ins();
    if (mOptions.mFrom) {
      const auto it = events ? events->mTotalEvtDic.find(*mOptions.mFrom)
                             : decltype(events->mTotalEvtDic)::iterator{};
      if (!events || it == events->mTotalEvtDic.end() ||
          !dynamic_cast<TxtGameWorldEvt*>(it->second.get()))
        return Fail(Status::BadOptions,
                    fmt::format("--from {}: no dialog event has this id", *mOptions.mFrom));
      if (it->second->mData && it->second->mData->GetpageName() != world.mWorldEvtName)
        return Fail(
            Status::BadOptions,
            fmt::format("--from {}: the event is on the page {}, not on the world's page {}",
                        *mOptions.mFrom, it->second->mData->GetpageName(), world.mWorldEvtName));
    }
    for (const auto& [id, count] : mOptions.mGive)
      if (!goodsRowExists(id))
        return Fail(Status::BadOptions, fmt::format("--give {}: no goods has this id", id));
    for (const StoryOptions::Setting& setting : mOptions.mSet)
      if (const std::string why = LocationError(setting.mLocation); !why.empty())
        return Fail(Status::BadOptions, "--set " + LocationText(setting.mLocation) + ": " + why);
    return true;
  }

  static std::string LocationText(const std::vector<int32_t>& location) {
    std::string text;
    for (const int32_t v : location) text += fmt::format("{}{}", text.empty() ? "" : "|", v);
    return text;
  }

  // Why the location cannot be written, or empty.
  static std::string LocationError(const std::vector<int32_t>& loc) {
    using V = StdValueTypeEnum;
    GlobalData& data = GlobalData::Ins();
    const auto hero = [&](int32_t id) {
      return id < 0 || data.GetHeroDic().contains(id)
                 ? std::string()
                 : fmt::format("the HeroParam page has no hero {}", id);
    };
    const auto property = [&](int32_t p) {
      return p >= 0 && p <= 3 ? std::string() : fmt::format("the goods property {} is not 0–3", p);
    };
    const auto goods = [&](int32_t id) {
      return goodsRowExists(id) ? std::string() : fmt::format("no goods has the id {}", id);
    };
    if (loc.empty()) return "the location is empty";
    if (const size_t n = LocationLength(loc[0]); n != 0 && loc.size() != n)
      return fmt::format("a location of kind {} has {} numbers", loc[0], n);
    std::string why;
    switch (static_cast<V>(loc[0])) {
      case V::GlobalExParamInt:
      case V::GlobalExParamFloat:
        return data.GetGlobalCustomParam(loc[1])
                   ? std::string()
                   : fmt::format("the CustomParam_Global page has no parameter {}", loc[1]);
      case V::CurRound:
        return {};
      case V::HeroExInt:
      case V::HeroExFloat:
        if (!(why = hero(loc[1])).empty()) return why;
        return data.GetHeroCustomParam(loc[2])
                   ? std::string()
                   : fmt::format("the CustomParam_Hero page has no parameter {}", loc[2]);
      case V::GlobalGoods:
        if (!(why = property(loc[2])).empty()) return why;
        return data.GetGoodsSys().FindSaveGoods(loc[1])
                   ? std::string()
                   : fmt::format("the account holds no goods {} (see saveGoodsPage)", loc[1]);
      case V::HeroGoods:
      case V::HeroEquip:
      case V::HeroBuf:
        if (!(why = hero(loc[1])).empty() || !(why = goods(loc[2])).empty()) return why;
        return property(loc[3]);
      default:
        return fmt::format(
            "{} is not a kind of value location that can be written (3, 5, 50, "
            "200, 1003, 1005, 1050, 1051, 1060)",
            loc[0]);
    }
  }

  // As the gene-lock screen unlocks a gene: marked in the hero's chain, one more of the saved
  // gene goods (which content conditions read), and its bonuses.
  void UnlockGenes(HeroData& hero) {
    GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
    for (auto& [geneID, unlocked] : hero.mDNAGoodsList) {
      if (unlocked) continue;
      unlocked = true;
      Goods* gene = goods.GetSaveGoods(geneID);
      if (!gene) continue;
      gene->addNum(1);
      hero.DNAUnLock(*gene);
    }
  }

  // ---- the loop ----

  void RunLoop() {
    if (mOptions.mFrom) {
      // Its paragraph shows now; the first tap begins the run there and moves on from it.
      Act([&] { EvtTools::DoEvt(*mOptions.mFrom); }, fmt::format("--from {}", *mOptions.mFrom));
      Settle();
    }
    int idleTaps = 0;
    bool goOn = true;
    while (goOn) {
      if (Announce()) continue;
      if (mSession->Outcome()) {
        mOutcome.mStatus = Status::Ended;
        break;
      }
      if (mOutcome.mSteps >= mOptions.mMaxSteps) {
        Fail(Status::OverBound,
             fmt::format("走了 {} 步仍未结束，停在{}", mOptions.mMaxSteps, CurrentEventText()));
        break;
      }
      ++mOutcome.mSteps;
      if (mSession->RescueOffered())
        goOn = OfferRescue();
      else if (RunShop* shop = mSession->Shop())
        goOn = VisitShop(*shop);
      else
        goOn = TakeTurn(idleTaps);
    }
    mOutcome.mDied = mSession->Died();
    if (const TxtDirector* director = mSession->Director())
      mOutcome.mDeaths = director->mDeathCount;
    if (const TxtGameWorldEvt* evt = mSession->CurrentEvent()) mOutcome.mEndEvent = evt->GetID();
    if (mOutcome.mStatus == Status::Ended) PrintEnd();
  }

  std::string CurrentEventText() const {
    const TxtGameWorldEvt* evt = mSession->CurrentEvent();
    if (!evt) return "开头（没有当前对话事件）";
    return fmt::format("事件 {}（{}）", evt->GetID(), evt->mData->GetpageName());
  }

  // One tap, or one pick among the current dialog's choices. Each step answers false when the run
  // stops there.
  bool TakeTurn(int& idleTaps) {
    const std::vector<RunSession::Choice> choices = mSession->Choices();
    if (mSession->CurrentEvent() && mSession->CurrentEvent()->mChooseList) {
      bool open = false;
      std::vector<std::string> captions;
      for (const RunSession::Choice& choice : choices) {
        open = open || choice.mOpen;
        captions.push_back(choice.mText);
      }
      if (!open || choices.empty()) {
        Fail(Status::Stuck, CurrentEventText() + " 的选项没有引向新的对话");
        return false;
      }
      if (HeroData* hero = GameTools::GetCurHero()) {
        const int32_t life = hero->GetExParamI(HeroData::LifeID);
        auto [at, added] =
            mOutcome.mLifeAtChoice.try_emplace(mSession->CurrentEvent()->GetID(), life);
        if (!added) at->second = std::max(at->second, life);
      }
      const std::optional<int> pick = Pick(captions);
      if (!pick) return false;
      const int64_t before = mSession->Progress();
      Act([&] { mSession->Choose(static_cast<size_t>(*pick)); },
          "the choice “" + captions[static_cast<size_t>(*pick)] + "”");
      Settle();
      idleTaps = 0;
      if (mSession->Progress() == before && !mSession->Outcome()) {
        Fail(Status::Stuck, CurrentEventText() + " 的选项“" + captions[static_cast<size_t>(*pick)] +
                                "”没有引向新的对话");
        return false;
      }
      return true;
    }
    const int64_t before = mSession->Progress();
    if (mSession->Director()) Act([&] { mSession->Tap(); }, "a tap on " + CurrentEventText());
    Settle();
    if (mSession->Progress() != before) {
      idleTaps = 0;
    } else if (++idleTaps >= kIdleTaps) {
      Fail(Status::Stuck, "故事停在" + CurrentEventText() + "：点击不再推进");
      return false;
    }
    return true;
  }

  bool OfferRescue() {
    ++mOutcome.mRescueOffers;
    mOut << "【时光回溯】英雄倒下了，可以回到过去重来。\n";
    if (!RescueIsFree()) {
      // The run would wait for an advert, and the text front has none to play.
      mOut << "今天的两次免费回溯已经用完，再回溯要看广告，文字版没有广告：放弃。\n";
      Act([&] { mSession->DeclineRescue(); }, "declining the rescue");
      Settle();
      return true;
    }
    const std::optional<int> pick = Pick({"接受", "放弃"});
    if (!pick) return false;
    if (*pick == 0) {
      Act([&] { mOutcome.mRescues += mSession->AcceptRescue() ? 1 : 0; }, "the rescue");
    } else {
      Act([&] { mSession->DeclineRescue(); }, "declining the rescue");
    }
    Settle();
    return true;
  }

  bool VisitShop(RunShop& shop) {
    HeroData* hero = GameTools::GetCurHero();
    const int32_t points = hero ? hero->GetExParamI(HeroData::SurvivalID) : 0;
    mOut << "【轮回小商店】生存点 " << points << "\n";
    std::vector<std::string> options;
    std::vector<int> affordable;
    for (int32_t i = 0; i < static_cast<int32_t>(shop.mItems.size()); ++i) {
      const Goods& goods = *shop.mItems[static_cast<size_t>(i)];
      const bool can = shop.Affordable(i);
      if (can) affordable.push_back(i);
      options.push_back(fmt::format("{}（{}，生存 {}{}）{}{}", goods.getName(),
                                    goods.GetQualityName(), RunShop::BuyPrice(goods),
                                    can ? "" : "，买不起", goods.getDescribe().empty() ? "" : "：",
                                    goods.getDescribe()));
    }
    options.push_back(fmt::format("刷新（{}生存点）", RunShop::RefreshCost));
    options.emplace_back("离开");
    const std::optional<int> pick = Pick(options, &affordable);
    if (!pick) return false;
    const size_t offers = shop.mItems.size();
    if (static_cast<size_t>(*pick) < offers) {
      const Goods& goods = *shop.mItems[static_cast<size_t>(*pick)];
      RunShop::Result result = RunShop::Result::NoOffer;
      Act([&] { result = mSession->Buy(*pick); }, "buying " + goods.getName());
      if (result == RunShop::Result::NotEnoughPoints)
        mOut << "生存点不足\n";
      else if (result == RunShop::Result::Done)
        mOut << "购得：" << goods.getName() << "\n";
    } else if (static_cast<size_t>(*pick) == offers) {
      RunShop::Result result = RunShop::Result::NoOffer;
      Act([&] { result = mSession->Refresh(); }, "the shop's refresh");
      if (result == RunShop::Result::NotEnoughPoints) mOut << "生存点不足\n";
    } else {
      mSession->LeaveShop();
    }
    if (!Settle()) PrintAttributeChanges();
    return true;
  }

  // Confirms the announced achievement; answers whether there was one.
  bool Announce() {
    const AchievementData* announced = mSession->Announced();
    if (!announced) return false;
    mOut << "【成就】" << announced->getName() << "\n";
    Act([&] { mSession->ConfirmAchievement(); }, "confirming the achievement");
    Settle();
    return true;
  }

  // ---- picks ----

  // A pick among the numbered options: scripted, typed or drawn. For the shop (buyable given),
  // a random pick buys one of the buyable offers half of the time and leaves otherwise.
  std::optional<int> Pick(const std::vector<std::string>& options,
                          const std::vector<int>* buyable = nullptr) {
    const int count = static_cast<int>(options.size());
    for (int i = 0; i < count; ++i) mOut << "  " << (i + 1) << ". " << options[i] << "\n";
    int pick = -1;
    if (mNextScripted < mOptions.mChoices.size()) {
      const int32_t number = mOptions.mChoices[mNextScripted++];
      if (number < 1 || number > count) {
        Fail(Status::BadOptions,
             fmt::format("--choices: pick {} is {}, but the choices run from 1 to {}",
                         mNextScripted, number, count));
        return std::nullopt;
      }
      pick = number - 1;
    } else if (mOptions.mAuto || !mOptions.mChoices.empty()) {
      pick = RandomPick(count, buyable);
    } else {
      const std::optional<int> typed = ReadPick(count);
      if (!typed) return std::nullopt;
      pick = *typed;
    }
    mOut << "→ " << (pick + 1) << ". " << options[static_cast<size_t>(pick)] << "\n";
    return pick;
  }

  int RandomPick(int count, const std::vector<int>* buyable) {
    if (!buyable) return mPickRandom.range(0, count);
    if (!buyable->empty() && mPickRandom.range(0, 2) == 0)
      return (
          *buyable)[static_cast<size_t>(mPickRandom.range(0, static_cast<int>(buyable->size())))];
    return count - 1;  // leave
  }

  std::optional<int> ReadPick(int count) {
    std::string line;
    while (true) {
      mOut << "请选择（1–" << count << "）：" << std::flush;
      if (!std::getline(mIn, line)) {
        mOut << "\n";
        Fail(Status::InputClosed, "输入已结束，故事停在" + CurrentEventText());
        return std::nullopt;
      }
      if (line == kStatusWord || line == std::string(kStatusWord) + "\r") {
        if (mOptions.mEchoTyped) mOut << line << "\n";
        if (HeroData* hero = GameTools::GetCurHero()) mOut << StatusSnapshot(*hero).Lines();
        continue;
      }
      try {
        size_t used = 0;
        const int number = std::stoi(line, &used);
        if (line.find_first_not_of(" \t\r", used) == std::string::npos && number >= 1 &&
            number <= count) {
          if (mOptions.mEchoTyped) mOut << line << "\n";
          return number - 1;
        }
      } catch (const std::exception&) {
      }
      if (mOptions.mEchoTyped) mOut << line << "\n";
      mOut << "请输入 1 到 " << count << " 之间的数字。\n";
    }
  }

  // A player's action, guarded as the engine guards a click: what it throws is logged.
  static void Act(const std::function<void()>& action, const std::string& what) {
    engine::runGuarded(action, [&] { return "taleloom story: " + what; });
  }

  // ---- printing ----

  // Runs the frames of one step, then prints what it showed; answers whether it printed any
  // paragraph.
  bool Settle() {
    mGame->step(kFramesPerStep);
    // Delayed broadcasts are due after wall-clock milliseconds: the fake clock runs on to them.
    for (int frame = 0;
         frame < kMaxWaitFrames && !Singleton<BroadcastMgr>::Ins().mWillDoCallback.empty(); ++frame)
      mGame->step();
    bool printed = false;
    for (const RunSession::Paragraph& paragraph : ParagraphsToPrint()) {
      mOutcome.mShown.insert(paragraph.mEvtID);
      if (paragraph.mEvtID == mDeadEvt && mOutcome.mDeathCause == 0 &&
          !mOutcome.mParagraphs.empty())
        mOutcome.mDeathCause = mOutcome.mParagraphs.back();
      mOutcome.mParagraphs.push_back(paragraph.mEvtID);
      if (mOptions.mShowIds) mOut << "〔事件 " << paragraph.mEvtID << "〕\n";
      if (!paragraph.mTime.empty()) mOut << "—— " << paragraph.mTime << " ——\n";
      mOut << paragraph.mText << "\n";
      const std::string rewards = RewardsLine(paragraph.mGranted);
      if (!rewards.empty()) mOut << "  〔奖惩〕" << rewards << "\n";
      printed = true;
    }
    if (printed) PrintAttributeChanges();
    ReadLog();
    return printed;
  }

  // The paragraphs due: those of this step, except that what the run showed after it opened the
  // shop waits until the shop has closed.
  std::vector<RunSession::Paragraph> ParagraphsToPrint() {
    std::vector<RunSession::Paragraph> fresh = mSession->TakeParagraphs();
    std::vector<RunSession::Paragraph> due;
    if (mShopOpened) {
      mShopOpened = false;
      due.swap(mBeforeShop);
      for (RunSession::Paragraph& p : fresh) mHeld.push_back(std::move(p));
      if (mSession->Shop()) return due;
    }
    if (mSession->Shop()) return fresh;
    for (RunSession::Paragraph& p : mHeld) due.push_back(std::move(p));
    mHeld.clear();
    for (RunSession::Paragraph& p : fresh) due.push_back(std::move(p));
    return due;
  }

  // One reward after another, told apart (the run screen runs them together); empty when the
  // line is not shown.
  static std::string RewardsLine(const GrantedPrices& granted) {
    std::string line;
    if (!granted.mShowLine) return line;
    for (const std::string& text : granted.mTexts)
      line += (line.empty() ? "" : "，") + StripRichText(text);
    return line;
  }

  void PrintAttributeChanges() {
    HeroData* hero = GameTools::GetCurHero();
    if (!hero) return;
    AttributeSnapshot now(*hero);
    const std::string changes = now.ChangesSince(mAttributes);
    if (!changes.empty()) mOut << "  〔属性〕" << changes << "\n";
    mAttributes = std::move(now);
    if (mOptions.mStatus) {
      StatusSnapshot status(*hero);
      for (const std::string& buff : status.EndedSince(mStatus))
        mOut << "  〔增益结束〕" << buff << "\n";
      if (!(status == mStatus)) mOut << status.Lines();
      mStatus = std::move(status);
    }
    mOut << "\n";
  }

  void ReadLog() {
    const auto& entries = mGame->log().entries();
    for (; mLogRead < entries.size(); ++mLogRead) {
      const engine::MemoryLogSink::Entry& entry = entries[mLogRead];
      if (entry.level != engine::LogLevel::Error) continue;
      mOutcome.mErrors.push_back(entry.message);
      mDiag << "taleloom story: 游戏报错：" << entry.message << "\n";
    }
  }

  void PrintEnd() {
    const RunEndResult& end = *mSession->Outcome();
    mOutcome.mEndGold = end.mAddGold;
    const Goods* ending = end.mEnding ? end.mEnding : DeathEnding();
    if (ending) {
      mOutcome.mEnding = ending->mID;
      mOut << "【结局】" << ending->getName() << "\n" << ending->getDescribe() << "\n";
    } else {
      mOut << "【结局】（这个结局的奖励里没有结局物品）\n";
    }
    const TxtDirector* director = mSession->Director();
    const WorldData* world = GameTools::GetCurWorld();
    if (director && world)
      mOut << "存活：" << LifeTimeText(director->GetCurRound(), world->mRoundSec) << "\n";
    mOut << "结局金币：" << end.mAddGold << "\n";
    if (!end.mSold.empty()) {
      mOut << "出售：";
      for (size_t i = 0; i < end.mSold.size(); ++i)
        mOut << (i ? "，" : "") << end.mSold[i]->getName() << " ×" << end.mSold[i]->getNum();
      mOut << "（共 " << end.mSaleGold << " 金币）\n";
    }
    mOut << "本局获得金币：" << end.mAddCoin << "\n";
  }

  // The death achievement as the ending of a death: granted by the end event's rewards, or, for a
  // hero that died and whose end grants no ending, the death achievement's goods.
  const Goods* DeathEnding() const {
    GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
    const TxtDirector* director = mSession->Director();
    const auto kind = static_cast<int32_t>(StdValueTypeEnum::GlobalGoods);
    if (director)
      for (const GoodsPrice* price : director->GetCurEvtPrice()) {
        if (!price) continue;
        const List2View<int32_t> locations = price->GetLocationParams();
        for (size_t i = 0; i < locations.size(); ++i)
          if (locations[i].size() >= 2 && locations[i][0] == kind &&
              locations[i][1] == GoodsPrice::DeadAchieveID)
            return goods.FindSaveGoods(GoodsPrice::DeadAchieveID);
      }
    return mOutcome.mDied ? goods.FindSaveGoods(GoodsPrice::DeadAchieveID) : nullptr;
  }

  const StoryOptions& mOptions;
  std::ostream& mOut;
  std::istream& mIn;
  std::ostream& mDiag;
  engine::SeededRandom mGameRandom;
  engine::SeededRandom mPickRandom;
  engine::TestDriver* mGame = nullptr;
  RunSession* mSession = nullptr;
  StoryOutcome mOutcome;
  AttributeSnapshot mAttributes;
  StatusSnapshot mStatus;
  int32_t mDeadEvt = 0;
  // Paragraphs shown before the shop opened (printed first) and after (printed once it closed).
  std::vector<RunSession::Paragraph> mBeforeShop;
  std::vector<RunSession::Paragraph> mHeld;
  bool mShopOpened = false;
  size_t mNextScripted = 0;
  size_t mLogRead = 0;
};

// A random source that counts its draws.
struct DrawCounter : engine::RandomSource {
  uint32_t nextU32() override {
    ++mDraws;
    return mSource.nextU32();
  }
  engine::SeededRandom mSource;
  int64_t mDraws = 0;
};

// The game as the story plays it: built, with the run's windows shown by blank stand-ins.
void buildStoryGame(engine::Engine& e) {
  buildGame(e);
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) InstallStoryWindows(*ui);
}

}  // namespace

int StoryOutcome::ExitCode() const {
  switch (mStatus) {
    case Status::Ended:
      return 0;
    case Status::BadOptions:
      return 2;
    default:
      return 1;
  }
}

StoryOutcome StoryPlayer::Play(const StoryOptions& options, std::ostream& out, std::istream& in,
                               std::ostream& diag) {
  StoryRun run(options, out, in, diag);
  engine::RandomSource* previous = engine::setRandomSource(&run.GameRandom());
  StoryOutcome outcome;
  {
    engine::TestDriver game(options.mResources, buildStoryGame);
    game.step();
    outcome = run.PlayOn(game);
  }
  resetGameState();
  engine::setRandomSource(previous);
  return outcome;
}

StoryGame::StoryGame(const std::filesystem::path& resources) : mResources(resources) {
  DrawCounter buildRandom;
  engine::RandomSource* previous = engine::setRandomSource(&buildRandom);
  mGame = std::make_unique<engine::TestDriver>(resources, buildStoryGame);
  mStartTicks = mGame->clock().localTicks();
  mBuiltLog = mGame->log().entries().size();
  mBuiltPrefs = engine::prefs();
  mRestart = std::make_unique<GameRestart>();
  engine::setRandomSource(previous);
  if (buildRandom.mDraws > 0) {
    // What the build made depends on the run's seed: every run needs a build of its own.
    mRestart.reset();
    mGame.reset();
    resetGameState();
  }
}

StoryGame::~StoryGame() {
  mRestart.reset();
  mGame.reset();
  resetGameState();
}

StoryOutcome StoryGame::Play(const StoryOptions& options, std::ostream& out, std::istream& in,
                             std::ostream& diag, const std::function<void()>& ready) {
  if (options.mResources != mResources)
    throw std::invalid_argument(
        "StoryGame::Play: the options name other resources than the game's");
  if (!mGame) return StoryPlayer::Play(options, out, in, diag);
  StoryRun run(options, out, in, diag);
  engine::RandomSource* previous = engine::setRandomSource(&run.GameRandom());
  // What the build left before its first frame, then that frame again.
  mGame->log().truncate(mBuiltLog);
  mGame->clearDataFolder();
  engine::prefs() = mBuiltPrefs;
  mGame->clock().setTicks(mStartTicks);
  if (mPlayed) mRestart->restart(mGame->engine());
  mPlayed = true;
  mGame->step();
  if (ready) ready();
  StoryOutcome outcome = run.PlayOn(*mGame);
  engine::setRandomSource(previous);
  return outcome;
}

}  // namespace tl
