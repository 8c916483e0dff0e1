/*
 * Fills in one tab's caption and percentage and switches its colours. Set must come before
 * DrawPercent, which asks for the share of the id stored there.
 */
#include "ui/achieve/AchWorldBtn.h"

#include <string>

#include "ui/NodeLookup.h"
#include "ui/achieve/AchievementRewards.h"

namespace tl {

void AchWorldBtn::findNodes() {
  // Looks only once, from onCreate or the first Set, whichever comes first; a part not found then
  // stays empty and is skipped later.
  if (mFound) return;
  mFound = true;
  mName = FindComponent<engine::Text>(*this, "Name");
  mTxtDe = FindComponent<engine::Text>(*this, "Num");
  mButton = node().getComponent<engine::Button>();
}

void AchWorldBtn::Set(int32_t id, std::string_view caption) {
  findNodes();
  mID = id;
  if (engine::Text* name = mName.get()) name->setText(std::string(caption));
}

void AchWorldBtn::DrawPercent() {
  if (engine::Text* num = mTxtDe.get()) num->setText(WorldPercentText(mID));
}

void AchWorldBtn::SetSelected(bool selected) {
  if (engine::Button* button = mButton.get()) button->setInteractable(!selected);
  for (engine::Text* text : {mName.get(), mTxtDe.get()})
    if (text) text->setColor(selected ? Black : White);
}

}  // namespace tl
