// BaseResTools: turns resource paths into loaded things. Templates are instantiated through the
// sleeping pool (objects parked for reuse by name); sprites are named by sprite references,
// "dir/name" for a single sprite or "dir/atlas|name" for a sprite of an atlas (the separator is
// the configured StringSplitFlag). Atlases and language pictures are cached for the whole run.
//
// Failure: what is missing is logged with its path (the messages name the resource root
// "Resource/") and answered with none; a missing single sprite is silent.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Images.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace tl::engine {
struct AudioClip;
}

namespace tl {

// A loaded picture, named the way an image keeps it ("dir/name" or "dir/atlas|name").
struct LoadedSprite {
  std::string mReference;
  int mWidth = 0;
  int mHeight = 0;
  friend bool operator==(const LoadedSprite&, const LoadedSprite&) = default;
};

class BaseResTools {
 public:
  BaseResTools() = delete;

  // The pool: object name → sleeping objects of that name, oldest first.
  static inline std::map<std::string, std::vector<engine::Handle<engine::Node>>, std::less<>>
      mSleepList;
  // Language pictures by name; a missing one is kept as none.
  static inline std::map<std::string, std::optional<LoadedSprite>, std::less<>> mSpriteBuf;
  static inline std::map<std::string, engine::SpriteAtlas, std::less<>> mSpriteAtlasBuf;

  // The audio clip at path, or none (logged). isCatch has no effect.
  static const engine::AudioClip* LoadAsset(std::string_view path, bool isCatch);
  // A single sprite, or none (not logged).
  static std::optional<LoadedSprite> loadSprite(std::string_view path);
  // The atlas, from the cache or loaded (and cached when isCache). A missing atlas is logged and
  // not cached, so the next request tries again. The answer is good until the end of the pass.
  static const engine::SpriteAtlas* loadSpriteAtlas(std::string_view path, bool isCache);
  // The sprite of that name in the atlas at path, or none (logged).
  static std::optional<LoadedSprite> LoadMergeSprite(std::string_view path, std::string_view name,
                                                     bool isCache);
  // A sprite by its reference: a single sprite, or an atlas sprite when the name part holds the
  // separator (parts after the second are ignored).
  static std::optional<LoadedSprite> loadSpriteAuto(std::string_view reference);
  // A language picture from the atlas "Atlas/Language/Language", cached by name even when
  // missing (reported once). Without createWhenNull only the cache is asked.
  static std::optional<LoadedSprite> getSpriteBuf(std::string_view name, bool createWhenNull);

  // The object for a template path under parent: the oldest sleeping object named like the
  // path's last part, woken and moved there, else a new copy of the template named that way.
  // None (logged "loadPrefab = null " + path) when there is no such template.
  static engine::Node* loadPrefab(std::string_view path, engine::Node* parent);
  // Deactivates the object, parks it under the application's recycle node (its local scale
  // kept) and appends it to the pool of its name.
  static void addToSleep(engine::Node& object);
  // Takes the oldest sleeping object of that name out of the pool; none when there is none.
  static engine::Node* useSleepObj(std::string_view name);
  static void removeFromSleepList(const engine::Node& object);

  // The template path a node was loaded from by loadPrefab, and the node it was the root of;
  // nothing for a node that no loaded template holds.
  struct Origin {
    std::string mPath;
    engine::Node* mRoot = nullptr;
  };
  static std::optional<Origin> templateOrigin(const engine::Node& node);

  // Forgets the caches and the pool (a new engine starts without them).
  static void clear();
};

}  // namespace tl
