/*
 * Turns the typed text into one redeem request and answers it with prompts. onCreate resolves the
 * handles and wires the two buttons; the confirm button runs OnClicksure, which refuses a blank
 * text, asks GlobalData for the outcome and shows either one fixed prompt or the reward lines. The
 * window keeps no record of redeemed codes, so whether a code still counts is decided by
 * GlobalData alone.
 */
#include "ui/menu/MainPakegeUI.h"

#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "data/GoodsPrice.h"
#include "engine/ui/RichText.h"
#include "rules/ValueTypes.h"
#include "sound/SoundMgr.h"
#include "ui/BaseUIMgr.h"
#include "ui/NodeLookup.h"

namespace tl {

namespace {

// Blank: nothing but spaces, tabs, line breaks and ideographic spaces (a Chinese keyboard
// types those).
bool isBlank(std::string_view text) {
  // This character takes more than one char, so it is matched and removed as a whole prefix.
  constexpr std::string_view kIdeographicSpace = "\u3000";
  while (!text.empty()) {
    if (text.starts_with(kIdeographicSpace)) {
      text.remove_prefix(kIdeographicSpace.size());
    } else if (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
               text.front() == '\r') {
      text.remove_prefix(1);
    } else {
      return false;
    }
  }
  // Reached once everything is removed, and at once for an empty text, which therefore counts as
  // blank too.
  return true;
}

void tip(std::string_view text) {
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->showTips(text, 1);
}

}  // namespace

void MainPakegeUI::onCreate() {
  BaseWindow::onCreate();
  PacageStr = FindComponent<engine::InputField>(*this, "Input");
  Btn_Sure = FindComponent<engine::Button>(*this, "Btn_Ok");
  Btn_Close = FindComponent<engine::Button>(*this, "Btn_Close");
  if (engine::Button* sure = Btn_Sure.get())
    RegistBtn(*sure, [this](const BoxList&) { OnClicksure(); });
  if (engine::Button* close = Btn_Close.get())
    RegistBtn(*close, [this](const BoxList&) { backWindow(true); });
}

void MainPakegeUI::OnClicksure() {
  SoundMgr::Ins().PlayEff("Click");
  const engine::InputField* input = PacageStr.get();
  // A missing field gives an empty code and so ends in the same prompt as an empty input.
  const std::string code = input ? input->text() : std::string();
  if (isBlank(code)) {
    tip(EmptyTip);
    return;
  }
  const GlobalData::PackgeStrRedeem redeem = GlobalData::Ins().RedeemPackgeStr(code);
  using Result = GlobalData::PackgeStrRedeem::Result;
  if (redeem.mResult == Result::Unknown) {
    tip(UnknownTip);
    return;
  }
  if (redeem.mResult == Result::Used) {
    tip(UsedTip);
    return;
  }
  const GoodsPrice* price = redeem.mPrice;
  // A redemption that carries no price has no lines to show and ends without a prompt.
  if (!price) return;
  // The prompts are plain text: every colour tag goes, whichever colour the configuration
  // gives gains and losses.
  std::vector<std::string> lines;
  for (const std::string& line :
       price->GetPriceStrs(static_cast<int32_t>(GetParamDescribeEnum::PropertyNameChangeColor)))
    if (std::string plain = engine::stripRichText(line); !plain.empty())
      lines.push_back(std::move(plain));
  // The count is taken after the filter: three lines, one of them empty once stripped, give 2.
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->showTips(lines, static_cast<int>(lines.size()), 1);
}

}  // namespace tl
