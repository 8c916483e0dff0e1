// DialogChooseContent: one choice of a dialog event, its caption and the events it runs. The
// choices shown together share one list, so the first press among them disables them all.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class DialogChooseContent {
 public:
  using ChooseList = std::vector<DialogChooseContent*>;

  DialogChooseContent(std::string_view caption, std::span<const int32_t> evtIDList)
      : mStr(caption), mEvtIDList(evtIDList) {}

  std::string mStr;
  std::span<const int32_t> mEvtIDList;  // a view into the event's row
  bool mCanPress = true;
  std::shared_ptr<ChooseList> mEffBtnList;

  // Links this choice into the shared list of the choices shown with it (once) and makes it
  // pressable.
  void InitConnectChooseList(const std::shared_ptr<ChooseList>& list);
  // This choice and every choice linked with it can no longer be pressed.
  void DoPress();
  // Unlinked and pressable again.
  void Clear();
};

}  // namespace tl
