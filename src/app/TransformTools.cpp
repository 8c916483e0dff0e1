/*
 * Searches, copies, tears down and positions nodes of the scene tree by recursive walks over
 * parents and children. Walks that may run scene-object code first take a list of handles to the
 * children and check each handle again before use, because a child can vanish or move meanwhile.
 * Copies come from the loaded template resource, not from the live node, so cloning first works
 * out where the node sits in its template. The image setters all end in one sprite load, and the
 * two world-position methods are inverses of each other.
 */
#include "app/TransformTools.h"

#include <algorithm>
#include <string>

#include "app/BaseActorMgr.h"
#include "app/BaseObj.h"
#include "app/BaseResTools.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

using engine::Node;
using engine::Vector3;

// The children as they are now, so a walk survives children leaving.
std::vector<engine::Handle<Node>> childrenOf(const Node& node) {
  // Handles rather than raw pointers: the callers test get() for null, which is how a child
  // destroyed during the walk is passed over.
  std::vector<engine::Handle<Node>> out;
  for (size_t i = 0; i < node.childCount(); ++i) out.emplace_back(node.child(i));
  return out;
}

Node* searchByName(const Node& source, std::string_view name, bool loop) {
  // All direct children are compared before any subtree is entered, so a match one level down wins
  // over a deeper one that comes earlier in tree order.
  for (size_t i = 0; i < source.childCount(); ++i)
    if (source.child(i)->name() == name) return source.child(i);
  if (!loop) return nullptr;
  for (size_t i = 0; i < source.childCount(); ++i)
    if (Node* found = searchByName(*source.child(i), name, true)) return found;
  return nullptr;
}

// The template of the node at the name path below a template root.
const engine::NodeTemplate* subTemplate(const engine::NodeTemplate& root,
                                        const std::vector<std::string>& names) {
  const engine::NodeTemplate* t = &root;
  // Follows one name per level, and the first child of that name is taken when siblings share it.
  // An empty list of names yields the root template itself.
  for (const std::string& name : names) {
    const auto it = std::find_if(t->mChildren.begin(), t->mChildren.end(),
                                 [&](const engine::NodeTemplate& c) { return c.mName == name; });
    if (it == t->mChildren.end()) return nullptr;
    t = &*it;
  }
  return t;
}

}  // namespace

Node* TransformTools::findChild(const Node& source, std::string_view name, bool loop,
                                const Node* root) {
  Node* found = searchByName(source, name, loop);
  // The miss is logged only when the caller passed source itself as root; with the default null
  // root a miss is silent and the caller just gets null.
  if (!found && root == &source)
    BaseDebug::printError("BaseTools.findChild 结果为 null! " + source.name() +
                          " 目标对象:" + std::string(name));
  return found;
}

Node* TransformTools::FindInChild(const Node& source, std::string_view name, bool loop) {
  // The whole path is tried from this node before any child is entered. With "a/b" missing here,
  // each child is asked for its own "a/b", depth first.
  Node* found = source.find(name);
  if (found || !loop) return found;
  for (size_t i = 0; i < source.childCount(); ++i)
    if (Node* inChild = FindInChild(*source.child(i), name, true)) return inChild;
  return nullptr;
}

std::vector<Node*> TransformTools::cloneNodes(const Node& templ, int count, Node* parent) {
  const std::optional<BaseResTools::Origin> origin = BaseResTools::templateOrigin(templ);
  engine::Engine* engine = engine::Engine::current();
  const engine::NodeTemplate* root =
      origin && engine ? engine->templates().find(origin->mPath) : nullptr;
  std::vector<std::string> names;
  // Climbs from the node to the template's root, leaving out the root's own name, so mRoot must be
  // templ or one of its ancestors. For root/List/Row this collects Row, List, and the reversal
  // gives List, Row, the order subTemplate descends in.
  for (const Node* n = &templ; origin && n != origin->mRoot; n = n->parent())
    names.push_back(n->name());
  std::reverse(names.begin(), names.end());
  const engine::NodeTemplate* source = root ? subTemplate(*root, names) : nullptr;
  if (!source) {
    BaseDebug::printError("TransformTools.CloneTList: \"" + templ.path() +
                          "\" is not a node of a loaded template");
    return {};
  }
  Node* under = parent ? parent : templ.parent();
  std::vector<Node*> out;
  // A count of zero or less makes no copies and returns an empty list without logging.
  for (int i = 0; i < count; ++i) {
    Node& copy = engine::instantiateTemplate(*source, origin->mPath, under, engine->scene(),
                                             engine->registry());
    // The copy takes the live node's name. This matters when templ is the template's root, whose
    // name was not compared on the way down and may differ from the resource's.
    copy.setName(templ.name());
    out.push_back(&copy);
  }
  return out;
}

void TransformTools::ClearChildren(Node& node, bool destroy) {
  for (const auto& entry : childrenOf(node)) {
    Node* child = entry.get();
    // Tearing down an earlier child may have destroyed this one or moved it under another parent;
    // in both cases it is no longer this node's to clear.
    if (!child || child->parent() != &node) continue;
    if (BaseObj* obj = child->getComponent<BaseObj>()) {
      if (destroy)
        obj->DoDestroy();
      else
        obj->doSleep(true);
    } else {
      // Detaching comes first so that the node loses the child at once, whatever moment the
      // destruction itself takes effect.
      child->setParent(nullptr);
      if (destroy) child->destroy();
    }
  }
}

// delSelf decides only for a plain node: a node with a scene object gets DoDestroy even when
// delSelf is false. The flags do not pass down, since each child is called with both set.
void TransformTools::destroySceneActor(Node& node, bool delSelf, bool delChildren) {
  if (delChildren)
    for (const auto& entry : childrenOf(node))
      if (Node* child = entry.get()) destroySceneActor(*child, true, true);
  if (BaseObj* obj = node.getComponent<BaseObj>())
    obj->DoDestroy();
  else if (delSelf)
    node.destroy();
}

void TransformTools::initSceneActor(Node& node, const Node* except) {
  // An inactive node ends the walk for its whole subtree, not just for itself.
  if (!node.activeInHierarchy()) return;
  for (const auto& entry : childrenOf(node))
    if (Node* child = entry.get()) initSceneActor(*child, except);
  // Tested after the children were visited, so the scene objects below the excepted node are still
  // taken into use; only its own is left out.
  if (&node == except) return;
  if (BaseObj* obj = node.getComponent<BaseObj>()) obj->OnUsed(false);
}

void TransformTools::removeSceneActorFromRunList(Node& node) {
  for (size_t i = 0; i < node.childCount(); ++i) removeSceneActorFromRunList(*node.child(i));
  if (BaseObj* obj = node.getComponent<BaseObj>()) BaseActorMgr::RemoveFromRunList(*obj);
}

void TransformTools::setImage(engine::Image& image, std::string_view path) {
  const std::optional<LoadedSprite> sprite = BaseResTools::loadSpriteAuto(path);
  // An empty reference replaces the old sprite when loading fails, so the image does not go on
  // showing the previous picture.
  image.setSprite(sprite ? sprite->mReference : std::string());
}

void TransformTools::setImage(Node& node, std::string_view path) {
  if (engine::Image* image = node.getComponent<engine::Image>())
    setImage(*image, path);
  else
    BaseDebug::printError("TransformTools.setImage: \"" + node.path() + "\" has no Image");
}

void TransformTools::DrawImg(engine::Image& image, std::string_view pathName) {
  setImage(image, "Textures/" + std::string(pathName));
}

void TransformTools::setGoodsImage(engine::Image& image, std::string_view name) {
  setImage(image, "Textures/Goods/" + std::string(name));
}

Vector3 TransformTools::getWorldPosition(const Node& node) {
  Vector3 p = node.localPosition();
  // Each step scales the position by the parent and then adds the parent's own position. Local x 2
  // under a parent at 10 with scale 3 gives 16; a grandparent at 1 with scale 2 makes it 33.
  for (const Node* up = node.parent(); up; up = up->parent()) {
    const Vector3& s = up->localScale();
    const Vector3& o = up->localPosition();
    p = {o.x + s.x * p.x, o.y + s.y * p.y, o.z + s.z * p.z};
  }
  return p;
}

void TransformTools::setWorldPosition(Node& node, const Vector3& position) {
  const Node* up = node.parent();
  if (!up) return node.setLocalPosition(position);
  const Vector3 origin = getWorldPosition(*up);
  Vector3 scale{1, 1, 1};
  // The product of all ancestor scales is the factor between a local step and a world step.
  for (const Node* n = up; n; n = n->parent()) {
    scale = {scale.x * n->localScale().x, scale.y * n->localScale().y, scale.z * n->localScale().z};
  }
  // A flattened axis cannot be reached; that component stays as it is.
  const Vector3& current = node.localPosition();
  // Undoes getWorldPosition per axis. In the example with world x 33, the parent's origin is 21
  // and the combined scale 6, so local x is (33 - 21) / 6 = 2.
  auto local = [](float target, float from, float s, float keep) {
    return s == 0 ? keep : (target - from) / s;
  };
  node.setLocalPosition({local(position.x, origin.x, scale.x, current.x),
                         local(position.y, origin.y, scale.y, current.y),
                         local(position.z, origin.z, scale.z, current.z)});
}

Vector3 TransformTools::GetForwardDisPos(Node& node, const Vector3& offset, bool move) {
  const Vector3 base = getWorldPosition(node);
  // The offset is in world units: the scales of the node and its parents do not stretch it.
  const Vector3 target{base.x + offset.x, base.y + offset.y, base.z + offset.z};
  if (move) setWorldPosition(node, target);
  return target;
}

}  // namespace tl
