// SetAttributeUI: the attribute screen ("SetAttributeUI/SetAttributeUI", middle layer), opened by
// a world card's enter. The current hero's four attributes are raised from a pool of points
// (fifteen, ten more per rewarded advert), up to four account goods are picked to take along, and
// the start button starts the run through the window manager's run session. The screen stays
// open under the in-run screen until the return to the main menu closes it.
//
// Goods in the slots are only reserved by the screen: the account keeps every unit until the run
// starts and takes them, so a save written while the screen is open (or a game killed then) still
// holds them, and leaving the screen has nothing to give back.
//
// Nodes: "Btn_Back", "Btn_RandPoint", "Btn_Other", "Btn_Start", "AttributePoint/Num", "Caption"
// (world and hero), for A in "Body", "IQ", "Charm", "Luck": "A/PMBoxes/Btn_Plus",
// "A/PMBoxes/Btn_Minus", "A/PMBoxes/Text", "A/Btn_All"; for slot S in "Goods", "Goods1",
// "Goods2", "Goods3": "S/Button", "S/Text", "S/Item" (the quality background), "S/Image" (icon).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/RunSetup.h"
#include "ui/BaseWindow.h"

namespace tl {

class Goods;

class SetAttributeUI : public BaseWindow {
 public:
  static constexpr int32_t SlotCount = 4;
  // The points one advert adds to the pool.
  static constexpr int32_t AdPoints = 10;

  // The pool (APoint), the points left (NPoint), the hero's lasting attributes when the screen
  // was filled and the points added to each (never below 0).
  RunSetup mSetup;
  int32_t CanAd = 1;  // extra-point adverts still allowed; from the template
  int32_t MaxAd = 0;  // CanAd at the first frame
  engine::Handle<engine::Button> Back;
  engine::Handle<engine::Button> RandPoint;
  engine::Handle<engine::Button> OtherPoint;
  engine::Handle<engine::Button> BeginGame;
  std::array<engine::Handle<engine::Button>, 4> Plus;  // Body, IQ, Charm, Luck
  std::array<engine::Handle<engine::Button>, 4> Min;
  std::array<engine::Handle<engine::Button>, 4> All;
  std::array<engine::Handle<engine::Button>, SlotCount> MGoods;
  engine::Handle<engine::Text> Allpoint;
  std::array<engine::Handle<engine::Text>, 4> AttributePoint;  // BodyPoint … LuckPoint
  // The goods id reserved in each slot (Item, Item1, Item2, Item3), or none.
  std::array<std::optional<int32_t>, SlotCount> Item;

  int32_t APoint() const { return mSetup.APoint; }
  int32_t NPoint() const { return mSetup.NPoint; }

  // A fresh pool of num points, none spent.
  void SetPoint(int32_t num);
  // Reads the current hero's lasting attributes and shows them with the points left.
  void changeHe();
  // Adds num (negative: takes back) to attribute id (1 Body, 2 IQ, 3 Charm, 4 Luck); nothing
  // changes for an unknown id, a plus without points left, or a minus below the hero's own value.
  void AddPoint(int32_t id, int32_t num);
  // Every added point back into the pool.
  void ClaenPoint();
  // All points on attribute id.
  void AddAllPoint(int32_t id);
  // All points spread at random: Body from the pool, IQ from the rest, Charm from the rest, Luck
  // the remainder.
  void RandP();
  // "Btn_Other": a rewarded advert for ten more points.
  void OnClickOther();
  // The advert's reward.
  void ADOtehr();
  // A goods slot (1–4): the goods chooser opens for it.
  void OnClickGoods(int32_t id);
  // Reserves one unit of goods in slot id (1–4), freeing what the slot held. Refused (logged)
  // when every unit of the goods is reserved already.
  void SetGoods(int32_t id, Goods& ItGoods);
  // The units of the goods reserved in the slots.
  int32_t Reserved(int32_t goodsID) const;
  // The units of an account goods not reserved in the slots.
  int32_t Available(const Goods& goods) const;
  // Leaves the screen; the reservations go with it.
  void BackLast();
  // Starts the run (once per visit) with the points and the reserved goods.
  void StartGame();

  void DoStart() override;

 private:
  void findNodes();
  void showPoints();
  void showAttribute(size_t i);
  void showSlot(size_t i);

  bool mFound = false;
  bool mStarted = false;  // this visit started its run
};

}  // namespace tl
