/*
 * Sends one music, effect or vibration command to the sound port, chosen by the row's "type".
 * Without a port nothing happens, and a type that has no case is ignored.
 */
#include "rules/PlaySoundEvt.h"

#include "app/SoundPort.h"

namespace tl {

void PlaySoundEvt::DoEvent(BaseObj* trigger) {
  (void)trigger;
  SoundPort* sound = SoundPort::Get();
  if (!sound) return;
  switch (mData->GetInt(PROPERTY_TYPE)) {
    case 0:
      sound->PlayMusic(mData->getString(PROPERTY_NAME));
      break;
    case 1:
      sound->PlayEffect(mData->getString(PROPERTY_NAME));
      break;
    case 2:
      sound->StopMusic();
      break;
    case 3: {
      // A missing name would stop every effect; the event names one.
      const std::string_view name = mData->getString(PROPERTY_NAME);
      if (!name.empty()) sound->StopEffect(name);
      break;
    }
    // Vibration reads no name and uses the port's default length.
    case 50:
      sound->Vibrate(SoundPort::DefaultShakeMS);
      break;
    default:
      break;
  }
}

}  // namespace tl
