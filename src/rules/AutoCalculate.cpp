#include "rules/AutoCalculate.h"

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "rules/ValueTools.h"

namespace tl {

AutoCalculate::AutoCalculate(const UniversData& data)
    : mID(data.getID()),
      mLocationParams(data.getIntArray(LocationParams)),
      mCalculateID(data.GetInt(CalculateID)) {
  if (!data.HaveProperty(Broadcasts)) return;
  mBroadcasts = data.getIntArray(Broadcasts);
  mListener = CallBackU([this](const BoxList& param) { ReceiveBroadcast(param); });
  BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
  for (const int32_t id : mBroadcasts) bus.add(static_cast<BroadcastEnum>(id), mListener);
}

AutoCalculate::~AutoCalculate() {
  if (!mListener) return;
  BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
  for (const int32_t id : mBroadcasts) bus.remove(static_cast<BroadcastEnum>(id), mListener);
}

void AutoCalculate::ReceiveBroadcast(const BoxList& param) {
  (void)param;
  ValueTools::SetValue(mLocationParams, mCalculateID);
}

}  // namespace tl
