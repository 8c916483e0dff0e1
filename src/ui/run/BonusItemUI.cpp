/*
 * Fills the buff details window from a Goods and closes it on a tap. Init and DoStart both look up
 * the nodes first, so either may run before the other.
 */
#include "ui/run/BonusItemUI.h"

#include <string>

#include "data/Goods.h"
#include "ui/NodeLookup.h"

namespace tl {

void BonusItemUI::findNodes() {
  if (mFound) return;
  mFound = true;
  mNameTxt = FindComponent<engine::Text>(*this, "Bg/TxtName");
  mTxtDescribe = FindComponent<engine::Text>(*this, "Bg/TxtDescribe");
  mBtnBg = FindComponent<engine::Button>(*this, "");
}

void BonusItemUI::DoStart() {
  BaseWindow::DoStart();
  findNodes();
  // Closing it is no button press of its own: no sound.
  if (engine::Button* bg = mBtnBg.get())
    RegistBtn(*bg, [this](const BoxList&) { backWindow(true); });
}

void BonusItemUI::Init(const Goods& goods) {
  findNodes();
  if (engine::Text* name = mNameTxt.get()) name->setText(goods.getName());
  std::string describe;
  // The lines are joined as they come, so "A" and "B" give "AB".
  for (const std::string& line : goods.GetGoodeProperty()) describe += line;
  // Keeps the description from staying blank when there are no effect lines.
  if (describe.empty()) describe = NoProperty;
  if (engine::Text* text = mTxtDescribe.get()) text->setText(describe);
}

}  // namespace tl
