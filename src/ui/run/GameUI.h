// GameUI: the screen a run is played on ("GameUI/GameUI", middle layer, opened when the run
// starts). It shows the hero's head, name and attributes, the buffs with the time they have left,
// the backpack of the goods carried in this run, and the dialog log: one panel per paragraph the
// run showed, newest on top, with its in-world time, its text, its choices and the line of what it
// gave or took. A tap anywhere moves the story on; a choice picks it.
//
// It drives the run only through the run session (UIMgr::GetRunSession): the session records each
// dialog event and grants its rewards, and the screen takes the paragraphs each frame to show
// them, so nothing is granted twice.
//
// Nodes: "Head" (picture) with "Head/Text" (name); "Body", "IQ", "Charm", "Luck", "HP" (life
// 1011), "Att" (1012) and "Life" (survival points 1014), each with its "Num"; "State/BuffItem"
// (the first buff slot: "Name", "Time"); "BackPack/Viewport/Content" with the slots
// "BackPackIteam0" … "BackPackIteam7" (each "Item" with "Item/Image" and "Item/Name", "Num/Num",
// "Have", and "Empty" shown while it holds nothing);
// "DialogScrollView" (the log's scroll view) with "DialogScrollView/Viewport/Content" and the
// hint "DialogScrollView/Hint" shown until the first paragraph. The window's own Button is the
// tap on the whole screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "run/RunSession.h"
#include "ui/BaseWindow.h"

namespace tl {

class Goods;

class GameUI : public BaseWindow {
 public:
  // The backpack slots the template has; goods beyond them get copies of the first.
  static constexpr int32_t SlotCount = 8;

  engine::Handle<engine::Image> mIcon;
  std::vector<engine::Handle<engine::Node>> BackPack;
  std::vector<engine::Handle<engine::Node>> BuffS;
  engine::Handle<engine::Node> BackPackItem;
  engine::Handle<engine::Node> BuffItem;
  engine::Handle<engine::Text> TxtName;
  engine::Handle<engine::Text> TxtBody;
  engine::Handle<engine::Text> TxtIQ;
  engine::Handle<engine::Text> TxtCharm;
  engine::Handle<engine::Text> TxtAtt;
  engine::Handle<engine::Text> TxtLife;
  engine::Handle<engine::Text> TxtHp;
  engine::Handle<engine::Text> TxtLuck;
  int32_t HaveGoods = -1;  // backpack index of the held goods
  engine::Handle<engine::Node> mDialogScrollContentPanel;

  // The time a buff has left: "永久" for negative rounds, else restRound × roundSec seconds in
  // hours ("时") below a day a round, days ("日") below a month, months ("月", 30 days) below a
  // year, else years ("年", 360 days), whole units.
  static std::string BuffTimeText(int32_t restRound, int32_t roundSec);

  // Buff slots (name in the goods' colour, time left) and backpack slots from the current hero.
  void RefreshGoods();
  // The attribute texts from the current hero, negative values as 0.
  void RefreshAttribideTxt();
  // Backpack goods `have` becomes the held one (the one held before is let go).
  void DoHaveGoods(int32_t have);
  // The goods of backpack slot i in the item window; nothing for an empty slot.
  void OnClickGoods(int32_t i);
  // A tap on the screen: the run moves on.
  void OnTap();
  // Picks choice i of the dialog whose choices are shown.
  void OnChoose(size_t i);

  // The nodes, the hero, the attributes and goods; the run is begun.
  void DoStart() override;
  // Goods on HeroGoodsChange and NextEvt, attributes on HeroAttribideChange.
  void RegistListen() override;
  // Shows what the run told since the last frame.
  void winLogic(float delTime) override;

 private:
  void findNodes();
  void bindSlot(engine::Node& slot);
  // A backpack slot with its goods parts and its button, or empty.
  void showSlot(engine::Node& slot, bool filled);
  void showBuff(engine::Node& slot, const std::shared_ptr<Goods>& buff, int32_t roundSec);
  // Takes the session's paragraphs and adds a panel for each.
  void ShowParagraphs();
  void AddDialog(const RunSession::Paragraph& paragraph,
                 const std::vector<RunSession::Choice>& choices);
  void ClearChoices();

  bool mFound = false;
  engine::Handle<engine::ScrollView> mDialogScroll;
  engine::Handle<engine::Node> mHint;
  // The choice items of the dialog that waits for a pick, and its event.
  std::vector<engine::Handle<engine::Node>> mChoiceItems;
  int32_t mChoiceEvtID = 0;
};

}  // namespace tl
