#include "story/StoryWindows.h"

#include <string>

#include "app/UINames.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "ui/BaseUIMgr.h"
#include "ui/BaseWindow.h"

namespace tl {

using engine::Node;

void InstallStoryWindows(BaseUIMgr& ui) {
  for (const std::string_view path :
       {UINames::Privacy_UI, UINames::Loading_UI, UINames::Game_UI, UINames::GetItem_UI,
        UINames::ReBack_UI, UINames::End_UI, UINames::AchieveUnlock_UI})
    ui.setWindowStandIn(path, [path](Node* parent) {
      // Named by the last part of its path, under the parent or, when the window manager found
      // none, at the scene's top level (as a template would be loaded).
      std::string name(path.substr(path.rfind('/') + 1));
      Node& node = parent ? parent->createChild(std::move(name))
                          : engine::Engine::current()->scene().createNode(std::move(name));
      node.addComponent<BaseWindow>();
      return &node;
    });
}

}  // namespace tl
