// A renderer that can write the frame it would draw to a picture file (the window front end's
// does); found by a cast of Engine::renderer().
#pragma once

#include <filesystem>

namespace tl::engine {

class Scene;

class FrameSaver {
 public:
  virtual ~FrameSaver() = default;
  // Draws the scene as it is now and writes the picture to a PNG file; false (logged, naming the
  // file) when it cannot.
  virtual bool saveFrame(const Scene& scene, const std::filesystem::path& file) = 0;
};

}  // namespace tl::engine
