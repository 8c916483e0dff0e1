// SoundMgr: the game's music, sound effects and vibration, each only while the player has its
// switch on (GlobalData mSoundMusic, mSoundEff, mShake). One music player and a list of effect
// players that grows only when every player is busy; an effect player is free again once its
// clip has ended, a looping one once it is stopped. It is the sound port of the layers below.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/SoundPort.h"
#include "sound/AudioPlayer.h"
#include "util/MyTools.h"

namespace tl {

namespace engine {
class Text;
}

class SoundMgr : public SoundPort {
 public:
  // Column of the effect name in the page "SoundEff".
  static constexpr std::string_view PropertyEffName = "effName";
  // Folders of the clips among the resources.
  static constexpr std::string_view MusicDir = "Audio/Music/";
  static constexpr std::string_view EffDir = "Audio/eff/";
  // The one instance, made on first use.
  static SoundMgr& Ins();

  // The music player, one effect player, and the effect names of the page "SoundEff" (row id →
  // "effName"); a missing page leaves none.
  SoundMgr();

  float mBgmVolume = 1;
  float mEffVolume = 1;
  AudioPlayer mAudioBgm;
  std::vector<AudioPlayer> mAudioEffSources;
  std::map<int32_t, std::string> mSoundEffDic;

  // Music "Audio/Music/" + name, looping, from its start. While music is off it is only given to
  // the music player, so switching music on plays it.
  void PlayBGM(std::string_view name);
  // Effect "Audio/eff/" + name on the first free effect player (a new one when all are busy),
  // when effects are on.
  void PlayEff(std::string_view name, bool loop = false);
  // The effect that "SoundEff" names for the id; an unknown id is logged and plays nothing.
  void PlayEff(int32_t id, bool loop = false);
  // Stops the effect of that name, or every effect with none; a stopped player is free.
  void stopEff(MaybeText name);
  void stopEff(int32_t id);
  void pauseBgm();
  void resumeBgm();
  // Plays the music player when music is on.
  void startBgm();
  void stopBgm();
  // The three switches: music on starts the music player, off pauses it; effects off stops them.
  void setMusic(bool on);
  void setSound(bool on);
  void setShake(bool on);
  // Vibrates that long when vibration is on.
  void DoShake(int64_t milliseconds);

  // The sound port: the operations above.
  void PlayMusic(std::string_view name) override { PlayBGM(name); }
  void PlayEffect(std::string_view name) override { PlayEff(name); }
  void StopMusic() override { stopBgm(); }
  void StopEffect(std::string_view name) override { stopEff(MaybeText(name)); }
  void Vibrate(int64_t milliseconds) override { DoShake(milliseconds); }
  // Flip a switch and write on the text what pressing again will do: "音效" or "震动", a line
  // break, and "开" (switch on) or "关" (switch off).
  void setOppositenSound(engine::Text& text);
  void setOppositenShake(engine::Text& text);
  // The volumes (0 to 1) of the music and of every effect, kept for the players made later.
  void setBgmVolume(float volume);
  void setEffVolume(float volume);
  void setVolume(AudioPlayer& player, float volume);

  AudioPlayer& getBgm() { return mAudioBgm; }
  // The effect player holding the clip of that name, or null.
  AudioPlayer* getEff(std::string_view name);

 private:
  void PlayClip(std::string_view path, bool loop, AudioPlayer& player);
  const std::string* effName(int32_t id) const;
};

}  // namespace tl
