// `tablec build`: workbooks (.xlsx files or sheet folders) into table files NAME.bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tables/ExcelBuilder.h"

namespace tl {

// Reads a workbook: a folder is a sheet folder, anything else an .xlsx file. Logs why and
// answers none when it cannot.
std::optional<Workbook> openWorkbook(const std::string& path);

// The table file name of a workbook: the file's stem or the folder's name.
std::string tableFileName(const std::string& workbookPath);

// Builds every workbook into outDir/NAME.bytes, printing one progress line per workbook and
// sheet; problems are logged. All or nothing: with any error, no table file is written or
// touched. Answers the exit status, 0 or 1.
int buildTables(const std::vector<std::string>& workbooks, const std::filesystem::path& outDir,
                std::ostream& progress);

}  // namespace tl
