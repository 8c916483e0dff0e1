/*
 * Turns hero ids and gene-lock goods ids into fixed report names. The public functions differ only
 * in the constant table they pass to lookUp, which scans from the front and answers an empty view
 * when no key matches.
 */
#include "ui/team/TeamNames.h"

#include <array>
#include <utility>

namespace tl::TeamNames {

namespace {

// N is deduced, so tables of different lengths share this one search. The views returned point
// into string literals and stay valid for the whole run.
template <size_t N>
std::string_view lookUp(const std::array<std::pair<int32_t, std::string_view>, N>& names,
                        int32_t id) {
  for (const auto& [key, name] : names)
    if (key == id) return name;
  return {};
}

constexpr std::array<std::pair<int32_t, std::string_view>, 4> kHeroBought = {{
    {1, "金币解锁詹蓝"},
    {2, "金币解锁赵莹空"},
    {3, "金币解锁楚大校"},
    {4, "金币解锁猩皇"},
}};

constexpr std::array<std::pair<int32_t, std::string_view>, 4> kHeroByAdverts = {{
    {1, "视频解锁詹蓝"},
    {2, "视频解锁赵莹空"},
    {3, "视频解锁楚大校"},
    {4, "视频解锁猩皇"},
}};

// The ids have gaps: 50000 and 50005 have names, while 50001 to 50004 fall through to the empty
// text.
constexpr std::array<std::pair<int32_t, std::string_view>, 10> kGeneBought = {{
    {50000, "解锁李帅兮一阶基因锁"},
    {50005, "解锁李帅兮心灵之光"},
    {50006, "解锁詹蓝一阶基因锁"},
    {50011, "解锁詹蓝心灵之光"},
    {50012, "解锁赵莹空一阶基因锁"},
    {50017, "解锁赵莹空心灵之光"},
    {50018, "解锁楚大校一阶基因锁"},
    {50023, "解锁楚大校心灵之光"},
    {50024, "解锁猩皇一阶基因锁"},
    {50029, "解锁猩皇心灵之光"},
}};

}  // namespace

std::string_view HeroBought(int32_t heroID) {
  return lookUp(kHeroBought, heroID);
}
std::string_view HeroByAdverts(int32_t heroID) {
  return lookUp(kHeroByAdverts, heroID);
}
std::string_view GeneBought(int32_t goodsID) {
  return lookUp(kGeneBought, goodsID);
}

}  // namespace tl::TeamNames
