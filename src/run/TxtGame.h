// Opening a text run: the in-run screen and the run scene with its director.
#pragma once

namespace tl {

class TxtDirector;

// Opens the in-run screen ("GameUI/GameUI", middle layer) and begins it (BeginRunScreen), plays
// the run music, builds a fresh text-run scene ("Prefab/GameRoot/TxtRoot") when there is no game
// root (or, with needDelCurRoot, instead of the current one) and starts its director with the
// current hero and world. Answers the director, or none (logged) without a run scene.
TxtDirector* OpenTxtGame(bool needDelCurRoot);

}  // namespace tl
