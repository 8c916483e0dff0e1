// SoundMgr: the game's music, sound effects and vibration, each only while the player has its
// switch on (GlobalData mSoundMusic, mSoundEff, mShake). There is no audio output yet: every call
// that would play, stop or vibrate writes a debug line saying so, and a switched-off kind does
// nothing at all.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "util/MyTools.h"

namespace tl {

class SoundMgr {
 public:
  // Column of the effect name in the page "SoundEff".
  static constexpr std::string_view PropertyEffName = "effName";
  // Folders of the clips among the resources.
  static constexpr std::string_view MusicDir = "Audio/Music/";
  static constexpr std::string_view EffDir = "Audio/eff/";
  // How long a sound event's vibration lasts.
  static constexpr int64_t DefaultShakeMS = 100;

  // The one instance, made on first use.
  static SoundMgr& Ins();

  // Reads the effect names of the page "SoundEff" (row id → "effName"); a missing page leaves
  // none.
  SoundMgr();

  float mBgmVolume = 1;
  float mEffVolume = 1;
  std::map<int32_t, std::string> mSoundEffDic;

  // Music "Audio/Music/" + name, looping. While music is off it is only kept, so switching music
  // on plays it.
  void PlayBGM(std::string_view name);
  // Effect "Audio/eff/" + name, when effects are on.
  void PlayEff(std::string_view name, bool loop = false);
  // The effect that "SoundEff" names for the id; an unknown id is logged and plays nothing.
  void PlayEff(int32_t id, bool loop = false);
  // Stops the effect of that name, or every effect with none.
  void stopEff(MaybeText name);
  void stopEff(int32_t id);
  void pauseBgm();
  void resumeBgm();
  // Plays the kept music when music is on.
  void startBgm();
  void stopBgm();
  // The three switches: music on starts the kept music, off pauses it; effects off stops them.
  void setMusic(bool on);
  void setSound(bool on);
  void setShake(bool on);
  // Vibrates that long when vibration is on.
  void DoShake(int64_t milliseconds);

  // The music kept for the music player (empty: none) and whether it is playing.
  const std::string& getBgm() const { return mBgm; }
  bool isBgmPlaying() const { return mBgmPlaying; }

 private:
  const std::string* effName(int32_t id) const;

  std::string mBgm;
  bool mBgmPlaying = false;
};

}  // namespace tl
