// IdChain: the ids of a walk under way, outermost first — formulas being folded, automatic
// formulas being written, parameters handing a change on. Content can make such a walk come back
// to an id already on it (a formula that reads itself, a ring of connections); the chain lets the
// walk see that and stop with the ring's ids instead of recursing until the stack runs out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl {

class IdChain {
 public:
  // Puts an id on the chain for its own life, and takes it off however the walk ends (a throw
  // too).
  class Link {
   public:
    Link(IdChain& chain, int32_t id) : mChain(chain) { mChain.mIds.push_back(id); }
    ~Link() { mChain.mIds.pop_back(); }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

   private:
    IdChain& mChain;
  };

  bool contains(int32_t id) const;
  size_t size() const { return mIds.size(); }
  // The ring that leads back to id: from id's last place on the chain to its end, then id again
  // ("96 → 97 → 96"); the whole chain, then id, when id is not on it.
  std::string ringText(int32_t id) const;
  // The ids themselves, for a walk that starts a chain of its own and puts the outer one back.
  std::vector<int32_t>& ids() { return mIds; }

 private:
  std::vector<int32_t> mIds;
};

}  // namespace tl
