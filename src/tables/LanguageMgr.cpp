/*
 * Picks the interface language, looks up translated text in the tables loaded by ExcelTools, and
 * refreshes registered elements when the language changes. Construction takes the locale's
 * language first and then lets a stored choice override it. setCurLanguage changes only the
 * running state, so a choice lasts beyond this run only if doSave is called as well. Elements are
 * held by handles that do not keep them alive.
 */
#include "tables/LanguageMgr.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "tables/ExcelTools.h"
#include "util/Errors.h"
#include "util/MyTools.h"
#include "util/TextConfig.h"

namespace tl {

namespace {

// The text is copied at once because the buffer getenv points to can change with later changes to
// the environment.
std::optional<std::string> processEnv(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace

LanguageMgr& LanguageMgr::Ins() {
  static LanguageMgr ins;
  return ins;
}

LanguageMgr::LanguageMgr() : LanguageMgr(processEnv) {}

LanguageMgr::LanguageMgr(const EnvLookup& env) {
  // init must come first: doLoad passes the language set here as the default for a missing
  // preference.
  init(env);
  doLoad();
}

std::string LanguageMgr::languageFromLocale(const EnvLookup& env) {
  // POSIX order of precedence for messages; an empty variable counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = env(name);
    if (!value || value->empty()) continue;
    // The size test guards the two index reads. "zh_TW.UTF-8" gives "chs" and "C" gives "en". The
    // first non-empty variable decides alone, so LC_ALL=C wins over LANG=zh_CN.
    const bool chinese =
        value->size() >= 2 && std::tolower((*value)[0]) == 'z' && std::tolower((*value)[1]) == 'h';
    return std::string(chinese ? SIMPLE_CHINESE : ENGLISH);
  }
  return std::string(ENGLISH);
}

void LanguageMgr::init(const EnvLookup& env) {
  mCurLanguage = languageFromLocale(env);
}

void LanguageMgr::doSave() const {
  engine::prefs().setString(SAVE_LANGUAGE, mCurLanguage);
  // The store is otherwise only written by others; a language choice is rare, so write it now.
  engine::prefs().save();
}

void LanguageMgr::doLoad() {
  mCurLanguage = engine::prefs().getString(SAVE_LANGUAGE, mCurLanguage);
}

void LanguageMgr::setCurLanguage(std::string_view languageName) {
  // Setting the same language again refreshes nothing.
  if (languageName == mCurLanguage) return;
  mCurLanguage = std::string(languageName);
  refreshTransList();
}

const std::string& LanguageMgr::getLanguageContent(
    const std::map<std::string, std::string, std::less<>>& list) const {
  const auto it = list.find(mCurLanguage);
  if (it == list.end())
    throw MissingKeyError("LanguageMgr.getLanguageContent 无对应语言! 语言:" + mCurLanguage);
  return it->second;
}

const ExcelLanguageNormalData& LanguageMgr::getExcelNormalLanguageData(
    std::string_view languagePage, std::string_view id) {
  const auto page = ExcelTools::mLanguageExcelDic.find(languagePage);
  if (page == ExcelTools::mLanguageExcelDic.end())
    throw MissingKeyError("LanguageMgr.getExcelNormalLanguageData 无对应语言表页! 表页:" +
                          std::string(languagePage));
  const auto row = page->second.find(id);
  if (row == page->second.end())
    throw MissingKeyError("LanguageMgr.getExcelNormalLanguageData 无对应语言id! 表页:" +
                          std::string(languagePage) + " id:" + std::string(id));
  // The reference points into ExcelTools' own table, so it is valid only while that row stays
  // there.
  return row->second;
}

std::string LanguageMgr::getTransContent(std::string_view languagePage, std::string_view id,
                                         std::optional<std::string_view> replaceStr) const {
  const std::string& content =
      getLanguageContent(getExcelNormalLanguageData(languagePage, id).mContentList);
  // Only none leaves the marker in place; an empty replacement still goes through replaceMarker.
  if (!replaceStr) return content;
  return MyTools::replaceMarker(content, textConfig().ExchangeFlag, *replaceStr);
}

void LanguageMgr::addToTransList(LanguageTarget& source) {
  auto& list = mTransTextList[source.transId()];
  const engine::Handle<LanguageTarget> handle(&source);
  // Registering an element twice under one id keeps a single entry, so it is refreshed once.
  if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

void LanguageMgr::removeFromTransList(const LanguageTarget& source) {
  // The list is found by the element's present id, so an element must unregister before its id
  // changes; otherwise its old entry stays behind.
  const auto it = mTransTextList.find(source.transId());
  if (it == mTransTextList.end()) return;
  auto& list = it->second;
  // Gone elements are dropped on the way.
  std::erase_if(list,
                [&](const engine::Handle<LanguageTarget>& h) { return !h || h.get() == &source; });
  if (list.empty()) mTransTextList.erase(it);
}

void LanguageMgr::refreshTransList() {
  // A refresh may register or unregister elements, so walk a copy.
  std::vector<engine::Handle<LanguageTarget>> targets;
  for (const auto& [id, list] : mTransTextList)
    targets.insert(targets.end(), list.begin(), list.end());
  // As at every callback boundary, a failing element is logged and the others still refresh.
  for (const auto& target : targets) {
    LanguageTarget* t = target.get();
    // Checked at this point and not while copying, because the refresh of an earlier element may
    // have destroyed this one.
    if (!t) continue;
    engine::runGuarded([t] { t->refresh(); },
                       [t] { return "LanguageMgr.refreshTransList \"" + t->node().path() + "\""; });
  }
}

}  // namespace tl
