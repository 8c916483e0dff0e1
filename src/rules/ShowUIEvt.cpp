/*
 * Opens the window named by the row, with extra work for two of them. The end window reports a hit
 * point before it opens, and the rescue window, once opened, passes the run an offer to continue.
 */
#include "rules/ShowUIEvt.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "app/AnalyticsPort.h"
#include "app/WindowPort.h"
#include "data/GameTools.h"
#include "data/WorldData.h"
#include "rules/RunPort.h"
#include "rules/TxtGameWorldEvt.h"
#include "util/Errors.h"

namespace tl {

std::string_view ShowUIEvt::EndHitPointName(int32_t worldID) {
  static constexpr std::array<std::pair<int32_t, std::string_view>, 9> names = {{
      {1001, "结束生化世界一"},
      {1002, "结束生化世界二"},
      {1003, "结束游戏世界"},
      {1004, "结束超英联盟"},
      {1005, "结束星期三"},
      {1006, "结束该你了"},
      {1007, "结束普罗米修斯"},
      {1008, "结束山村"},
      {1009, "结束凡人诛仙传"},
  }};
  for (const auto& [id, name] : names) {
    if (id == worldID) return name;
  }
  // Also the answer for id 0, which DoEvent passes when there is no current world.
  return "0";
}

void ShowUIEvt::DoEvent(BaseObj* trigger) {
  (void)trigger;
  const std::string_view winName = mData->getString(WinName);
  if (winName == EndWindow) {
    const WorldData* world = GameTools::GetCurWorld();
    if (AnalyticsPort* analytics = AnalyticsPort::Get())
      analytics->EventHitPoint(EndHitPointName(world ? world->mID : 0));
  }
  if (!WindowPort::Get())
    throw MissingKeyError(fmt::format("ShowUIEvt.DoEvent 没有窗口管理器! id:{}", mID));
  WindowPort::Open(mData->getString(ParentName), winName, -1);
  if (winName != RescueWindow) return;
  RunPort* run = RunPort::Current();
  const TxtGameWorldEvt* step = run ? run->GetCurDialogEvt() : nullptr;
  // The window is already open here; without a run or a current step no offer is made.
  if (!step) return;
  // Continuing goes on with the second successor list of the step; declining shows the end.
  const List2View<int32_t> next = step->GetNextDialogEvtList();
  // With lists {10} and {20, 21} the offer continues at 20; with {10} alone, or an empty second
  // list, this throws.
  if (next.size() < 2 || next[1].empty()) {
    throw MissingKeyError(
        fmt::format("ShowUIEvt.DoEvent 对话事件没有复活后续! id:{}", step->GetID()));
  }
  run->OfferRescue(next[1][0], 0);
}

}  // namespace tl
