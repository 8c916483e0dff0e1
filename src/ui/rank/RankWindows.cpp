/*
 * Registers the leaderboard's classes by name; the two windows inherit from "BaseWindow", while
 * the row is a plain component.
 */
#include "ui/rank/RankWindows.h"

#include "engine/ComponentRegistry.h"
#include "ui/rank/NameInputUI.h"
#include "ui/rank/RankItem.h"
#include "ui/rank/RankUI.h"

namespace tl {

void registerRankWindows(engine::ComponentRegistry& registry) {
  registry.add<RankUI>("RankUI").inherits("BaseWindow");
  registry.add<RankItem>("RankItem");
  registry.add<NameInputUI>("NameInputUI").inherits("BaseWindow");
}

}  // namespace tl
