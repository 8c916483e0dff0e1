#include "rules/PlaySoundEvt.h"

#include "sound/SoundMgr.h"

namespace tl {

void PlaySoundEvt::DoEvent(BaseObj* trigger) {
  (void)trigger;
  SoundMgr& sound = SoundMgr::Ins();
  switch (mData->GetInt(PROPERTY_TYPE)) {
    case 0:
      sound.PlayBGM(mData->getString(PROPERTY_NAME));
      break;
    case 1:
      sound.PlayEff(mData->getString(PROPERTY_NAME));
      break;
    case 2:
      sound.stopBgm();
      break;
    case 3: {
      // A missing name would stop every effect; the event names one.
      const std::string_view name = mData->getString(PROPERTY_NAME);
      if (!name.empty()) sound.stopEff(MaybeText(name));
      break;
    }
    case 50:
      sound.DoShake(SoundMgr::DefaultShakeMS);
      break;
    default:
      break;
  }
}

}  // namespace tl
