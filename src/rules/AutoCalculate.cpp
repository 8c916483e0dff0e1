#include "rules/AutoCalculate.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "rules/ValueTools.h"
#include "util/BaseDebug.h"
#include "util/IdChain.h"

namespace tl {

namespace {

// The automatic formulas whose write is under way, outermost first. A write fires the written
// parameter's broadcasts, which may start automatic formulas again; a chain that keeps changing
// the values it listens to would never end.
IdChain& writing() {
  static IdChain chain;
  return chain;
}

}  // namespace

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
  const IdChain& chain = writing();
  if (chain.size() >= MaxNestedWrites) {
    BaseDebug::printError(
        fmt::format("AutoCalculate 自动公式循环触发! 自动公式链:{} 已嵌套 {} 层，不再写入",
                    chain.ringText(mID), chain.size()));
    return;
  }
  const IdChain::Link guard(writing(), mID);
  ValueTools::SetValue(mLocationParams, mCalculateID);
}

}  // namespace tl
