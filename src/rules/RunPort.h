// RunPort: the run in progress as the rules and the game data see it — its round counter, its
// current dialog event, the screen that shows a dialog event, and the rescue offer. The run's
// director answers it; the run in progress is the application's current director when that is a
// run's.
#pragma once

#include <cstdint>

#include "rules/ValueTypes.h"

namespace tl {

class TxtGameWorldEvt;

class RunPort {
 public:
  virtual ~RunPort() = default;

  // The run in progress, or none.
  static RunPort* Current();

  virtual int32_t GetCurRound() const = 0;
  // Set, Add or Dec (any other set type changes nothing).
  virtual void SetCurRound(SetValueTypeEnum setType, int32_t value) = 0;
  virtual TxtGameWorldEvt* GetCurDialogEvt() const = 0;
  // The previous event's rounds pass and evt becomes current.
  virtual void SetCurDialogEvt(TxtGameWorldEvt* evt) = 0;
  // A dialog event that ran goes to what shows the run (and grants its rewards there).
  virtual void ShowDialog(TxtGameWorldEvt& evt) = 0;
  // The rescue offer continues with the event nextId when taken, with downID when refused (0:
  // the end screen).
  virtual void OfferRescue(int32_t nextId, int32_t downID) = 0;
};

}  // namespace tl
