/*
 * Binds class names to the rules classes so that table rows can be turned into objects by name.
 */
#include "rules/RulesClasses.h"

#include "rules/AutoCalculate.h"
#include "rules/Calculate.h"
#include "rules/ConditionEvt.h"
#include "rules/PlaySoundEvt.h"
#include "rules/SetExParamEvt.h"
#include "rules/ShakeCamEvt.h"
#include "rules/ShowUIEvt.h"
#include "rules/SystemIntEvt.h"
#include "rules/TxtGameWorldEvt.h"
#include "tables/ReflexTools.h"

namespace tl {

void registerRulesClasses() {
  // The string is the lookup key. Event pages give their class as the text before the first "_",
  // so a changed spelling here would no longer match those pages.
  ReflexTools::registerClass<Calculate>("Calculate");
  ReflexTools::registerClass<AutoCalculate>("AutoCalculate");
  ReflexTools::registerClass<ConditionEvt>("ConditionEvt");
  ReflexTools::registerClass<SetExParamEvt>("SetExParamEvt");
  ReflexTools::registerClass<ShowUIEvt>("ShowUIEvt");
  ReflexTools::registerClass<PlaySoundEvt>("PlaySoundEvt");
  ReflexTools::registerClass<SystemIntEvt>("SystemIntEvt");
  ReflexTools::registerClass<ShakeCamEvt>("ShakeCamEvt");
  ReflexTools::registerClass<TxtGameWorldEvt>("TxtGameWorldEvt");
}

}  // namespace tl
