// RankItem: one row of the leaderboard (a plain component on the own row "RankItem" and on each
// row copied from the list's template "RankList/Viewport/Content/RankItem"). It shows a name, a
// score and a rank. Names and scores come from the network, so every text is shown literally
// (rich text off); only a rank that is a decimal number is put into a colour tag.
//
// Nodes: "Name", "Num" (the score), "RankNum" (the rank).
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace tl {

class RankItem : public engine::Component {
 public:
  // The size of a medal-coloured rank text; the plain rank text keeps the template's size.
  static constexpr int MedalFontSize = 44;

  engine::Handle<engine::Text> mName;
  engine::Handle<engine::Text> mDorNum;
  engine::Handle<engine::Text> mRanking;
  std::string Numrank;  // the rank text last shown

  void Show(std::string_view name, std::string_view score, std::string_view rank);
  void Show(std::string_view name);
  // Colours the rank text (colour as six hex digits, "E5B339") when the rank shown is a decimal
  // number; any other rank text is shown plain.
  void ChangText(std::string_view colour);

  // Whether the text is a decimal integer: an optional "-" and one or more digits, nothing else.
  static bool IsDecimal(std::string_view text);

 protected:
  void onCreate() override { findNodes(); }

 private:
  void findNodes();

  bool mFound = false;
  int mRankFontSize = 0;  // the template's size of the rank text
};

}  // namespace tl
