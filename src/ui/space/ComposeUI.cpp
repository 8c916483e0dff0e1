/*
 * Lets the player plan gem composing on a copy of the gem counts and then carry it out. ReadGems
 * copies the live counts into the owned and the unreserved numbers; plus and minus move gems
 * between a row's unreserved number and its plan, leaving the saved data alone. OnClickCreat
 * writes one row's plan into the data, drops the plans, reads the counts again and redraws. The
 * texts come from the owned numbers and the plans.
 */
#include "ui/space/ComposeUI.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "rules/ValueTypes.h"
#include "services/HttpManager.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"

namespace tl {

void ComposeUI::onCreate() {
  BaseWindow::onCreate();
  const auto button = [this](std::string_view path) {
    return engine::Handle<engine::Button>(FindComponent<engine::Button>(*this, path));
  };
  const auto text = [this](std::string_view path) {
    return engine::Handle<engine::Text>(FindComponent<engine::Text>(*this, path));
  };
  BtnPuls1 = button("Com1/Btn_Add");
  BtnPuls2 = button("Com2/Btn_Add");
  BtnPuls3 = button("Com3/Btn_Add");
  BtnMin1 = button("Com1/Btn_Sub");
  BtnMin2 = button("Com2/Btn_Sub");
  BtnMin3 = button("Com3/Btn_Sub");
  BtnCreate1 = button("Btn_Com1");
  BtnCreate2 = button("Btn_Com2");
  BtnCreate3 = button("Btn_Com3");
  BtnBack = button("Btn_Close");
  TxtLNum1 = text("Com1L");
  TxtLNum2 = text("Com2L");
  TxtLNum3 = text("Com3L");
  TxtRNUm1 = text("Com1R");
  TxtRNUm2 = text("Com2R");
  TxtRNUm3 = text("Com3R");
  TxtCreatNum1 = text("Com1/Num");
  TxtCreatNum2 = text("Com2/Num");
  TxtCreatNum3 = text("Com3/Num");

  // Counts and plans must be set before the RefrashTxt at the end draws them; without loaded data
  // the counts keep their initial zeros.
  ReadGems();
  ClearPlans();
  // These buttons play no click sound.
  const engine::Handle<engine::Button>* puls[] = {&BtnPuls1, &BtnPuls2, &BtnPuls3};
  const engine::Handle<engine::Button>* mins[] = {&BtnMin1, &BtnMin2, &BtnMin3};
  const engine::Handle<engine::Button>* creates[] = {&BtnCreate1, &BtnCreate2, &BtnCreate3};
  for (int32_t r = 1; r <= 3; ++r) {
    const auto row = static_cast<size_t>(r - 1);
    if (engine::Button* b = puls[row]->get())
      RegistBtn(*b, [this, r](const BoxList&) { OnClickPuls(r); });
    if (engine::Button* b = mins[row]->get())
      RegistBtn(*b, [this, r](const BoxList&) { OnClickMin(r); });
    if (engine::Button* b = creates[row]->get())
      RegistBtn(*b, [this, r](const BoxList&) { OnClickCreat(r); });
  }
  if (engine::Button* back = BtnBack.get()) {
    RegistBtn(*back, [this](const BoxList&) {
      ClearPlans();
      mWite = mGreen = mBule = mPerpo = 0;
      sWite = sGreen = sBule = sPerpo = 0;
      backWindow(true);
    });
  }
  RefrashTxt();
}

// An r other than 1 or 2 lands on the blue gems, as in plan it lands on purple, so callers must
// pass 1 to 3.
int32_t& ComposeUI::source(int32_t r) {
  return r == 1 ? sWite : r == 2 ? sGreen : sBule;
}

int32_t& ComposeUI::plan(int32_t r) {
  return r == 1 ? CGrenn : r == 2 ? CBule : CPerpo;
}

// Leaves the unreserved numbers as they are: gems reserved by the dropped plans are free again
// only once ReadGems has run.
void ComposeUI::ClearPlans() {
  CGrenn = CBule = CPerpo = 0;
}

void ComposeUI::ReadGems() {
  GlobalData* data = LoadedGameData();
  if (!data) return;
  mWite = data->GetExParamI(GemIDs[0]);
  mGreen = data->GetExParamI(GemIDs[1]);
  mBule = data->GetExParamI(GemIDs[2]);
  mPerpo = data->GetExParamI(GemIDs[3]);
  sWite = mWite;
  sGreen = mGreen;
  sBule = mBule;
  sPerpo = mPerpo;
}

void ComposeUI::OnClickPuls(int32_t r) {
  int32_t& s = source(r);
  // While planning, a row's unreserved number plus five times its plan equals the owned number.
  // With 12 white gems two clicks leave 2 unreserved and a plan of 2; a third finds 2 - 5 below
  // zero and changes nothing.
  if (s - GemsPerCompose < 0) return;
  plan(r) += 1;
  s -= GemsPerCompose;
  RefrashTxt();
}

void ComposeUI::OnClickMin(int32_t r) {
  int32_t& c = plan(r);
  if (c - 1 < 0) return;
  c -= 1;
  source(r) += GemsPerCompose;
  RefrashTxt();
}

void ComposeUI::OnClickCreat(int32_t r) {
  GlobalData* data = LoadedGameData();
  if (!data || r < 1 || r > 3) return;
  const auto row = static_cast<size_t>(r - 1);
  const int32_t from = GemIDs[row];
  const int32_t to = GemIDs[row + 1];
  // The live count, not the window's: gems spent elsewhere since the window read them cannot be
  // composed.
  const int32_t made = std::min(plan(r), data->GetExParamI(from) / GemsPerCompose);
  // A plan of 4 with 12 live source gems makes min(4, 12 / 5) = 2: 10 are taken and 2 added. When
  // nothing can be made the counts stay untouched.
  if (made > 0) {
    data->SetExParamI(from, GemsPerCompose * made, SetValueTypeEnum::Dec);
    data->SetExParamI(to, made, SetValueTypeEnum::Add);
    data->mGemLevel += made;
  }
  HttpManager::Ins().HttpEventHitPoint(ComposeNames[row]);
  // After the writes: a listener that grants gems on this broadcast changes the live counts,
  // which are read again below.
  Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::GemLevelEvent);
  // ReadGems frees every gem, so a plan kept here would claim gems that are no longer reserved.
  ClearPlans();
  ReadGems();
  RefrashTxt();
}

std::string ComposeUI::SourceText(int32_t owned, int32_t plan) {
  return plan > 0 ? fmt::format("{}-{}", owned, GemsPerCompose * plan) : fmt::format("{}", owned);
}

std::string ComposeUI::TargetText(int32_t owned, int32_t plan) {
  return plan > 0 ? fmt::format("{}+{}", owned, plan) : fmt::format("{}", owned);
}

// Green and blue appear in two rows, each time with that row's plan: 7 green with CGrenn 2 and
// CBule 1 reads "7+2" in row 1 and "7-5" in row 2.
void ComposeUI::RefrashTxt() {
  const auto show = [](engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
  };
  show(TxtLNum1, SourceText(mWite, CGrenn));
  show(TxtRNUm1, TargetText(mGreen, CGrenn));
  show(TxtCreatNum1, fmt::format("{}", CGrenn));
  show(TxtLNum2, SourceText(mGreen, CBule));
  show(TxtRNUm2, TargetText(mBule, CBule));
  show(TxtCreatNum2, fmt::format("{}", CBule));
  show(TxtLNum3, SourceText(mBule, CPerpo));
  show(TxtRNUm3, TargetText(mPerpo, CPerpo));
  show(TxtCreatNum3, fmt::format("{}", CPerpo));
}

}  // namespace tl
