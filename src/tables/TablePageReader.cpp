#include "tables/TablePageReader.h"

#include <fmt/format.h>

namespace tl {

namespace {

// The fewest bytes of a page: its name's length byte and its row count.
constexpr size_t kMinPageBytes = 5;

}  // namespace

TablePageReader::TablePageReader(BinaryReader& reader, std::string excelName)
    : mReader(reader), mExcelName(std::move(excelName)) {}

void TablePageReader::begin(Part part) {
  mPart = part;
  mPartStart = mReader.position();
}

int32_t TablePageReader::readPageCount() {
  begin(Part::PageCount);
  const int32_t count = mReader.readCount(kMinPageBytes);
  if (count < 0) throw EndOfDataError(fmt::format("页数为负! 页数:{}", count));
  return count;
}

TablePage& TablePageReader::readPage() {
  mPage = TablePage{};
  mRow = 0;
  mDone = false;
  begin(Part::PageName);
  mPage.name = mReader.readString();
  begin(Part::RowCount);
  mPage.rowCount = mReader.readInt();
  if (mPage.rowCount <= 0) {
    mDone = true;
    return mPage;
  }

  begin(Part::ColumnHeads);
  auto heads = UniversData::readExcelParamTypeAndName(mReader);
  // Rows without columns would take no bytes, so nothing in the file could bound their count.
  if (!heads) throw EndOfDataError("表页有数据行但没有属性列!");
  mPage.schema = std::make_shared<const PageSchema>(mExcelName, mPage.name, std::move(heads->first),
                                                    std::move(heads->second));
  if (uint64_t(mPage.rowCount) * mPage.schema->minRowBytes() > mReader.remaining()) {
    throw EndOfDataError(
        fmt::format("行数超出剩余数据! 行数:{} 剩余:{}字节", mPage.rowCount, mReader.remaining()));
  }
  // The rows hold the schema without owning it, so loading a page touches no reference count per
  // row; the page (then whoever takes it) owns it.
  const std::shared_ptr<const PageSchema> unowned(std::shared_ptr<const PageSchema>(),
                                                  mPage.schema.get());
  mPage.rows.reserve(static_cast<size_t>(mPage.rowCount));
  for (; mRow < mPage.rowCount; ++mRow) {
    begin(Part::Row);
    mPage.rows.emplace_back(unowned, mReader);
  }
  mDone = true;
  return mPage;
}

std::vector<std::string> TablePageReader::context() const {
  std::vector<std::string> parts;
  if (mPart > Part::PageName) parts.push_back("表页:" + mPage.name + ". ");
  if (mPart > Part::RowCount || mDone) parts.push_back(fmt::format("共{}行", mPage.rowCount));
  if (mPart == Part::Row && !mDone) parts.push_back(fmt::format("第{}行", mRow));
  return parts;
}

}  // namespace tl
