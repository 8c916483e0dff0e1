// The rescue ("时光回溯") of a run: two a day are free, every further one needs a rewarded advert;
// the daily count is part of the saved global data. Taking or refusing it answers the run's
// offer. The rescue window and a run session both use these.
#pragma once

#include <cstdint>

namespace tl {

// The next rescue today is free.
bool RescueIsFree();
// Counts a free rescue; the first of the day also records the time.
void CountFreeRescue();
// The offer is answered and the rescue event nextId runs; then the death check is armed again
// (a life still at 0 or less is another death).
void TakeRescue(int32_t nextId);
// The offer is answered and the refusal event downID runs, or without one (0) the end screen
// opens in the middle layer.
void RefuseRescue(int32_t downID);

}  // namespace tl
