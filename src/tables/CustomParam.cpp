/*
 * Fills a custom parameter from one table row, checking the schema before it reads a column that
 * may be absent.
 */
#include "tables/CustomParam.h"

#include "tables/UniversData.h"

namespace tl {

namespace {

std::vector<int32_t> optionalIntArray(const UniversData& data, std::string_view name) {
  // A negative index means the schema has no int-array column of this name, so the list stays
  // empty.
  if (data.schema().find(IO_PARAM_TYPE::IntArray, name) < 0) return {};
  const std::span<const int32_t> list = data.getIntArray(name);
  return {list.begin(), list.end()};
}

}  // namespace

CustomParam::CustomParam(const UniversData& data)
    : mID(data.getID()),
      mName(data.getName()),
      mNickname(data.getString(PropertyNickname)),
      mType(data.GetInt(PropertyType)),
      mSave(data.getBool(PropertySave)),
      mBroadcastIDList(optionalIntArray(data, PropertyBroadcastID)),
      mBroadcastDelays(optionalIntArray(data, BroadcastDelays)),
      mData(&data) {
  // Without this column the member keeps its default of -1.
  if (data.HaveInt(PropertyConneceID)) mConnectPropertyID = data.GetInt(PropertyConneceID);
}

}  // namespace tl
