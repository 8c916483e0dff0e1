// CustomParam: the definition of one custom parameter (a numbered integer or float slot of the
// game), built from one row of a page of the "CustomParams" table file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class UniversData;

class CustomParam {
 public:
  static constexpr std::string_view PropertyType = "type";
  static constexpr std::string_view PropertySave = "save";
  static constexpr std::string_view PropertyNickname = "nickname";
  static constexpr std::string_view PropertyBroadcastID = "broadcastID";
  static constexpr std::string_view PropertyConneceID = "conneceID";
  static constexpr std::string_view BroadcastDelays = "broadcastDelays";

  // Reads the row; "id", "name", "nickname", "type" and "save" are required (MissingKeyError),
  // the broadcast columns and "conneceID" may be absent.
  explicit CustomParam(const UniversData& data);

  int32_t mID;
  std::string mName;
  std::string mNickname;
  // 3 = integer parameter, 5 = float parameter.
  int32_t mType;
  bool mSave;
  // Broadcasts sent after every change; empty when there are none.
  std::vector<int32_t> mBroadcastIDList;
  // Delay in ms per broadcast; empty: all are sent at once.
  std::vector<int32_t> mBroadcastDelays;
  // The connected parameter that receives the same change; negative: none.
  int32_t mConnectPropertyID = -1;
  // The row (owned by the table registry).
  const UniversData* mData;
};

}  // namespace tl
