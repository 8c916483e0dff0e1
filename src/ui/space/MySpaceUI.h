// MySpaceUI: the personal space ("MySpaceUI/MySpaceUI", middle layer), opened from the main menu
// together with the top layer's currency panel. Three tabs list the goods the player owns by
// class (1 "Since", 2 "Mistic", 3 "Repote"), highest "bgicon" first; an entry opens the goods'
// details. "Btn_Creat" opens gem composing (ComposeUI), "Btn_Back" hides the currency panel and
// closes.
//
// Nodes: "Tabs/Since", "Tabs/Mistic", "Tabs/Repote" (toggles, each with a "Label"), "Btn_Back",
// "Btn_Creat", "GoodsList/View/Content" and in it the entry template "Iteam" (a MySpaceIteam),
// "Empty" (shown when the tab lists nothing).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/BaseWindow.h"

namespace tl {

class Goods;
class MySpaceIteam;

class MySpaceUI : public BaseWindow {
 public:
  // The label colours of a tab that is off and on: the style's light text and its ink.
  static constexpr engine::Color LabelOff{0xF3 / 255.f, 0xE9 / 255.f, 0xD2 / 255.f, 1.f};
  static constexpr engine::Color LabelOn{0x2B / 255.f, 0x26 / 255.f, 0x20 / 255.f, 1.f};

  engine::Handle<engine::Toggle> Since;
  engine::Handle<engine::Toggle> Mistic;
  engine::Handle<engine::Toggle> Repote;
  engine::Handle<engine::Button> BtnBack;
  engine::Handle<engine::Button> BtnCreate;
  int32_t DefaultID = 1;                                // the class listed when the window is made
  std::vector<int32_t> NowGoods;                        // the goods listed, by id
  std::vector<engine::Handle<MySpaceIteam>> IteamList;  // the entries; the first is the template
  engine::Handle<MySpaceIteam> Iteam;
  engine::Handle<engine::Node> ItemContet;
  engine::Handle<engine::Node> Empty;

  // A tab changed: its label's colour and, when on, the goods of its class.
  void ChangeText(engine::Toggle& toggle, int32_t type, bool isOn);
  // Lists the owned goods of the class.
  void ShowGoods(int32_t type);

  // Switches the first tab on.
  void DoStart() override;

 protected:
  void onCreate() override;

 private:
  void bindTab(engine::Handle<engine::Toggle>& tab, int32_t type);
  void OnClickBack();
  void OnClickCreate();
};

}  // namespace tl
