/*
 * Links choices shown together through one shared list of raw pointers, so a press on one blocks
 * them all; linked choices must not move while the list is in use.
 */
#include "rules/DialogChooseContent.h"

#include <algorithm>

namespace tl {

void DialogChooseContent::InitConnectChooseList(const std::shared_ptr<ChooseList>& list) {
  mEffBtnList = list;
  mCanPress = true;
  if (list && std::find(list->begin(), list->end(), this) == list->end()) list->push_back(this);
}

void DialogChooseContent::DoPress() {
  mCanPress = false;
  if (!mEffBtnList) return;
  for (DialogChooseContent* choice : *mEffBtnList) choice->mCanPress = false;
}

void DialogChooseContent::Clear() {
  mEffBtnList.reset();
  mCanPress = true;
}

}  // namespace tl
