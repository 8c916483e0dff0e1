// The daily count of rescues ("时光回溯"): two a day are free, every further one needs a rewarded
// advert. The count is part of the saved global data.
#pragma once

namespace tl {

// The next rescue today is free.
bool RescueIsFree();
// Counts a free rescue; the first of the day also records the time.
void CountFreeRescue();

}  // namespace tl
