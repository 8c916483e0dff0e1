// RankUI: the leaderboard ("RankUI/RankUI", middle layer), opened from the main menu once the
// ranking has arrived from the leaderboard service. The player's own row stands at a fixed place
// under the list; the list shows one row per ranked player, best first, the first three ranks in
// medal colours. A player who did not enter through the store login may choose the name of their
// own row (NameInputUI); the chosen name is kept in the save and shown in the own row from then
// on.
//
// The ranking is HttpManager's mAchTopData: "myRank" {"nickname", "score", "index"} and
// "worldRank" [{"nickname", "score", "index"}, ...]. Either may be missing or of another kind: a
// missing or malformed own entry shows "未上榜" with an empty name and score, a missing or
// malformed list shows no rows, and entries that are not objects are skipped. An own index of 0
// (no score yet) shows "未上榜" too.
//
// Nodes: "RankItem" (the own row), "RankList/Viewport/Content/RankItem" (the row template),
// "Btn_ReName", "Btn_Back".
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/BaseWindow.h"

namespace tl {

class RankItem;

class RankUI : public BaseWindow {
 public:
  static constexpr std::array<std::string_view, 3> MedalColours{"E5B339", "B86949", "9292AC"};
  static constexpr std::string_view NotRanked = "未上榜";
  static constexpr std::string_view OpenEvent = "打开排行榜界面";

  nlohmann::json data;  // the ranking shown, taken at Init
  engine::Handle<RankItem> mItem;
  engine::Handle<RankItem> mPalyerItem;
  engine::Handle<RankItem> mCacheItem;
  engine::Handle<engine::Button> mBtnAD;
  engine::Handle<engine::Button> mBtnClose;
  std::vector<engine::Handle<RankItem>> mItemList;  // the rows copied from the template

  // What the main menu does once the ranking has arrived: opens the window in the middle layer,
  // shows it and sends the analytics event.
  static RankUI* OpenRanking();

  // Init on the first call; then one row per entry of "worldRank" (rows of an earlier call are
  // reused or hidden, never added twice).
  void Show();
  void OnClickAD();
  // The global data's chosen name in the own row (and in mCacheItem when present).
  void ShowName();

  // A JSON value as the row shows it: a string as it stands, a number in decimal, nothing for a
  // missing value or null.
  static std::string ValueText(const nlohmann::json& value);

 private:
  void Init();

  bool mInited = false;
};

}  // namespace tl
