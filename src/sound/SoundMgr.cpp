/*
 * Loads clips by path and hands them to one music player or to a growing list of effect players.
 * Effect ids become names through the table read in the constructor, then take the same path as
 * names. Holding a clip is what marks an effect player as busy: starting an effect looks for a
 * player without one, and stopping takes the clip away. Music asked for while its switch is off is
 * kept for later, whereas such an effect is dropped.
 */
#include "sound/SoundMgr.h"

#include <fmt/format.h>

#include "app/BaseResTools.h"
#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "engine/ui/Text.h"
#include "sound/Vibrano.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

std::string switchText(std::string_view what, bool on) {
  return std::string(what) + "\n" + (on ? "关" : "开");
}

}  // namespace

SoundMgr& SoundMgr::Ins() {
  return Singleton<SoundMgr>::Ins();
}

SoundMgr::SoundMgr() {
  mAudioEffSources.emplace_back(0);
  const ExcelTools::Page* page = ExcelTools::getPageData(ExcelPageName::SoundEff, true);
  if (!page) return;
  for (const UniversData& row : *page) {
    // The try is inside the loop, so a row that throws is logged and the rows after it are still
    // read.
    try {
      mSoundEffDic[row.getID()] = std::string(row.getString(PropertyEffName));
    } catch (const std::exception& e) {
      BaseDebug::printError("SoundMgr.SoundMgr 音效表读取报错! " + std::string(e.what()));
    }
  }
}

void SoundMgr::PlayClip(std::string_view path, bool loop, AudioPlayer& player) {
  const engine::AudioClip* clip = BaseResTools::LoadAsset(path, false);
  if (!clip) return;
  player.setClip(clip, loop);
  player.play();
}

void SoundMgr::PlayBGM(std::string_view name) {
  const std::string path = std::string(MusicDir) + std::string(name);
  if (GlobalData::Ins().mSoundMusic) {
    setVolume(mAudioBgm, mBgmVolume);
    PlayClip(path, true, mAudioBgm);
  } else if (const engine::AudioClip* clip = BaseResTools::LoadAsset(path, false)) {
    mAudioBgm.setClip(clip, true);
  }
}

void SoundMgr::PlayEff(std::string_view name, bool loop) {
  if (!GlobalData::Ins().mSoundEff) return;
  AudioPlayer* free = nullptr;
  for (AudioPlayer& player : mAudioEffSources)
    if (!player.clip()) {
      free = &player;
      break;
    }
  // The index is the size before the addition, so the second player gets 1. Growing the vector may
  // move its elements, so pointers from an earlier getEff must not be kept across this call.
  if (!free) free = &mAudioEffSources.emplace_back(static_cast<int>(mAudioEffSources.size()));
  // This comes after the possible addition so that a new player also has the current volume before
  // it plays.
  for (AudioPlayer& player : mAudioEffSources) setVolume(player, mEffVolume);
  PlayClip(std::string(EffDir) + std::string(name), loop, *free);
}

void SoundMgr::PlayEff(int32_t id, bool loop) {
  if (const std::string* name = effName(id)) PlayEff(*name, loop);
}

void SoundMgr::stopEff(MaybeText name) {
  if (name) {
    if (AudioPlayer* player = getEff(*name)) player->setClip(nullptr, false);
    return;
  }
  for (AudioPlayer& player : mAudioEffSources)
    if (player.clip()) player.setClip(nullptr, false);
}

void SoundMgr::stopEff(int32_t id) {
  // An empty MaybeText would stop every effect, so an unknown id must end here.
  if (const std::string* name = effName(id)) stopEff(MaybeText(*name));
}

void SoundMgr::pauseBgm() {
  mAudioBgm.pause();
}

void SoundMgr::resumeBgm() {
  mAudioBgm.play();
}

void SoundMgr::startBgm() {
  if (GlobalData::Ins().mSoundMusic) mAudioBgm.play();
}

void SoundMgr::stopBgm() {
  mAudioBgm.stop();
}

void SoundMgr::setMusic(bool on) {
  // The switch is written first because startBgm reads it.
  GlobalData::Ins().mSoundMusic = on;
  if (on)
    startBgm();
  else
    pauseBgm();
}

void SoundMgr::setSound(bool on) {
  GlobalData::Ins().mSoundEff = on;
  if (!on) stopEff(std::nullopt);
}

void SoundMgr::setShake(bool on) {
  GlobalData::Ins().mShake = on;
}

void SoundMgr::DoShake(int64_t milliseconds) {
  if (GlobalData::Ins().mShake) Vibrano::ShakePhone(milliseconds);
}

void SoundMgr::setOppositenSound(engine::Text& text) {
  setSound(!GlobalData::Ins().mSoundEff);
  // The flag is read again after the flip: turning effects off writes "音效", a line break and "开".
  text.setText(switchText("音效", GlobalData::Ins().mSoundEff));
}

void SoundMgr::setOppositenShake(engine::Text& text) {
  setShake(!GlobalData::Ins().mShake);
  text.setText(switchText("震动", GlobalData::Ins().mShake));
}

void SoundMgr::setBgmVolume(float volume) {
  mBgmVolume = volume;
  setVolume(mAudioBgm, volume);
}

void SoundMgr::setEffVolume(float volume) {
  mEffVolume = volume;
  for (AudioPlayer& player : mAudioEffSources) setVolume(player, volume);
}

void SoundMgr::setVolume(AudioPlayer& player, float volume) {
  if (player.volume() != volume) player.setVolume(volume);
}

AudioPlayer* SoundMgr::getEff(std::string_view name) {
  for (AudioPlayer& player : mAudioEffSources)
    if (player.clip() && player.clipName() == name) return &player;
  return nullptr;
}

// The pointer leads into mSoundEffDic and holds as long as that entry is not erased.
const std::string* SoundMgr::effName(int32_t id) const {
  const auto it = mSoundEffDic.find(id);
  if (it != mSoundEffDic.end()) return &it->second;
  BaseDebug::printError(fmt::format("SoundMgr 音效表无对应id! id:{}", id));
  return nullptr;
}

}  // namespace tl
