// AppGame: what the application object builds above its core — the game. AppMgr runs the core
// (timers, logic objects, scene objects, the bus, the keys that save, the game root and the
// director); the composition root hands it, before the application root is made, the game to
// build at the fixed points of its start: the classes made by name before the tables are read,
// the event registry once they are, and the game data, the first window and the music at the
// first frame. Without a game (a test of the core) the application starts its core alone.
#pragma once

#include <functional>
#include <memory>

namespace tl {

class AppGame {
 public:
  virtual ~AppGame() = default;

  // Before the configuration script and the tables are read: the classes that the tables (the
  // formulas) and the event registry make by name.
  virtual void RegisterClasses() = 0;
  // Once the tables are read: the event registry (built from them when there are any).
  virtual void BuildEvents(bool haveTables) = 0;
  // At the application's first frame: the game data, the first window and the music.
  virtual void Start(bool haveTables) = 0;

  // Makes the game of the next application object; an empty maker leaves it without one.
  using Maker = std::function<std::unique_ptr<AppGame>()>;
  static void SetMaker(Maker maker) { mMaker = std::move(maker); }
  static std::unique_ptr<AppGame> Make() { return mMaker ? mMaker() : nullptr; }

 private:
  static inline Maker mMaker;
};

}  // namespace tl
