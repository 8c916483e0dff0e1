// DialogView: what shows the dialog events of a run. The in-run screen is one, a run session
// another. A dialog event that runs is made current by the director and then handed to the
// director's view: the session attached to it, else the open in-run screen ("GameUI"), if any.
#pragma once

namespace tl {

class TxtGameWorldEvt;

class DialogView {
 public:
  virtual ~DialogView() = default;
  // Shows the event (text, time, choices) and grants its rewards (GrantDialogPrices).
  virtual void AddDialog(TxtGameWorldEvt& dialogEvt) = 0;
};

// The view of the open in-run screen, or none.
DialogView* openDialogView();

}  // namespace tl
