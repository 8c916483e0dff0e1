// Reads an .xlsx workbook as spreadsheet programs save it into sheet grids: sheet order and names
// from the workbook part and its relationships, cell texts from shared strings (rich-text runs
// joined), inline strings, formula results, booleans ("True"/"False") and numbers (their shortest
// round-trip decimal text, never with an exponent, so 1000000 stays "1000000").
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tables/ExcelBuilder.h"

struct zip;
namespace pugi {
class xml_document;
}

namespace tl {

class XlsxReader {
 public:
  // Raises WorkbookError naming the file and the part when the workbook cannot be read.
  static Workbook read(const std::string& path);

 private:
  struct Relationship {
    std::string type;
    std::string target;  // the part it points to
  };

  explicit XlsxReader(std::string path);
  Workbook readWorkbook();
  // The part's bytes; none when the archive has no such part.
  std::optional<std::string> readPart(const std::string& name) const;
  std::string requirePart(const std::string& name) const;
  pugi::xml_document parseXml(const std::string& part, const std::string& bytes) const;
  // The relationships of `part` by id (external ones left out).
  std::map<std::string, Relationship> readRelationships(const std::string& part) const;
  Worksheet readSheet(std::string name, const std::string& part);
  const std::vector<std::string>& sharedStrings(const std::string& sheetPart,
                                                const std::string& cellRef);
  [[noreturn]] void fail(const std::string& part, const std::string& what) const;

  struct ZipCloser {
    void operator()(zip* archive) const;
  };
  std::string mPath;
  std::unique_ptr<zip, ZipCloser> mZip;
  std::string mSharedStringsPart;                          // empty when the workbook declares none
  std::optional<std::vector<std::string>> mSharedStrings;  // loaded when a cell first needs it
};

}  // namespace tl
