// The check the two workbook targets share: a workbook built as `tablec build` builds it, and,
// when the build succeeds, the table file it wrote loaded as the game loads table files. A
// workbook the builder accepts must give a file that the game reads without an error.
#pragma once

#include <filesystem>

namespace tl::fuzz {

// Builds the workbook (an .xlsx file or a sheet folder) into a scratch folder and checks the
// table file as above; aborts through fail() when the game refuses what the builder wrote.
void buildAndLoad(const std::filesystem::path& workbook);

}  // namespace tl::fuzz
