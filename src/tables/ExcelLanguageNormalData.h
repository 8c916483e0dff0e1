// ExcelLanguageNormalData: one row of a language page of the "Language" table file: an id, a kind
// (text or image) and the content per language code.
#pragma once

#include <map>
#include <string>

namespace tl {

class UniversData;

class ExcelLanguageNormalData {
 public:
  enum class TYPE { IMG = 0, SIMPLE_TXT = 1 };

  // Columns: "id" (string), "type" (int), then one string column per language code. Raises
  // MissingKeyError when one of them is absent or of another type.
  explicit ExcelLanguageNormalData(const UniversData& row);

  std::string mID;
  TYPE mType;
  // Language code → content (a text, or a sprite path for an image row).
  std::map<std::string, std::string, std::less<>> mContentList;
};

}  // namespace tl
