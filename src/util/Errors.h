// The exceptions game code raises. The engine catches them at every callback boundary, logs them
// and goes on with the next callback.
#pragma once

#include <stdexcept>
#include <string>

namespace tl {

// A lookup of a key, row, property or id that is not there. Aborts the operation that asked.
class MissingKeyError : public std::out_of_range {
 public:
  explicit MissingKeyError(const std::string& what) : std::out_of_range(what) {}
};

// A text that does not parse as the value it must hold (a table cell, a config value).
class ParseError : public std::invalid_argument {
 public:
  explicit ParseError(const std::string& what) : std::invalid_argument(what) {}
};

}  // namespace tl
