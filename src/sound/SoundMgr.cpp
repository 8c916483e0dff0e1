#include "sound/SoundMgr.h"

#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

// Every line of the silent player starts so, so the log shows what would have sounded.
void say(std::string_view what) {
  BaseDebug::println("SoundMgr (silent): " + std::string(what));
}

}  // namespace

SoundMgr& SoundMgr::Ins() {
  return Singleton<SoundMgr>::Ins();
}

SoundMgr::SoundMgr() {
  const ExcelTools::Page* page = ExcelTools::getPageData(ExcelPageName::SoundEff, true);
  if (!page) return;
  for (const UniversData& row : *page) {
    try {
      mSoundEffDic[row.getID()] = std::string(row.getString(PropertyEffName));
    } catch (const std::exception& e) {
      BaseDebug::printError("SoundMgr.SoundMgr 音效表读取报错! " + std::string(e.what()));
    }
  }
}

void SoundMgr::PlayBGM(std::string_view name) {
  mBgm = std::string(MusicDir) + std::string(name);
  mBgmPlaying = GlobalData::Ins().mSoundMusic;
  say((mBgmPlaying ? "play music " : "keep music (music off) ") + mBgm);
}

void SoundMgr::PlayEff(std::string_view name, bool loop) {
  if (!GlobalData::Ins().mSoundEff) return;
  say(std::string(loop ? "loop effect " : "play effect ") + std::string(EffDir) +
      std::string(name));
}

void SoundMgr::PlayEff(int32_t id, bool loop) {
  if (const std::string* name = effName(id)) PlayEff(*name, loop);
}

void SoundMgr::stopEff(MaybeText name) {
  say(name ? "stop effect " + std::string(EffDir) + std::string(*name) : "stop every effect");
}

void SoundMgr::stopEff(int32_t id) {
  if (const std::string* name = effName(id)) stopEff(MaybeText(*name));
}

void SoundMgr::pauseBgm() {
  if (!mBgmPlaying) return;
  mBgmPlaying = false;
  say("pause music " + mBgm);
}

void SoundMgr::resumeBgm() {
  if (mBgm.empty() || mBgmPlaying) return;
  mBgmPlaying = true;
  say("resume music " + mBgm);
}

void SoundMgr::startBgm() {
  if (GlobalData::Ins().mSoundMusic) resumeBgm();
}

void SoundMgr::stopBgm() {
  if (mBgm.empty()) return;
  say("stop music " + mBgm);
  mBgmPlaying = false;
}

void SoundMgr::setMusic(bool on) {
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
  if (GlobalData::Ins().mShake) say("vibrate " + std::to_string(milliseconds) + " ms");
}

const std::string* SoundMgr::effName(int32_t id) const {
  const auto it = mSoundEffDic.find(id);
  if (it != mSoundEffDic.end()) return &it->second;
  BaseDebug::printError("SoundMgr 音效表无对应id! id:" + std::to_string(id));
  return nullptr;
}

}  // namespace tl
