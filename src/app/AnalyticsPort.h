// AnalyticsPort: how the layers below the web services send what the analytics and the
// leaderboard are told: named hit points (the end of a world, a completed achievement) and the
// upload of the achievement points. The web services register at start-up how to find them;
// without them nothing is sent.
#pragma once

#include <string_view>

#include "app/Port.h"

namespace tl {

class AnalyticsPort : public Port<AnalyticsPort> {
 public:
  virtual ~AnalyticsPort() = default;

  // A named custom event.
  virtual void EventHitPoint(std::string_view eventName) = 0;
  // The player's achievement points to the leaderboard.
  virtual void UploadAchievementPoints() = 0;
};

}  // namespace tl
