// LanguageMgr: the current language of the interface ("chs" or "en") and the elements that show
// translated content from the language pages, refreshed when the language changes.
//
// Without a saved choice the language follows the desktop's locale; a choice stored by doSave()
// is read back at construction, so it survives a restart.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "tables/ExcelLanguageNormalData.h"

namespace tl {

// An interface element that shows a language row's content; LanguageMgr keeps it under its row
// id and calls refresh() when the language changes.
class LanguageTarget : public engine::Component {
 public:
  virtual const std::string& transId() const = 0;
  virtual void refresh() = 0;
};

class LanguageMgr {
 public:
  static constexpr std::string_view SAVE_LANGUAGE = "SaveLanguage";
  static constexpr std::string_view SIMPLE_CHINESE = "chs";
  static constexpr std::string_view ENGLISH = "en";

  // Reads an environment variable; none when it is not set.
  using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

  // The one instance, made on first use.
  static LanguageMgr& Ins();

  // init() from the process environment, then doLoad().
  LanguageMgr();
  explicit LanguageMgr(const EnvLookup& env);

  // The language of the locale: the first non-empty of LC_ALL, LC_MESSAGES and LANG; "chs" when
  // it starts with "zh" in any case (simplified and traditional alike), else "en".
  static std::string languageFromLocale(const EnvLookup& env);
  void init(const EnvLookup& env);

  // Stores the current language under "SaveLanguage" and writes the preference file.
  void doSave() const;
  // Reads "SaveLanguage", keeping the current language when there is none.
  void doLoad();

  // Refreshes every registered element when the language changes.
  void setCurLanguage(std::string_view languageName);
  const std::string& getCurLanguage() const { return mCurLanguage; }

  // The entry of a row's content for the current language; MissingKeyError when it has none.
  const std::string& getLanguageContent(
      const std::map<std::string, std::string, std::less<>>& list) const;
  // MissingKeyError for an unknown page or id.
  static const ExcelLanguageNormalData& getExcelNormalLanguageData(std::string_view languagePage,
                                                                   std::string_view id);
  // The row's content in the current language, its first "&" replaced by replaceStr when given.
  std::string getTransContent(std::string_view languagePage, std::string_view id,
                              std::optional<std::string_view> replaceStr = std::nullopt) const;

  void addToTransList(LanguageTarget& source);
  void removeFromTransList(const LanguageTarget& source);
  // refresh() of every registered element; one that throws is logged and the rest go on.
  void refreshTransList();

  // Row id → registered elements; an element that is gone reads empty and is skipped.
  std::map<std::string, std::vector<engine::Handle<LanguageTarget>>, std::less<>> mTransTextList;
  std::string mCurLanguage;
};

}  // namespace tl
