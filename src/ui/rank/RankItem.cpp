/*
 * Fills a leaderboard row in two steps: Show writes plain texts and remembers the rank, then
 * ChangText may rewrite that rank in a medal colour. The node lookup runs once, from whichever
 * entry point comes first. Show also puts back the template's rank size, so a reused row loses its
 * medal look.
 */
#include "ui/rank/RankItem.h"

#include <algorithm>
#include <cctype>

#include "ui/NodeLookup.h"

namespace tl {

namespace {

// Shows the text as it stands: tags in it are characters, not colours.
void showPlain(engine::Text* text, std::string_view content) {
  if (!text) return;
  text->setRichText(false);
  text->setText(std::string(content));
}

bool isHexColour(std::string_view colour) {
  // The cast is needed because isxdigit is undefined for negative char values.
  return colour.size() == 6 && std::all_of(colour.begin(), colour.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) != 0;
         });
}

}  // namespace

bool RankItem::IsDecimal(std::string_view text) {
  // "-7" passes; a lone "-" is left empty here and fails below.
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void RankItem::findNodes() {
  if (mFound) return;
  mFound = true;
  mName = FindComponent<engine::Text>(*this, "Name");
  mDorNum = FindComponent<engine::Text>(*this, "Num");
  mRanking = FindComponent<engine::Text>(*this, "RankNum");
  // Read before ChangText can enlarge the text, so this is the template's size.
  if (const engine::Text* rank = mRanking.get()) mRankFontSize = rank->fontSize();
}

void RankItem::Show(std::string_view name, std::string_view score, std::string_view rank) {
  findNodes();
  showPlain(mName.get(), name);
  showPlain(mDorNum.get(), score);
  Numrank = std::string(rank);
  showPlain(mRanking.get(), rank);
  if (engine::Text* text = mRanking.get()) text->setFontSize(mRankFontSize);
}

void RankItem::Show(std::string_view name) {
  findNodes();
  showPlain(mName.get(), name);
}

void RankItem::ChangText(std::string_view colour) {
  findNodes();
  engine::Text* text = mRanking.get();
  if (!text) return;
  // Numrank is what the last three-text Show stored; only plain digits may enter the tag.
  if (!IsDecimal(Numrank) || !isHexColour(colour)) {
    showPlain(text, Numrank);
    return;
  }
  text->setRichText(true);
  text->setText("<color=#" + std::string(colour) + ">" + Numrank + "</color>");
  text->setFontSize(MedalFontSize);
}

}  // namespace tl
