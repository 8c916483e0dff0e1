// SoundPort: how the layers below the sound manager ask for music, sound effects and vibration
// (a sound event of the tables, the run's music). The sound manager registers at start-up how
// to find it; without it nothing is heard.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/Port.h"

namespace tl {

class SoundPort : public Port<SoundPort> {
 public:
  // How long a sound event's vibration lasts.
  static constexpr int64_t DefaultShakeMS = 100;

  virtual ~SoundPort() = default;

  // The music of that name ("Audio/Music/" + name), looping.
  virtual void PlayMusic(std::string_view name) = 0;
  // The sound effect of that name ("Audio/eff/" + name), once.
  virtual void PlayEffect(std::string_view name) = 0;
  virtual void StopMusic() = 0;
  // Stops the effect of that name.
  virtual void StopEffect(std::string_view name) = 0;
  // Vibrates for that long, when vibration is switched on.
  virtual void Vibrate(int64_t milliseconds) = 0;
};

}  // namespace tl
