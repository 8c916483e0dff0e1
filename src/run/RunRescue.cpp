#include "run/RunRescue.h"

#include "app/UINames.h"
#include "app/WindowPort.h"
#include "data/GlobalData.h"
#include "rules/EvtTools.h"
#include "run/TxtDirector.h"
#include "util/MyTools.h"

namespace tl {

namespace {

// Before the event runs: it may offer a rescue of its own.
void answerOffer() {
  if (TxtDirector* director = TxtDirector::Current()) director->mRescueOffer.reset();
}

}  // namespace

bool RescueIsFree() {
  return GlobalData::Ins().mTimeRecallNum < 2;
}

void CountFreeRescue() {
  GlobalData& data = GlobalData::Ins();
  data.mTimeRecallNum += 1;
  if (data.mTimeRecallNum == 1) data.mTimeRecall = MyTools::getCurWSec();
}

void TakeRescue(int32_t nextId) {
  answerOffer();
  EvtTools::DoEvt(nextId);
  // After the rescue event, whose rewards give the life back: armed before it, the hero would
  // die again of the life it died of.
  if (TxtDirector* director = TxtDirector::Current()) director->ArmDeathCheck();
}

void RefuseRescue(int32_t downID) {
  answerOffer();
  if (downID != 0)
    EvtTools::DoEvt(downID);
  else
    WindowPort::Open(UINames::MIDDLE_LAYER, UINames::End_UI, -1);
}

}  // namespace tl
