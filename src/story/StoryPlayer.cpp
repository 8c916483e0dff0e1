#include "story/StoryPlayer.h"

#include <functional>
#include <istream>
#include <ostream>
#include <string_view>

#include "app/BroadcastMgr.h"
#include "app/GameState.h"
#include "app/Singleton.h"
#include "data/AchievementData.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/WorldData.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Random.h"
#include "engine/TestDriver.h"
#include "run/RunEnd.h"
#include "run/RunSetup.h"
#include "run/TxtDirector.h"
#include "run/TxtGameWorldEvt.h"
#include "story/StoryText.h"
#include "story/StoryWindows.h"
#include "tables/TxtTools.h"
#include "ui/AchieveUnlockUI.h"
#include "ui/BaseUIMgr.h"
#include "ui/ReBackUI.h"
#include "ui/UINames.h"
#include "ui/UiClasses.h"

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

  StoryOutcome Play() {
    engine::RandomSource* previous = engine::setRandomSource(&mGameRandom);
    {
      engine::TestDriver game(mOptions.mResources, [this](engine::Engine& e) {
        buildGame(e);
        if (BaseUIMgr* ui = BaseUIMgr::Ins()) InstallStoryWindows(*ui, mStage);
      });
      mGame = &game;
      game.step();
      if (StartRun()) RunLoop();
      mGame = nullptr;
    }
    resetGameState();
    engine::setRandomSource(previous);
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
      return Fail(Status::BadOptions, "--world " + std::to_string(mOptions.mWorld) +
                                          ": the WorldData page has no such world");
    const int32_t heroID = mOptions.mHero ? *mOptions.mHero : TxtTools::GetInt("defaultHeroID");
    auto hero = data.GetHeroDic().find(heroID);
    if (hero == data.GetHeroDic().end())
      return Fail(Status::BadOptions, (mOptions.mHero ? "--hero " : "defaultHeroID ") +
                                          std::to_string(heroID) +
                                          ": the HeroParam page has no such hero");
    // A playtest may enter any world with any hero.
    world->second.mWorldState = 1;
    hero->second.mUnLock = true;
    data.SetCurWorld(world->first);
    data.SetCurHero(hero->first);
    if (mOptions.mAllGenes) UnlockGenes(hero->second);

    RunSetup setup;
    setup.SetPoint(StoryPlayer::PointPool);
    setup.changeHe();
    if (mOptions.mPoints) {
      for (int32_t i = 0; i < 4; ++i) setup.AddPoint(i + 1, (*mOptions.mPoints)[i]);
    } else {
      setup.RandP();
    }
    mOut << "【" << rowName(world->second.GetExcelData()) << "】世界 " << world->first << "，英雄 "
         << rowName(hero->second.GetExcelData()) << "（" << heroID << "），种子 " << mOptions.mSeed
         << (mOptions.mAllGenes ? "，基因全开" : "") << "\n";
    mOut << "加点：体质 +" << setup.mAdd[0] << "，智力 +" << setup.mAdd[1] << "，魅力 +"
         << setup.mAdd[2] << "，运气 +" << setup.mAdd[3] << "\n";
    Act([&] { setup.StartGame({}); }, "the start of the run");
    mAttributes = AttributeSnapshot(hero->second);
    mOut << "开局：" << mAttributes.Values() << "\n\n";
    Settle();
    if (!GameTools::GetTxtDirector())
      return Fail(Status::Stuck,
                  "世界 " + std::to_string(mOptions.mWorld) + " 的跑局没有开始（没有导演）");
    return true;
  }

  void UnlockGenes(HeroData& hero) {
    GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
    for (auto& [geneID, unlocked] : hero.mDNAGoodsList) {
      if (unlocked) continue;
      unlocked = true;
      if (const Goods* gene = goods.getStdGoodsByID(geneID)) hero.DNAUnLock(*gene);
    }
  }

  // ---- the loop ----

  void RunLoop() {
    int idleTaps = 0;
    bool goOn = true;
    while (goOn) {
      if (Announce()) continue;
      if (mStage.mEnd) {
        mOutcome.mStatus = Status::Ended;
        break;
      }
      if (mOutcome.mSteps >= mOptions.mMaxSteps) {
        Fail(Status::OverBound, "走了 " + std::to_string(mOptions.mMaxSteps) + " 步仍未结束，停在" +
                                    CurrentEventText());
        break;
      }
      ++mOutcome.mSteps;
      if (auto* rescue = OpenWindow<ReBackUI>(UINames::ReBack_UI))
        goOn = OfferRescue(*rescue);
      else if (auto* shop = OpenWindow<StoryShopWindow>(UINames::GetItem_UI))
        goOn = VisitShop(*shop);
      else
        goOn = TakeTurn(idleTaps);
    }
    const TxtDirector* director = Director();
    mOutcome.mDied = director && director->mIsHeroLive == -2;
    if (director && director->GetCurDialogEvt())
      mOutcome.mEndEvent = director->GetCurDialogEvt()->GetID();
    if (mOutcome.mStatus == Status::Ended) PrintEnd();
  }

  TxtDirector* Director() const { return GameTools::GetTxtDirector(); }

  template <class W>
  W* OpenWindow(std::string_view path) const {
    BaseUIMgr* ui = BaseUIMgr::Ins();
    return ui ? dynamic_cast<W*>(ui->getDicWindow(path)) : nullptr;
  }

  std::string CurrentEventText() const {
    const TxtDirector* director = Director();
    const TxtGameWorldEvt* evt = director ? director->GetCurDialogEvt() : nullptr;
    if (!evt) return "开头（没有当前对话事件）";
    return "事件 " + std::to_string(evt->GetID()) + "（" + evt->mData->GetpageName() + "）";
  }

  // One tap, or one pick among the current dialog's choices. Each step answers false when the run
  // stops there.
  bool TakeTurn(int& idleTaps) {
    TxtDirector* director = Director();
    TxtGameWorldEvt* evt = director ? director->GetCurDialogEvt() : nullptr;
    if (evt && evt->GetChooseList()) {
      auto& choices = *evt->GetChooseList();
      bool open = false;
      std::vector<std::string> captions;
      for (const DialogChooseContent& choice : choices) {
        open = open || choice.mCanPress;
        captions.push_back(choice.mStr);
      }
      if (!open || choices.empty()) {
        Fail(Status::Stuck, CurrentEventText() + " 的选项没有引向新的对话");
        return false;
      }
      const std::optional<int> pick = Pick(captions);
      if (!pick) return false;
      DialogChooseContent& choice = choices[static_cast<size_t>(*pick)];
      const int64_t before = mStage.mProgress;
      if (choice.mCanPress) {
        choice.DoPress();
        Act([&] { director->DoChooseEvt(choice.mEvtIDList); }, "the choice “" + choice.mStr + "”");
      }
      Settle();
      idleTaps = 0;
      if (mStage.mProgress == before && !mStage.mEnd) {
        Fail(Status::Stuck,
             CurrentEventText() + " 的选项“" + captions[*pick] + "”没有引向新的对话");
        return false;
      }
      return true;
    }
    const int64_t before = mStage.mProgress;
    if (director) Act([&] { director->DoNext(nullptr); }, "a tap on " + CurrentEventText());
    Settle();
    if (mStage.mProgress != before) {
      idleTaps = 0;
    } else if (++idleTaps >= kIdleTaps) {
      Fail(Status::Stuck, "故事停在" + CurrentEventText() + "：点击不再推进");
      return false;
    }
    return true;
  }

  bool OfferRescue(ReBackUI& rescue) {
    ++mOutcome.mRescueOffers;
    mOut << "【时光回溯】英雄倒下了，可以回到过去重来。\n";
    const std::optional<int> pick = Pick({"接受", "放弃"});
    if (!pick) return false;
    if (*pick == 0) {
      ++mOutcome.mRescues;
      Act([&] { rescue.OnAdSure(); }, "the rescue");
    } else {
      Act([&] { rescue.OnClickCansel(); }, "declining the rescue");
    }
    Settle();
    return true;
  }

  bool VisitShop(StoryShopWindow& window) {
    RunShop& shop = *window.mShop;
    if (!shop.HasOffer()) {
      window.Close();
      return true;
    }
    HeroData* hero = GameTools::GetCurHero();
    const int32_t points = hero ? hero->GetExParamI(HeroData::SurvivalID) : 0;
    mOut << "【轮回小商店】生存点 " << points << "\n";
    std::vector<std::string> options;
    std::vector<int> affordable;
    for (int32_t i = 0; i < static_cast<int32_t>(shop.mItems.size()); ++i) {
      const Goods& goods = *shop.mItems[static_cast<size_t>(i)];
      const bool can = shop.Affordable(i);
      if (can) affordable.push_back(i);
      options.push_back(goods.getName() + "（" + goods.GetQualityName() + "，生存 " +
                        std::to_string(RunShop::BuyPrice(goods)) + (can ? "" : "，买不起") + "）");
    }
    options.push_back("刷新（" + std::to_string(RunShop::RefreshCost) + "生存点）");
    options.emplace_back("离开");
    const std::optional<int> pick = Pick(options, &affordable);
    if (!pick) return false;
    const size_t offers = shop.mItems.size();
    if (static_cast<size_t>(*pick) < offers) {
      const Goods& goods = *shop.mItems[static_cast<size_t>(*pick)];
      RunShop::Result result = RunShop::Result::NoOffer;
      Act([&] { result = shop.Buy(*pick); }, "buying " + goods.getName());
      if (result == RunShop::Result::NotEnoughPoints) {
        mOut << "生存点不足\n";
      } else {
        if (result == RunShop::Result::Done) mOut << "购得：" << goods.getName() << "\n";
        window.Close();
      }
    } else if (static_cast<size_t>(*pick) == offers) {
      RunShop::Result result = RunShop::Result::NoOffer;
      Act([&] { result = shop.RefreshOrdinary(); }, "the shop's refresh");
      if (result == RunShop::Result::NotEnoughPoints)
        mOut << "生存点不足\n";
      else if (!shop.HasOffer())
        window.Close();
    } else {
      window.Close();
    }
    Settle();
    PrintAttributeChanges();
    return true;
  }

  // Confirms every queued achievement; answers whether there was one.
  bool Announce() {
    auto* window = OpenWindow<AchieveUnlockUI>(UINames::AchieveUnlock_UI);
    if (!window) return false;
    if (window->mData) mOut << "【成就】" << window->mData->getName() << "\n";
    Act([&] { window->OnBtnOK(); }, "confirming the achievement");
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
        Fail(Status::BadOptions, "--choices: pick " + std::to_string(mNextScripted) + " is " +
                                     std::to_string(number) + ", but the choices run from 1 to " +
                                     std::to_string(count));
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

  // Runs the frames of one step, then prints what it showed.
  void Settle() {
    mGame->step(kFramesPerStep);
    // Delayed broadcasts are due after wall-clock milliseconds: the fake clock runs on to them.
    for (int frame = 0;
         frame < kMaxWaitFrames && !Singleton<BroadcastMgr>::Ins().mWillDoCallback.empty(); ++frame)
      mGame->step();
    bool printed = false;
    for (StoryStage::Paragraph& paragraph : mStage.mNew) {
      mOutcome.mShown.insert(paragraph.mEvtID);
      if (!paragraph.mTime.empty()) mOut << "—— " << paragraph.mTime << " ——\n";
      mOut << paragraph.mText << "\n";
      if (!paragraph.mRewards.empty()) mOut << "  〔奖惩〕" << paragraph.mRewards << "\n";
      printed = true;
    }
    mStage.mNew.clear();
    if (printed) PrintAttributeChanges();
    ReadLog();
  }

  void PrintAttributeChanges() {
    HeroData* hero = GameTools::GetCurHero();
    if (!hero) return;
    AttributeSnapshot now(*hero);
    const std::string changes = now.ChangesSince(mAttributes);
    if (!changes.empty()) mOut << "  〔属性〕" << changes << "\n";
    mOut << "\n";
    mAttributes = std::move(now);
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
    const RunEndResult& end = *mStage.mEnd;
    if (end.mEnding) {
      mOutcome.mEnding = end.mEnding->mID;
      mOut << "【结局】" << end.mEnding->getName() << "\n" << end.mEnding->getDescribe() << "\n";
    } else {
      mOut << "【结局】（奖励里没有世界成就物品" << (mOutcome.mDied ? "；英雄已死" : "") << "）\n";
    }
    const TxtDirector* director = Director();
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

  const StoryOptions& mOptions;
  std::ostream& mOut;
  std::istream& mIn;
  std::ostream& mDiag;
  engine::SeededRandom mGameRandom;
  engine::SeededRandom mPickRandom;
  engine::TestDriver* mGame = nullptr;
  StoryStage mStage;
  StoryOutcome mOutcome;
  AttributeSnapshot mAttributes;
  size_t mNextScripted = 0;
  size_t mLogRead = 0;
};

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
  return StoryRun(options, out, in, diag).Play();
}

}  // namespace tl
