// The error the workbook readers raise: the message names the file and the place in it.
#pragma once

#include <stdexcept>
#include <string>

namespace tl {

class WorkbookError : public std::runtime_error {
 public:
  explicit WorkbookError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tl
