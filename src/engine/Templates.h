// Object templates: saved node trees that are instantiated into the scene (windows, list items,
// scene roots). A template "Prefab/UI/Window/MainUI/MainUI" is the file
// Prefab/UI/Window/MainUI/MainUI.json, holding one node:
//
//   {"name": "MainUI", "active": true, "layer": 5,            (or "layer": "UI")
//    "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//    "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "position": [0, 0, 0], "scale": [1, 1, 1],
//    "components": [{"class": "Text", "fields": {"text": "开始", "fontSize": 32}}],
//    "children": [ ...nodes of the same form... ]}
//
// Every key is optional (defaults: RectLayout.h, active, layer 0, scale 1). Field values are
// written as FieldValues.h says; a field that is not given keeps the class's default.
//
// Instantiation builds the whole tree inactive, adds the components, sets their fields (so
// references between nodes of the template resolve), puts the tree under its parent and then
// activates it, so creation and enable run in dispatcher order over a complete tree.
//
// Failure: a file that is not valid JSON, or whose top level is not a node, is refused with a
// message naming the file. Inside a node, a value of the wrong kind, an unknown key, an unknown
// component class or a bad field is logged with the template path and the node's path inside the
// template, and skipped; the rest loads.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RectLayout.h"
#include "engine/Vector3.h"

namespace tl::engine {

class ComponentRegistry;
class Node;
class ResourceStore;
class Scene;

struct ComponentTemplate {
  std::string mClassName;
  nlohmann::json mFields;  // an object: field name → value
};

struct NodeTemplate {
  std::string mName;
  bool mActive = true;
  int mLayer = 0;
  RectLayout mLayout;
  Vector3 mLocalPosition;
  Vector3 mLocalScale{1, 1, 1};
  std::vector<ComponentTemplate> mComponents;
  std::vector<NodeTemplate> mChildren;
};

// Parses a template's text; `source` names it in messages. Nothing when the text is not a node.
std::optional<NodeTemplate> parseTemplate(std::string_view text, std::string_view source);

// Builds a template into the scene under parent (null: a new root). The new root keeps the
// template's name. `source` names the template in messages.
Node& instantiateTemplate(const NodeTemplate& root, std::string_view source, Node* parent,
                          Scene& scene, const ComponentRegistry& registry);

class TemplateStore {
 public:
  explicit TemplateStore(const ResourceStore& store) : mStore(store) {}

  // The parsed template at a resource path; null when there is none (no message) or it is
  // malformed (logged once). Parsed templates are kept for reuse.
  const NodeTemplate* find(std::string_view path);
  // Instantiates the template at a path; null when find() gives none.
  Node* instantiate(std::string_view path, Node* parent, Scene& scene,
                    const ComponentRegistry& registry);

 private:
  struct Loaded {
    NodeTemplate mRoot;
    std::string mFile;  // for messages
  };

  const ResourceStore& mStore;
  std::map<std::string, std::optional<Loaded>, std::less<>> mTemplates;
};

}  // namespace tl::engine
