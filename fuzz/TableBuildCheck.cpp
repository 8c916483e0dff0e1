/*
 * Builds one workbook into an emptied scratch folder, then loads the resulting table bytes through
 * the static ExcelTools, which is reset before and after the load.
 */
#include "TableBuildCheck.h"

#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "tablec/TableBuild.h"
#include "tables/ExcelTools.h"
#include "tables/FileContent.h"

namespace tl::fuzz {

namespace fs = std::filesystem;

void buildAndLoad(const fs::path& workbook) {
  const fs::path out = scratchFolder() / "out";
  emptyFolder(out);
  std::ostringstream progress;
  if (buildTables({workbook.string()}, out, progress) != 0) return;

  const std::string name = tableFileName(workbook.string());
  const std::string bytes = readFile(out / (name + ".bytes"));
  ExcelTools::reset();
  takeErrorCount();
  FileContent file(name, std::vector<char>(bytes.begin(), bytes.end()));
  ExcelTools::ReadExcelBytes(file);
  // Captured before the second reset, so the verdict does not depend on what that reset clears.
  const bool refused = ExcelTools::mIsError || takeErrorCount() > 0;
  ExcelTools::reset();
  if (refused) fail("the game does not load the table file that tablec built:\n" + progress.str());
}

}  // namespace tl::fuzz
