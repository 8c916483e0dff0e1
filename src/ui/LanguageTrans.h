// LanguageTrans: the component on an interface element whose text or picture comes from a
// language row (page mLanPage, row mID). It shows the row's content in the current language and
// follows LanguageMgr when the language changes.
// Serialized fields: "mLanPage", "mID".
#pragma once

#include <string>

#include "tables/LanguageMgr.h"

namespace tl {

class LanguageTrans : public LanguageTarget {
 public:
  std::string mLanPage;
  std::string mID;

  const std::string& transId() const override { return mID; }
  // A text row sets the node's Text; an image row sets the node's Image to the language picture
  // named by the content. MissingKeyError for an unknown page, id or language.
  void refresh() override;

 protected:
  void onStart() override;
  void onEnable() override;
  void onDestroy() override;
};

}  // namespace tl
