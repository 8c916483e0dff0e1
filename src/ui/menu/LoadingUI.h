// LoadingUI: a loading window with an enter button ("LoadingUI/EnterUI"; no screen of this game
// opens it). Its bar fills over mLoadingSec seconds, then the enter button shows. The button, or
// the left, right or space key, closes the window, hides the main menu and starts the text run on
// the current hero and world.
//
// Nodes: "Progress" (the bar), "Btn_Enter".
#pragma once

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "ui/BaseWindow.h"

namespace tl {

class LoadingUI : public BaseWindow {
 public:
  float mLoadingSec = 2;  // set in the template; 0 or less: full at once
  engine::Handle<engine::Slider> mLoadingProgress;
  engine::Handle<engine::Button> mBtnEnterGame;

  // Hides the enter button and binds it.
  void DoStart() override;
  // The bar shows the window's age against mLoadingSec; once that has passed it stays full and
  // the enter button shows.
  void winLogic(float delTime) override;
  // Once: closes, hides the main menu, opens the text run.
  void EnterGame();

  void keyDownLeft() override { EnterGame(); }
  void keyUpLeft() override { EnterGame(); }
  void keyDownRight() override { EnterGame(); }
  void keyUpRight() override { EnterGame(); }
  void keyDownSpace() override { EnterGame(); }
  void keyUpSpace() override { EnterGame(); }

 protected:
  void onCreate() override;

 private:
  float mAge = 0;
  bool mEntered = false;
};

}  // namespace tl
