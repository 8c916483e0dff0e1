// The connected parameters: a custom parameter may name another parameter that mirrors each of
// its changes.
#include "data/GlobalData.h"
#include "data/HeroData.h"

namespace tl {

namespace {

// Applies the change to the connected parameter of id, through setGlobal for a global
// definition and setHero on the hero (the current one when none is given) for a hero one.
template <class SetGlobal, class SetHero>
void setConnectParam(int32_t id, HeroData* hero, SetGlobal setGlobal, SetHero setHero) {
  GlobalData& global = GlobalData::Ins();
  if (const CustomParam* param = global.GetGlobalCustomParam(id)) {
    if (param->mConnectPropertyID >= 0) setGlobal(global, param->mConnectPropertyID);
    return;
  }
  const CustomParam* param = global.GetHeroCustomParam(id);
  if (!param || param->mConnectPropertyID < 0) return;
  if (!hero) hero = global.GetCurHero();
  if (hero) setHero(*hero, param->mConnectPropertyID);
}

}  // namespace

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
