// The connected parameters: a custom parameter may name another parameter that mirrors each of
// its changes.
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "util/BaseDebug.h"
#include "util/IdChain.h"

namespace tl {

namespace {

// The parameters whose change is being handed on to their connected parameter, outermost first.
// The store of a parameter changes only after its connected one did, so a ring of connections
// (a parameter connected to itself, or back to one earlier on the chain) would never end.
IdChain& handingOn() {
  static IdChain chain;
  return chain;
}

// False, with the ring's ids logged, when id is already handing its change on.
bool mayHandOn(int32_t id) {
  if (!handingOn().contains(id)) return true;
  BaseDebug::printError(
      fmt::format("GlobalData.JudgeSetConnectParam 关联参数循环! 参数链:{} 不再传递",
                  handingOn().ringText(id)));
  return false;
}

// Applies the change to the connected parameter of id, through setGlobal for a global
// definition and setHero on the hero (the current one when none is given) for a hero one.
template <class SetGlobal, class SetHero>
void setConnectParam(int32_t id, HeroData* hero, SetGlobal setGlobal, SetHero setHero) {
  GlobalData& global = GlobalData::Ins();
  if (const CustomParam* param = global.GetGlobalCustomParam(id)) {
    if (param->mConnectPropertyID < 0 || !mayHandOn(id)) return;
    const IdChain::Link guard(handingOn(), id);
    setGlobal(global, param->mConnectPropertyID);
    return;
  }
  const CustomParam* param = global.GetHeroCustomParam(id);
  if (!param || param->mConnectPropertyID < 0) return;
  if (!hero) hero = global.GetCurHero();
  if (!hero || !mayHandOn(id)) return;
  const IdChain::Link guard(handingOn(), id);
  setHero(*hero, param->mConnectPropertyID);
}

}  // namespace

GlobalData::ConnectChainBreak::ConnectChainBreak() {
  mOuter.swap(handingOn().ids());
}

GlobalData::ConnectChainBreak::~ConnectChainBreak() {
  mOuter.swap(handingOn().ids());
}

void GlobalData::JudgeSetConnectParam(int32_t id, int32_t value, SetValueTypeEnum setType,
                                      HeroData* hero) {
  setConnectParam(
      id, hero,
      [&](GlobalData& global, int32_t connected) { global.SetExParamI(connected, value, setType); },
      [&](HeroData& h, int32_t connected) { h.SetExParamI(connected, value, setType); });
}

void GlobalData::JudgeSetConnectParamF(int32_t id, float value, SetValueTypeEnum setType,
                                       HeroData* hero) {
  setConnectParam(
      id, hero,
      [&](GlobalData& global, int32_t connected) { global.SetExParamF(connected, value, setType); },
      [&](HeroData& h, int32_t connected) { h.SetExParamF(connected, value, setType); });
}

}  // namespace tl
