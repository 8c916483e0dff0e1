/*
 * Looks up analytics names for a world in one fixed table, with a fallback per kind of name when
 * the world has no row. The returned views point at string literals, so callers may keep them.
 */
#include "ui/setup/SetupHitPoints.h"

#include <array>

namespace tl {

namespace {

// One row per world; a new world needs its row here, or its events go out under the fallback
// names.
struct WorldNames {
  int32_t mWorld;
  std::string_view mExtraPoints;
  std::string_view mEnter;
  std::string_view mUnlock;
};

// The guided world is open from the start, so it has no unlock name.
constexpr std::array<WorldNames, 10> kNames = {{
    {1000, "引导世界视频获得额外属性点", "", ""},
    {1001, "生化世界一视频获得额外属性点", "进入生化世界一", "解锁生化世界一"},
    {1002, "生化世界二视频获得额外属性点", "进入生化世界二", "解锁生化世界二"},
    {1003, "游戏世界视频获得额外属性点", "进入游戏世界", "解锁游戏世界"},
    {1004, "超英联盟视频获得额外属性点", "进入超英联盟", "解锁超英联盟"},
    {1005, "星期三视频获得额外属性点", "进入星期三", "解锁星期三"},
    {1006, "该你了视频获得额外属性点", "进入该你了", "解锁该你了"},
    {1007, "普罗米修斯视频获得额外属性点", "进入普罗米修斯", "解锁普罗米修斯"},
    {1008, "山村视频获得额外属性点", "进入山村", "解锁山村"},
    {1009, "凡人诛仙传视频获得额外属性点", "进入凡人诛仙传", "解锁凡人诛仙传"},
}};

const WorldNames* namesOf(int32_t worldID) {
  for (const WorldNames& names : kNames)
    if (names.mWorld == worldID) return &names;
  // Null means no row, which callers turn into their fallback.
  return nullptr;
}

}  // namespace

std::string_view ExtraPointsAdName(int32_t worldID) {
  const WorldNames* names = namesOf(worldID);
  // A world of 1003 gives its row's name, while -1, passed when there is no current world, gives
  // "0".
  return names ? names->mExtraPoints : "0";
}

std::string_view EnterWorldName(int32_t worldID) {
  const WorldNames* names = namesOf(worldID);
  return names ? names->mEnter : "";
}

std::string_view UnlockWorldName(int32_t worldID) {
  const WorldNames* names = namesOf(worldID);
  return names ? names->mUnlock : "";
}

}  // namespace tl
