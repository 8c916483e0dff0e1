// Registers the classes of the rules engine that are made by name from table rows: the formulas
// and the event classes of this folder (the dialog event among them). Called before the tables are
// read (the formulas are built there) and before the events are built.
#pragma once

namespace tl {

void registerRulesClasses();

}  // namespace tl
