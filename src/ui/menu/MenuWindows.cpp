/*
 * Ties the class names used by the templates to the C++ classes behind them, together with a base
 * name and, for two loading windows, a field. The names are plain strings, so the compiler does
 * not notice when one no longer matches its template.
 */
#include "ui/menu/MenuWindows.h"

#include "engine/ComponentRegistry.h"
#include "ui/menu/InputUI.h"
#include "ui/menu/LoadingUI.h"
#include "ui/menu/LodingUI.h"
#include "ui/menu/LoseUI.h"
#include "ui/menu/MainPakegeUI.h"
#include "ui/menu/MainUI.h"
#include "ui/menu/MoneyList.h"
#include "ui/menu/PlainWindows.h"
#include "ui/menu/PysiUI.h"
#include "ui/menu/ReadUI.h"
#include "ui/menu/SetUI.h"
#include "ui/menu/SettingUI.h"
#include "ui/menu/WinUI.h"

namespace tl {

void registerMenuWindows(engine::ComponentRegistry& registry) {
  registry.add<PysiUI>("PysiUI").inherits("BaseWindow");
  registry.add<ReadUI>("ReadUI").inherits("BaseWindow");
  // The member pointer follows a renamed member or fails to compile; the string beside it does
  // neither.
  registry.add<LodingUI>("LodingUI").inherits("BaseWindow").field("OverTime", &LodingUI::OverTime);
  registry.add<LoadingUI>("LoadingUI")
      .inherits("BaseWindow")
      .field("mLoadingSec", &LoadingUI::mLoadingSec);
  registry.add<MainUI>("MainUI").inherits("BaseWindow");
  // Derives from engine::Component directly, so no base is named.
  registry.add<MoneyList>("MoneyList");
  registry.add<SetUI>("SetUI").inherits("BaseWindow");
  registry.add<SettingUI>("SettingUI").inherits("BaseWindow");
  registry.add<MainPakegeUI>("MainPakegeUI").inherits("BaseWindow");
  registry.add<InputUI>("InputUI").inherits("BaseWindow");
  registry.add<WinUI>("WinUI").inherits("BaseWindow");
  registry.add<LoseUI>("LoseUI").inherits("BaseWindow");
  // GameWin and the two classes after it derive from ClosableWindow in C++, yet name BaseWindow as
  // their registered base.
  registry.add<GameWin>("GameWin").inherits("BaseWindow");
  registry.add<BGDIUI>("BGDIUI").inherits("BaseWindow");
  registry.add<RelationshipUI>("RelationshipUI").inherits("BaseWindow");
}

}  // namespace tl
