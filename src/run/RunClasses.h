// Registers the run's classes made by name (the dialog event) with ReflexTools; called at
// start-up before the tables and the event registry are read.
#pragma once

namespace tl {

void registerRunClasses();

}  // namespace tl
