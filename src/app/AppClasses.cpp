/*
 * Makes the application's component classes known to the engine's registry under the names
 * templates use, and lists which of their members a template may set. Each field pairs a name with
 * a pointer to the member, or with a function that reads the JSON itself when the member is a
 * structure. A class registered with inherits also takes the fields of the class named there.
 */
#include "app/AppClasses.h"

#include "app/AppMgr.h"
#include "app/BaseActor.h"
#include "app/BaseAppConfig.h"
#include "app/BaseObj.h"
#include "app/CameraAdaptation.h"
#include "app/Game3DRoot.h"
#include "app/PromptBox.h"
#include "app/TimeTicketItem.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"

namespace tl {

void registerAppClasses(engine::ComponentRegistry& registry) {
  registry.add<BaseObj>("BaseObj");
  registry.add<BaseActor>("BaseActor").field("mFirstState", &BaseActor::mFirstState);
  registry.add<BaseAppConfig>("BaseAppConfig")
      .field("Load", &BaseAppConfig::Load)
      .field("isAD", &BaseAppConfig::isAD)
      .field("PressSec", &BaseAppConfig::PressSec)
      .field("ExchangeFlag", &BaseAppConfig::ExchangeFlag)
      .field("StringSplitFlag", &BaseAppConfig::StringSplitFlag)
      .field("StrReplace", &BaseAppConfig::StrReplace)
      .field("mGameConfig",
             [](BaseAppConfig& c, const nlohmann::json& v, const engine::FieldContext& context) {
               // mGameConfig is a structure, so its JSON object is taken apart here and each
               // member goes through engine::readField. Keys that are left out keep the value the
               // component already has: {"mGravity": 2} leaves mFloorY alone. An unknown key
               // throws, so a misspelt name is reported instead of being dropped silently.
               if (!v.is_object())
                 throw engine::FieldError("expected {\"mGravity\": .., \"mFloorY\": ..}");
               for (const auto& [key, value] : v.items()) {
                 if (key == "mGravity")
                   engine::readField(value, c.mGameConfig.mGravity, context);
                 else if (key == "mFloorY")
                   engine::readField(value, c.mGameConfig.mFloorY, context);
                 else
                   throw engine::FieldError("unknown GameConfig field \"" + key + "\"");
               }
             });
  registry.add<AppConfig>("AppConfig").inherits("BaseAppConfig");
  registry.add<AppMgr>("AppMgr")
      .field("mBackupRowNum", &AppMgr::mBackupRowNum)
      .field("mBackupColNum", &AppMgr::mBackupColNum)
      .field("mRecycle", &AppMgr::mRecycle);
  registry.add<Game3DRoot>("Game3DRoot");
  registry.add<engine::Camera>("Camera")
      .field("mOrthographic", &engine::Camera::mOrthographic)
      .field("mOrthographicSize", &engine::Camera::mOrthographicSize)
      .field("mFieldOfView", &engine::Camera::mFieldOfView)
      .field("mNearClipPlane", &engine::Camera::mNearClipPlane)
      .field("mFarClipPlane", &engine::Camera::mFarClipPlane);
  registry.add<CameraAdaptation>("CameraAdaptation")
      .field("initOrthoSize", &CameraAdaptation::initOrthoSize)
      .field("initWidth", &CameraAdaptation::initWidth)
      .field("initHeight", &CameraAdaptation::initHeight)
      .field("fixAsp", &CameraAdaptation::fixAsp);
  // Through BaseActor a template can also set mFirstState on a prompt box.
  registry.add<PromptBox>("PromptBox")
      .inherits("BaseActor")
      .field("mAlphaSec", &PromptBox::mAlphaSec)
      .field("mAlphaCurve", &PromptBox::mAlphaCurve)
      .field("mMoveCurve", &PromptBox::mMoveCurve)
      .field("mContent", &PromptBox::mContent);
  registry.add<TimeTicketItem>("TimeTicketItem").field("mTimeTxt", &TimeTicketItem::mTimeTxt);
}

}  // namespace tl
