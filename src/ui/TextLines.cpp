/*
 * Fits a list of child nodes to the given lines by cloning what is lacking, then filling or hiding
 * each child.
 */
#include "ui/TextLines.h"

#include "app/TransformTools.h"
#include "engine/ui/Text.h"
#include "ui/NodeLookup.h"

namespace tl {

void ShowTextLines(engine::Node& list, const engine::Node& templ,
                   const std::vector<std::string>& lines) {
  // The sizes are unsigned, so they are compared before subtracting: 5 lines and 3 children make 2
  // copies.
  if (lines.size() > list.childCount())
    TransformTools::cloneNodes(templ, static_cast<int>(lines.size() - list.childCount()), &list);
  for (size_t i = 0; i < list.childCount(); ++i) {
    engine::Node& line = *list.child(i);
    line.setActive(i < lines.size());
    if (i < lines.size())
      if (engine::Text* text = FindComponent<engine::Text>(line, "")) text->setText(lines[i]);
  }
}

}  // namespace tl
