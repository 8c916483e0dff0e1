// AutoCalculate: writes a formula's value into a value location whenever one of the broadcasts
// it lists fires. Built at table load from a row of the page "AutoCalculate"; its listeners stay
// on the bus for the life of the application.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "app/CallBack.h"
#include "tables/ReflexTools.h"
#include "tables/UniversData.h"

namespace tl {

class AutoCalculate : public ReflexObject {
 public:
  static constexpr std::string_view LocationParams = "locationParams";
  static constexpr std::string_view CalculateID = "calculateID";
  static constexpr std::string_view Broadcasts = "broadcasts";
  // How many automatic formula writes may run inside one another. A formula that writes a value
  // it listens to comes back at once; when its value settles the chain ends after a step or two,
  // and a chain this deep is a loop of the content.
  static constexpr size_t MaxNestedWrites = 32;

  // Reads the row and listens for every id of "broadcasts" (none when the column is absent).
  explicit AutoCalculate(const UniversData& data);
  // Takes the listeners off the bus (only tests and a full table reset drop formulas).
  ~AutoCalculate() override;
  AutoCalculate(const AutoCalculate&) = delete;
  AutoCalculate& operator=(const AutoCalculate&) = delete;

  int32_t GetID() const { return mID; }
  // Whatever the payload: formula mCalculateID into mLocationParams, set type Set. Inside
  // MaxNestedWrites writes of automatic formulas it writes nothing and logs the loop's ids.
  void ReceiveBroadcast(const BoxList& param);

  int32_t mID;
  std::span<const int32_t> mLocationParams;
  int32_t mCalculateID;

 private:
  CallBackU mListener;
  std::span<const int32_t> mBroadcasts;
};

}  // namespace tl
