/*
 * Keeps shared logic objects in the order they were added and steps them in that order. Logic0
 * walks the live list by index, while Logic1 walks a copy.
 */
#include "app/LgMgr.h"

#include <algorithm>

#include "engine/Guard.h"

namespace tl {

void LgMgr::AddLogic(std::shared_ptr<BaseLogic> source) {
  if (!source) return;
  mLgList.push_back(source);
  source->DoStart();
}

void LgMgr::RemoveLogic(const BaseLogic& source) {
  const auto it = std::find_if(mLgList.begin(), mLgList.end(),
                               [&](const auto& l) { return l.get() == &source; });
  if (it != mLgList.end()) mLgList.erase(it);
}

void LgMgr::Logic0(float delTime) {
  for (size_t i = 0; i < mLgList.size();) {
    const std::shared_ptr<BaseLogic> logic = mLgList[i];
    // Stays false when the logic throws, so a failing logic keeps its place and is stepped again
    // next time.
    bool ended = false;
    engine::runGuarded([&] { ended = logic->Logic0(delTime); },
                       [] { return std::string("LgMgr.Logic0 logic"); });
    // A logic that ended leaves the list even when it could not remove itself.
    if (ended)
      RemoveLogic(*logic);
    else
      ++i;
  }
}

void LgMgr::Logic1(float delTime) {
  // The copy keeps each logic alive, so one removed during the walk still gets its Logic1.
  const auto logics = mLgList;
  for (const auto& logic : logics) logic->Logic1(delTime);
}

}  // namespace tl
