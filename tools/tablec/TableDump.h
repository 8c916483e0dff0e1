// `tablec dump`: every page of a table file as the game's reader reads it.
#pragma once

#include <filesystem>
#include <ostream>

namespace tl {

// Prints each page's name, row count, column heads ("type name") and rows, values as their
// texts and none as "null", tab-separated. A file that cannot be read to its end prints what
// could be read and logs the page and byte offset where reading stopped. Answers 0 or 1.
int dumpTable(const std::filesystem::path& file, std::ostream& out);

}  // namespace tl
