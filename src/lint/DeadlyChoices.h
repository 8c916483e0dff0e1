// Choices that kill a hero who lacks an item: from a dialog event's choice, through the condition
// events whose branch the lack of run goods decides, to a loss of life or a death ending. Found on
// the tables; whether a loss of life is fatal is judged against the life the runs saw.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tl {

struct DeadlyChoice {
  std::string mPage;     // the dialog event's page
  int32_t mDialog = 0;   // the dialog event with the choice
  std::string mCaption;  // the choice
  // The run goods whose lack decided the conditions on the way, with their names.
  std::vector<std::pair<int32_t, std::string>> mGoods;
  std::vector<int32_t> mPath;  // the condition events on the way, then the event that hurts
  // The life lost there; a death (life set to 0 or below, the death event, the death ending)
  // loses kDeath.
  int32_t mLoss = 0;
  static constexpr int32_t kDeath = -1;
};

// The deadly choices of the dialog events of the page (every row, reached or not). The tables
// and the event registry must be loaded.
std::vector<DeadlyChoice> FindDeadlyChoices(const std::string& page, int32_t deadEvt);

// The text of a choice that is deadly at the highest life the runs saw at its dialog event (or,
// when no run was asked it, at any choice of the world); empty when it is not.
std::string DeadlyChoiceText(const DeadlyChoice& choice,
                             const std::map<int32_t, int32_t>& lifeAtChoice);

}  // namespace tl
