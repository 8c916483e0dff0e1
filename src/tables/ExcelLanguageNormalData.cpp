#include "tables/ExcelLanguageNormalData.h"

#include "tables/UniversData.h"

namespace tl {

ExcelLanguageNormalData::ExcelLanguageNormalData(const UniversData& row)
    : mID(row.getStringID()), mType(static_cast<TYPE>(row.GetPropertyType())) {
  // The first two columns are the id and the kind; every later one is a language.
  for (int c = 2; c < row.getParamNum(); ++c) {
    const std::string& code = row.schema().name(c);
    mContentList.emplace(code, row.getString(code));
  }
}

}  // namespace tl
