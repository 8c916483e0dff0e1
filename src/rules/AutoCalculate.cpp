#include "rules/AutoCalculate.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "rules/ValueTools.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

// The automatic formulas whose write is under way, outermost first. A write fires the written
// parameter's broadcasts, which may start automatic formulas again; a chain that keeps changing
// the values it listens to would never end.
std::vector<int32_t>& writing() {
  static std::vector<int32_t> ids;
  return ids;
}

class Writing {
 public:
  explicit Writing(int32_t id) { writing().push_back(id); }
  ~Writing() { writing().pop_back(); }
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;
};

// The ids of the ring that leads back to id: from its last start on the chain to the end, then
// id again; the whole chain when id is not on it.
std::string ringText(const std::vector<int32_t>& chain, int32_t id) {
  size_t from = 0;
  for (size_t i = chain.size(); i > 0; --i) {
    if (chain[i - 1] == id) {
      from = i - 1;
      break;
    }
  }
  std::string text;
  for (size_t i = from; i < chain.size(); ++i) text += fmt::format("{} → ", chain[i]);
  return text + std::to_string(id);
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
  const std::vector<int32_t>& chain = writing();
  if (chain.size() >= MaxNestedWrites) {
    BaseDebug::printError(
        fmt::format("AutoCalculate 自动公式循环触发! 自动公式链:{} 已嵌套 {} 层，不再写入",
                    ringText(chain, mID), chain.size()));
    return;
  }
  const Writing guard(mID);
  ValueTools::SetValue(mLocationParams, mCalculateID);
}

}  // namespace tl
