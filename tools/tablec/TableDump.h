// `tablec dump`: every page of a table file as the game reads it (through the same page reader).
#pragma once

#include <filesystem>
#include <ostream>

namespace tl {

// Prints each page's name, row count, column heads ("type name") and rows, values as their
// texts and none as "null", tab-separated. A file the game would not load whole is refused: one
// that cannot be read to its end, a page the game would not read (after a page without rows, or
// one whose name an earlier page of the file has), or bytes after the last page. Then what could
// be read is printed and the place where reading stopped logged: the page, the part and its byte
// offset. Answers 0 or 1.
int dumpTable(const std::filesystem::path& file, std::ostream& out);

}  // namespace tl
