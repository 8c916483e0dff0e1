// The analytics and advert names of the team screens: what the hero list, the hero unlock and the
// gene-lock unlock report, by hero id or gene-lock goods id.
#pragma once

#include <cstdint>
#include <string_view>

namespace tl {

namespace TeamNames {

inline constexpr std::string_view HeroAdvert = "轮回小队看广告解锁角色";
inline constexpr std::string_view GeneAdvert = "解锁任意基因锁";
inline constexpr std::string_view UseGenes = "使用基因锁";
inline constexpr std::string_view UseStrengthen = "使用强化";
inline constexpr std::string_view OpenTeam = "打开轮回小队";

// A hero bought with currency; "" for ids without a name.
std::string_view HeroBought(int32_t heroID);
// A hero unlocked by adverts; "" for ids without a name.
std::string_view HeroByAdverts(int32_t heroID);
// A gene lock bought with currency; "" (nothing is sent) for ids without a name.
std::string_view GeneBought(int32_t goodsID);

}  // namespace TeamNames

}  // namespace tl
