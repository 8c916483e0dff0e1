/*
 * Turns JSON text into NodeTemplate trees and those trees into live nodes. TemplateStore::find()
 * locates, parses and caches a template; instantiate() passes it on to instantiateTemplate(). That
 * function works in two passes: build() creates the nodes and components and collects their field
 * values, and the values are set once the tree is complete. Problems inside a node are logged with
 * its path and the work goes on.
 */
#include "engine/Templates.h"

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/FieldValues.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace tl::engine {

namespace {

using nlohmann::json;

// Fills a NodeTemplate from parsed JSON. The helpers throw FieldError for a bad value and
// parseNode() catches it for each key, so one bad key costs only itself. Just a view of the source
// name is kept, so the caller's text must outlive the parser.
class TemplateParser {
 public:
  explicit TemplateParser(std::string_view source) : mSource(source) {}

  void error(const std::string& nodePath, const std::string& what) const {
    log(LogLevel::Error,
        "Template " + std::string(mSource) + ": node \"" + nodePath + "\": " + what);
  }

  void parseNode(const json& j, const std::string& parentPath, NodeTemplate& out) const {
    // The name is read ahead of the other keys because the path in their messages is built from
    // it, and the JSON object is iterated in key order, where "children" comes before "name".
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string())
        out.mName = it->get<std::string>();
      else
        error(parentPath + "/?", "\"name\" must be a text");
    }
    // "Button" under "MainUI" gives "MainUI/Button"; the root, with an empty parent path, is its
    // name alone.
    const std::string path = parentPath.empty() ? out.mName : parentPath + "/" + out.mName;
    for (const auto& [key, value] : j.items()) {
      try {
        parseKey(key, value, path, out);
      } catch (const FieldError& e) {
        error(path, "\"" + key + "\": " + e.what());
      }
    }
  }

 private:
  void parseKey(const std::string& key, const json& value, const std::string& path,
                NodeTemplate& out) const {
    // There is no node yet while parsing, so these values are read with an empty context.
    const FieldContext none;
    // Already handled by parseNode(); without this line it would be reported as an unknown key.
    if (key == "name") return;
    if (key == "active") return readField(value, out.mActive, none);
    if (key == "layer") return parseLayer(value, out.mLayer);
    if (key == "anchorMin") return readField(value, out.mLayout.mAnchorMin, none);
    if (key == "anchorMax") return readField(value, out.mLayout.mAnchorMax, none);
    if (key == "pivot") return readField(value, out.mLayout.mPivot, none);
    if (key == "anchoredPosition") return readField(value, out.mLayout.mAnchoredPosition, none);
    if (key == "sizeDelta") return readField(value, out.mLayout.mSizeDelta, none);
    if (key == "position") return readField(value, out.mLocalPosition, none);
    if (key == "scale") return readField(value, out.mLocalScale, none);
    if (key == "components") return parseComponents(value, path, out);
    if (key == "children") return parseChildren(value, path, out);
    throw FieldError("unknown key");
  }

  static void parseLayer(const json& value, int& layer) {
    if (value.is_string()) {
      const int index = layerIndex(value.get<std::string>());
      if (index < 0) throw FieldError("no layer named \"" + value.get<std::string>() + "\"");
      layer = index;
      return;
    }
    // Read into a local first, so a number outside the range throws before it can reach the
    // template and the default layer stays.
    int index = 0;
    readField(value, index, FieldContext{});
    if (index < 0 || index >= kLayerCount) throw FieldError("a layer is 0-31 or a layer name");
    layer = index;
  }

  void parseComponents(const json& value, const std::string& path, NodeTemplate& out) const {
    // Throwing here gives up the whole key, whereas a bad entry inside the list is logged below
    // and only that entry is skipped.
    if (!value.is_array()) throw FieldError("expected a list of components");
    for (size_t i = 0; i < value.size(); ++i) {
      const json& c = value[i];
      const std::string which = fmt::format("component {}", i);
      if (!c.is_object() || !c.contains("class") || !c["class"].is_string()) {
        error(path, which + " needs a text \"class\"");
        continue;
      }
      // The fields start as an empty object, so with "fields" absent or malformed the component is
      // still created and simply keeps its defaults.
      ComponentTemplate t{c["class"].get<std::string>(), json::object()};
      if (c.contains("fields")) {
        if (c["fields"].is_object())
          t.mFields = c["fields"];
        else
          error(path, which + " (" + t.mClassName + "): \"fields\" must be an object");
      }
      for (const auto& [key, unused] : c.items())
        if (key != "class" && key != "fields")
          error(path, which + " (" + t.mClassName + "): unknown key \"" + key + "\"");
      out.mComponents.push_back(std::move(t));
    }
  }

  void parseChildren(const json& value, const std::string& path, NodeTemplate& out) const {
    if (!value.is_array()) throw FieldError("expected a list of nodes");
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_object()) {
        error(path, fmt::format("child {} is not a node object", i));
        continue;
      }
      // The recursive call deals with errors inside the child itself, so a child with a bad key is
      // still added with whatever could be read.
      NodeTemplate child;
      parseNode(value[i], path, child);
      out.mChildren.push_back(std::move(child));
    }
  }

  std::string_view mSource;
};

// A component whose fields are still to be set. mTemplate points into the NodeTemplate being
// instantiated, which therefore must not change or go away before the second pass; mNodePath
// serves the messages.
struct PendingFields {
  Component* mComponent;
  const ComponentTemplate* mTemplate;
  std::string mNodePath;
};

// Applies one template node to a node that already exists, then creates and builds its children
// recursively. Field values are only collected in pending, parents before children, because a
// field may refer to a node that is built later.
void build(const NodeTemplate& t, Node& node, const std::string& path, std::string_view source,
           const ComponentRegistry& registry, std::vector<PendingFields>& pending) {
  node.setLayer(t.mLayer);
  node.layout() = t.mLayout;
  node.setLocalPosition(t.mLocalPosition);
  node.setLocalScale(t.mLocalScale);
  for (const ComponentTemplate& c : t.mComponents) {
    std::unique_ptr<Component> component = registry.create(c.mClassName);
    if (!component) {
      log(LogLevel::Error, "Template " + std::string(source) + ": node \"" + path +
                               "\": unknown component class \"" + c.mClassName + "\"");
      // Nothing is added to pending, so the fields of an unknown class are passed over without
      // further messages.
      continue;
    }
    pending.push_back({&node.addComponent(std::move(component)), &c, path});
  }
  for (const NodeTemplate& childTemplate : t.mChildren) {
    Node& child = node.createChild(childTemplate.mName);
    // The child's own flag can be set right away because instantiateTemplate() holds the root
    // inactive until the end.
    child.setActive(childTemplate.mActive);
    build(childTemplate, child, path + "/" + childTemplate.mName, source, registry, pending);
  }
}

}  // namespace

std::optional<NodeTemplate> parseTemplate(std::string_view text, std::string_view source) {
  // The false argument turns exceptions off; a syntax error then yields a discarded value, tested
  // next.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    log(LogLevel::Error, "Template " + std::string(source) + ": not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    log(LogLevel::Error,
        "Template " + std::string(source) + ": the top level must be a node object");
    return std::nullopt;
  }
  NodeTemplate root;
  TemplateParser(source).parseNode(doc, "", root);
  return root;
}

Node& instantiateTemplate(const NodeTemplate& root, std::string_view source, Node* parent,
                          Scene& scene, const ComponentRegistry& registry) {
  Node& node = scene.createNode(root.mName, parent);
  // createNode() returns an active node, so it is switched off before build() adds components;
  // otherwise they would join an active tree with their fields unset.
  node.setActive(false);
  std::vector<PendingFields> pending;
  build(root, node, root.mName, source, registry, pending);
  // Values are resolved against the new root, which by now has all its descendants.
  const FieldContext context{&node};
  for (const PendingFields& p : pending) {
    for (const auto& [field, value] : p.mTemplate->mFields.items()) {
      try {
        // Caught for each field, so one failure leaves the component's other fields to be set.
        registry.setField(p.mTemplate->mClassName, *p.mComponent, field, value, context);
      } catch (const std::exception& e) {
        log(LogLevel::Error, "Template " + std::string(source) + ": node \"" + p.mNodePath +
                                 "\": " + p.mTemplate->mClassName + "." + field + ": " + e.what());
      }
    }
  }
  node.setActive(root.mActive);
  return node;
}

// The outcome is stored even when it is a failure, so a path is looked up and parsed once. A file
// that appears after a failed lookup is not noticed by this store.
const NodeTemplate* TemplateStore::find(std::string_view path) {
  auto it = mTemplates.find(path);
  if (it == mTemplates.end()) {
    std::optional<Loaded> loaded;
    if (auto file = mStore.locate(path, {".json"})) {
      auto bytes = readFileBytes(*file);
      if (!bytes) log(LogLevel::Error, "Template " + file->string() + ": cannot be read");
      auto parsed =
          bytes ? parseTemplate(std::string_view(bytes->data(), bytes->size()), file->string())
                : std::nullopt;
      if (parsed) loaded = Loaded{std::move(*parsed), file->string()};
    }
    // std::map does not move its entries on insertion, so template pointers handed out earlier
    // stay valid as more are loaded.
    it = mTemplates.emplace(std::string(path), std::move(loaded)).first;
  }
  return it->second ? &it->second->mRoot : nullptr;
}

Node* TemplateStore::instantiate(std::string_view path, Node* parent, Scene& scene,
                                 const ComponentRegistry& registry) {
  const NodeTemplate* t = find(path);
  if (!t) return nullptr;
  // find() has just returned non-null, so the entry exists and holds a value. Its mFile string
  // lives in the map and outlasts the view passed here.
  return &instantiateTemplate(*t, mTemplates.find(path)->second->mFile, parent, scene, registry);
}

}  // namespace tl::engine
