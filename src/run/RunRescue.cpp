#include "run/RunRescue.h"

#include "data/GlobalData.h"
#include "util/MyTools.h"

namespace tl {

bool RescueIsFree() {
  return GlobalData::Ins().mTimeRecallNum < 2;
}

void CountFreeRescue() {
  GlobalData& data = GlobalData::Ins();
  data.mTimeRecallNum += 1;
  if (data.mTimeRecallNum == 1) data.mTimeRecall = MyTools::getCurWSec();
}

}  // namespace tl
