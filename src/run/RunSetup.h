// RunSetup: the game logic of the run set-up: the pool of attribute points spread over Body, IQ,
// Charm and Luck, the goods taken along, and the start of the run. The attribute screen and the
// text front both drive it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tl {

class Goods;
class TxtDirector;

class RunSetup {
 public:
  // Attribute ids 1 Body, 2 IQ, 3 Charm, 4 Luck.
  static constexpr int32_t Body = 1, IQ = 2, Charm = 3, Luck = 4;

  int32_t APoint = 0;              // the pool of this visit
  int32_t NPoint = 0;              // points not yet spent
  std::array<int32_t, 4> mBase{};  // the hero's lasting 1000..1003 when read
  std::array<int32_t, 4> mAdd{};   // points added per attribute, never below 0

  void SetPoint(int32_t num);
  // Reads the current hero's lasting attributes.
  void changeHe();
  // Adds num (may be negative) to attribute id; answers false when nothing changed (unknown id,
  // no points left for a plus, or the add would drop below 0).
  bool AddPoint(int32_t id, int32_t num);
  void ClaenPoint();
  void AddAllPoint(int32_t id);
  // All points spread at random: Body from the pool, IQ from the rest, Charm from the rest, Luck
  // takes what is left.
  void RandP();
  // The run's attributes: temporary parameters cleared, life 1011 ← 1004, 1007..1010 ← base + add.
  void DoEnter();
  // The hero's goods left from an earlier run end (HeroData::Clear), DoEnter, then each carried
  // goods (account goods, one unit each) moves into the hero's run goods, the run screen and
  // director start (OpenTxtGame, when there is a window manager), the world's loop count rises
  // and PartGameStartEvent is broadcast. A carried unit the account does not hold is refused
  // (logged) and the others go along. Answers the run's director, or none without a window
  // manager or a run scene.
  TxtDirector* StartGame(const std::vector<int32_t>& carriedGoodsIDs);
  // The carried goods ids the account cannot give, each once in list order: no account item of
  // the id, or fewer units held than the times the id is listed.
  static std::vector<int32_t> NotOwned(const std::vector<int32_t>& carriedGoodsIDs);
};

// When the run screen opens (OpenTxtGame): the gold is recorded as the run's starting gold and the
// carried goods that are not equipment are used (count times, once for a count of 0 or 1).
void BeginRunScreen();

}  // namespace tl
