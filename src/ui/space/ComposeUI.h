// ComposeUI: gem composing ("MySpaceUI/ComposeUI", middle layer, opened from the personal
// space). Five gems of one colour make one of the next: row 1 white → green, row 2 green → blue,
// row 3 blue → purple (the yellow gem is not composed). Plus and minus plan how many gems a row
// makes, reserving five source gems each; a gem a row's plan would make is not available to the
// next row until it is composed. Composing a row writes the change into the live gem counts (the
// global parameters, so a gem granted meanwhile is kept), counts the gems made into mGemLevel,
// announces GemLevelEvent and drops every plan.
//
// Nodes: "Com1L"…"Com3L" (source gems), "Com1R"…"Com3R" (target gems), "Com1"…"Com3" with
// "Btn_Add", "Btn_Sub" and "Num" (the plan), "Btn_Com1"…"Btn_Com3", "Btn_Close".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class ComposeUI : public BaseWindow {
 public:
  // Gems of one colour that make one of the next.
  static constexpr int32_t GemsPerCompose = 5;
  // The global parameters of the white, green, blue and purple gems.
  static constexpr std::array<int32_t, 4> GemIDs = {1000001, 1000002, 1000003, 1000004};
  // The analytics names of composing rows 1, 2 and 3.
  static constexpr std::array<std::string_view, 3> ComposeNames = {"合成绿宝石", "合成蓝宝石",
                                                                   "合成紫宝石"};

  // Owned white, green, blue and purple gems as the window knows them.
  int32_t mWite = 0, mGreen = 0, mBule = 0, mPerpo = 0;
  // Gems not yet reserved by the plans.
  int32_t sWite = 0, sGreen = 0, sBule = 0, sPerpo = 0;
  // Planned green, blue and purple gems.
  int32_t CGrenn = 0, CBule = 0, CPerpo = 0;

  engine::Handle<engine::Button> BtnPuls1, BtnPuls2, BtnPuls3;
  engine::Handle<engine::Button> BtnMin1, BtnMin2, BtnMin3;
  engine::Handle<engine::Button> BtnCreate1, BtnCreate2, BtnCreate3;
  engine::Handle<engine::Button> BtnBack;
  engine::Handle<engine::Text> TxtLNum1, TxtLNum2, TxtLNum3;
  engine::Handle<engine::Text> TxtRNUm1, TxtRNUm2, TxtRNUm3;
  engine::Handle<engine::Text> TxtCreatNum1, TxtCreatNum2, TxtCreatNum3;

  // Row r (1–3) plans one more gem, when five source gems are unreserved.
  void OnClickPuls(int32_t r);
  // Row r plans one gem less, when it plans any.
  void OnClickMin(int32_t r);
  // Composes row r's plan; the other rows' plans are dropped.
  void OnClickCreat(int32_t r);
  // Reads the live gem counts; every gem is unreserved.
  void ReadGems();
  void RefrashTxt();
  // The source and target texts of a row: "23-10" and "4+2" with a plan, the plain counts
  // without.
  static std::string SourceText(int32_t owned, int32_t plan);
  static std::string TargetText(int32_t owned, int32_t plan);

 protected:
  void onCreate() override;

 private:
  // Row r's unreserved source gems and its plan.
  int32_t& source(int32_t r);
  int32_t& plan(int32_t r);
  void ClearPlans();
};

}  // namespace tl
