/*
 * Loads clips, sprites, atlases and templates through the running engine and keeps what can be
 * reused. Sprites and atlases are cached by name or path. Template objects are recycled:
 * addToSleep parks a node under its name, and loadPrefab takes a parked node of that name before
 * it asks the engine for a new one. Failed loads are reported by an empty result, so callers must
 * check for it.
 */
#include "app/BaseResTools.h"

#include <algorithm>

#include "app/AppMgr.h"
#include "engine/AudioClips.h"
#include "engine/Engine.h"
#include "util/BaseDebug.h"
#include "util/MyTools.h"

namespace tl {

namespace {

// Marks the root of an object loaded from a template, with the template's path.
class PrefabOrigin : public engine::Component {
 public:
  explicit PrefabOrigin(std::string path) : mPath(std::move(path)) {}
  std::string mPath;
};

engine::Engine* engineOrLog(std::string_view what) {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) BaseDebug::printError(std::string(what) + ": no engine is running");
  return engine;
}

// "UI/Panel" gives "Panel"; a path without a slash is returned whole.
std::string lastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// With b left out, a "{1}" in the text is replaced by nothing.
std::string format(std::string text, std::string_view a, std::string_view b = {}) {
  text = MyTools::replaceMarker(text, "{0}", a);
  return MyTools::replaceMarker(text, "{1}", b);
}

}  // namespace

const engine::AudioClip* BaseResTools::LoadAsset(std::string_view path, bool /*isCatch*/) {
  engine::Engine* engine = engineOrLog("BaseResTools.LoadAsset");
  const engine::AudioClip* clip = engine ? engine->audioClips().clip(path) : nullptr;
  if (!clip) BaseDebug::printError(format("加载资源出错，请检查资源path = Resource/{0}", path));
  return clip;
}

std::optional<LoadedSprite> BaseResTools::loadSprite(std::string_view path) {
  engine::Engine* engine = engineOrLog("BaseResTools.loadSprite");
  const engine::Sprite* sprite = engine ? engine->images().sprite(path) : nullptr;
  if (!sprite) return std::nullopt;
  return LoadedSprite{sprite->mPath, sprite->mWidth, sprite->mHeight};
}

const engine::SpriteAtlas* BaseResTools::loadSpriteAtlas(std::string_view path, bool isCache) {
  // The cache is asked before the engine, so an atlas cached earlier is available even when no
  // engine is running.
  if (const auto it = mSpriteAtlasBuf.find(path); it != mSpriteAtlasBuf.end()) return &it->second;
  engine::Engine* engine = engineOrLog("BaseResTools.loadSpriteAtlas");
  const engine::SpriteAtlas* atlas = engine ? engine->images().atlas(path) : nullptr;
  if (!atlas) {
    BaseDebug::printError("loadSpriteAtlas " + std::string(path) + " sptAtlas == null!");
    return nullptr;
  }
  // Kept by value: the cache lives longer than any one engine.
  if (isCache) return &mSpriteAtlasBuf.emplace(std::string(path), *atlas).first->second;
  // Uncached, the pointer refers to the engine's own atlas, so it must not be kept beyond that
  // engine.
  return atlas;
}

std::optional<LoadedSprite> BaseResTools::LoadMergeSprite(std::string_view path,
                                                          std::string_view name, bool isCache) {
  const engine::SpriteAtlas* atlas = loadSpriteAtlas(path, isCache);
  if (!atlas) {
    BaseDebug::printError(format("加载资源错误，请检查Path = {0}", path));
    return std::nullopt;
  }
  const engine::AtlasRect* rect = atlas->find(name);
  if (!rect) {
    BaseDebug::printError(format("加载资源错误，path = {0}中不存在Sprite：{1}", path, name));
    return std::nullopt;
  }
  // Images name atlas sprites with "|" whatever the configured separator.
  return LoadedSprite{std::string(path) + "|" + rect->mName, rect->mWidth, rect->mHeight};
}

std::optional<LoadedSprite> BaseResTools::loadSpriteAuto(std::string_view reference) {
  // The directory is cut off first, so only the last part is split at the separator. With "|"
  // configured, "Atlas/Language/Language|ok" gives the directory "Atlas/Language/" and the parts
  // "Language" and "ok", and loads sprite "ok" from the atlas "Atlas/Language/Language". A last
  // part without a separator is loaded as a single image.
  const size_t slash = reference.rfind('/');
  const std::string_view dir =
      slash == std::string_view::npos ? std::string_view() : reference.substr(0, slash + 1);
  const std::string_view rest =
      slash == std::string_view::npos ? reference : reference.substr(slash + 1);
  const std::optional<StrList> parts = MyTools::getStringListByString(rest);
  if (!parts) return std::nullopt;
  if (parts->size() == 1) return loadSprite(std::string(dir) + parts->front());
  return LoadMergeSprite(std::string(dir) + (*parts)[0], (*parts)[1], true);
}

std::optional<LoadedSprite> BaseResTools::getSpriteBuf(std::string_view name, bool createWhenNull) {
  if (const auto it = mSpriteBuf.find(name); it != mSpriteBuf.end()) return it->second;
  if (!createWhenNull) return std::nullopt;
  std::optional<LoadedSprite> sprite =
      loadSpriteAuto("Atlas/Language/Language|" + std::string(name));
  // A failed load is stored too, so a missing sprite is searched for and logged once, and later
  // calls get the empty result from the cache until clear().
  mSpriteBuf.emplace(std::string(name), sprite);
  if (!sprite) BaseDebug::printError("getSpriteBuf " + std::string(name) + " spx == null!");
  return sprite;
}

engine::Node* BaseResTools::loadPrefab(std::string_view path, engine::Node* parent) {
  const std::string name = lastPart(path);
  // The pool knows only the last part of the path, so "UI/Panel" and "Game/Panel" share their
  // sleepers.
  if (engine::Node* sleeper = useSleepObj(name)) {
    // Moving keeps the local scale, so a woken object looks as it did.
    sleeper->setParent(parent);
    // Nothing here calls OnUsed, so bringing a woken scene object back into the run lists is left
    // to the caller.
    sleeper->setActive(true);
    return sleeper;
  }
  engine::Engine* engine = engineOrLog("BaseResTools.loadPrefab");
  engine::Node* node = engine ? engine->instantiate(path, parent) : nullptr;
  if (!node) {
    BaseDebug::printError("loadPrefab = null " + std::string(path));
    return nullptr;
  }
  // The name must equal the key looked up above, since addToSleep files the object under its name;
  // a renamed object would not be found for reuse.
  node->setName(name);
  // Lets templateOrigin trace this node, or any node below it, back to the template. A woken
  // object still carries the mark from its first load.
  node->addComponent<PrefabOrigin>(std::string(path));
  return node;
}

void BaseResTools::addToSleep(engine::Node& object) {
  if (object.activeSelf()) object.setActive(false);
  // Without a recycle node the object still leaves its parent, for the scene's top level.
  const AppMgr* app = AppMgr::Ins();
  object.setParent(app ? app->mRecycle.get() : nullptr);
  auto& pool = mSleepList[object.name()];
  const engine::Handle<engine::Node> entry(&object);
  // An object put to sleep twice is held once; otherwise two later loads could be given the same
  // node.
  if (std::find(pool.begin(), pool.end(), entry) == pool.end()) pool.push_back(entry);
}

engine::Node* BaseResTools::useSleepObj(std::string_view name) {
  const auto it = mSleepList.find(name);
  if (it == mSleepList.end()) return nullptr;
  auto& pool = it->second;
  // The longest sleeper is taken first. Entries whose node is gone or being destroyed are
  // discarded on the way, so the loop ends with a usable node or an empty pool.
  while (!pool.empty()) {
    engine::Node* node = pool.front().get();
    pool.erase(pool.begin());
    if (node && !node->isDestroying()) return node;
  }
  return nullptr;
}

void BaseResTools::removeFromSleepList(const engine::Node& object) {
  const auto it = mSleepList.find(object.name());
  if (it == mSleepList.end()) return;
  // The cast only serves to build a handle for comparison; the object is not changed.
  std::erase(it->second, engine::Handle<engine::Node>(const_cast<engine::Node*>(&object)));
}

std::optional<BaseResTools::Origin> BaseResTools::templateOrigin(const engine::Node& node) {
  // The walk starts at the node itself and stops at the nearest mark, so inside nested templates
  // the inner one is reported.
  for (const engine::Node* n = &node; n; n = n->parent()) {
    if (const auto* origin = n->getComponent<PrefabOrigin>())
      return Origin{origin->mPath, const_cast<engine::Node*>(n)};
  }
  return std::nullopt;
}

void BaseResTools::clear() {
  // Only the handles are dropped. Sleeping nodes stay in the scene, inactive, and loadPrefab can
  // no longer find them.
  mSleepList.clear();
  mSpriteBuf.clear();
  mSpriteAtlasBuf.clear();
}

}  // namespace tl
