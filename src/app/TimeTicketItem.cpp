/*
 * Writes a number of seconds as clock text, if the text field exists.
 */
#include "app/TimeTicketItem.h"

#include "util/MyTools.h"

namespace tl {

void TimeTicketItem::refresh(float sec) {
  if (engine::Text* text = mTimeTxt.get()) text->setText(MyTools::transformSecondsToHHMMSS(sec));
}

}  // namespace tl
