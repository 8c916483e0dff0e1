// ChooseWorldUI: the world chooser ("ChooseWorldUI/ChooseWorldUI", middle layer), opened by the
// main menu's start. It shows the current hero, the gold, and the worlds in two tabs by their
// "worldType" as WorldItem cards; in the first tab only the first locked world (in the worlds'
// order) offers its unlock, so the worlds open one after another.
//
// Nodes: "Btn_Back", "Coin/Num", "ChoosePlayer/Icon", "ChoosePlayer/Name", "ChoosePlayer/Body/Text"
// (and "IQ", "Charm", "Luck"), "ChoosePlayer/Btn_Change", "Worlds/BtnTitle1", "Worlds/BtnTitle2",
// "Worlds/List/View/Content" (the cards) and in it "ExpectItem", kept last.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class HeroData;
class WorldItem;

class ChooseWorldUI : public BaseWindow {
 public:
  engine::Handle<engine::Node> mContentPanel;
  engine::Handle<engine::Node> Expectltem;
  engine::Handle<engine::Button> Back;
  engine::Handle<engine::Button> Change;
  int32_t HeroId = -1;  // the hero shown
  engine::Handle<engine::Image> PlayerIcon;
  engine::Handle<engine::Text> TxtName;
  engine::Handle<engine::Text> TxtBody;
  engine::Handle<engine::Text> TxtIQ;
  engine::Handle<engine::Text> TxtCharm;
  engine::Handle<engine::Text> TxtLuck;
  engine::Handle<engine::Text> Coin;
  std::vector<engine::Handle<WorldItem>> mTitle1Item;  // in creation order
  std::vector<engine::Handle<WorldItem>> mTitle2Item;
  engine::Handle<engine::Button> mBtnTitle1;
  engine::Handle<engine::Button> mBtnTitle2;
  int32_t mTypeWorld = 1;  // the tab shown

  // The hero shown, or none.
  HeroData* CurHero() const;
  // The lock display of every card again, after an unlock.
  void ReflashWroldItem();
  // Shows tab type (1 or 2); the cards are built the first time.
  void OnClickBtnTitle(int32_t type);
  void BackLast();
  // The hero button: the team screen is not there yet, so a tip says so.
  void ToChange();

  void DoStart() override;
  void winLogic(float delTime) override;
  void RegistListen() override;

 protected:
  void onCreate() override;

 private:
  void ShowWorldItem();
  // Head, name and the lasting attributes of the current hero.
  void reAtrrbite();
  void ShowCoin();

  bool mItemsBuilt = false;
};

}  // namespace tl
