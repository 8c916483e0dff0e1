// PageSchema: the column heads of a page, the per-type name index and the row layout that every
// row of the page shares.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tables/UniversData.h"

namespace tl {

namespace {

using Codec = PageSchema::Codec;

Codec codecOf(IO_PARAM_TYPE tag, const std::string& type) {
  switch (tag) {
    case IO_PARAM_TYPE::Bool:
      return Codec::Bool;
    case IO_PARAM_TYPE::Byte:
      return Codec::Byte;
    case IO_PARAM_TYPE::Short:
      return Codec::Short;
    case IO_PARAM_TYPE::Int:
      return Codec::Int;
    case IO_PARAM_TYPE::Long:
      return Codec::Long;
    case IO_PARAM_TYPE::Float:
      return Codec::Float;
    case IO_PARAM_TYPE::String:
      return Codec::String;
    case IO_PARAM_TYPE::Vector3:
      return Codec::Vector3;
    case IO_PARAM_TYPE::Universal:
      return FileContent::isStandardParam(type) ? Codec::Text : Codec::RowIndex;
    case IO_PARAM_TYPE::BoolArray:
      return Codec::BoolArray;
    case IO_PARAM_TYPE::ByteArray:
      return Codec::ByteArray;
    case IO_PARAM_TYPE::ShortArray:
      return Codec::ShortArray;
    case IO_PARAM_TYPE::IntArray:
      return Codec::IntArray;
    case IO_PARAM_TYPE::LongArray:
      return Codec::LongArray;
    case IO_PARAM_TYPE::FloatArray:
      return Codec::FloatArray;
    case IO_PARAM_TYPE::StringArray:
      return Codec::StringArray;
    case IO_PARAM_TYPE::Vector3Array:
      return Codec::Vector3Array;
    case IO_PARAM_TYPE::UniversalArray:
      return FileContent::isStandardParam(type) ? Codec::TextOrNone : Codec::RowIndexArray;
    case IO_PARAM_TYPE::IntArray2:
      return Codec::IntArray2;
    case IO_PARAM_TYPE::FloatArray2:
      return Codec::FloatArray2;
    case IO_PARAM_TYPE::StringArray2:
      return Codec::StringArray2;
  }
  return Codec::Text;
}

// Bytes a fixed-size value takes in the block; 0 for the variable-size kinds.
uint32_t fixedSize(Codec c) {
  switch (c) {
    case Codec::Bool:
    case Codec::Byte:
      return 1;
    case Codec::Short:
      return 2;
    case Codec::Int:
    case Codec::Float:
    case Codec::RowIndex:
      return 4;
    case Codec::Long:
      return 8;
    case Codec::Vector3:
      return 12;
    default:
      return 0;
  }
}

// The fewest bytes of a value in a table file: a string is at least its length byte, an array
// at least its count.
uint32_t minFileBytes(Codec c) {
  switch (c) {
    case Codec::String:
    case Codec::Text:
    case Codec::TextOrNone:
      return 1;
    default:
      return fixedSize(c) ? fixedSize(c) : 4;
  }
}

}  // namespace

PageSchema::PageSchema(std::string excelName, std::string pageName, std::vector<std::string> types,
                       std::vector<std::string> names)
    : mExcelName(std::move(excelName)),
      mPageName(std::move(pageName)),
      mTypes(std::move(types)),
      mNames(std::move(names)) {
  if (mTypes.size() != mNames.size()) {
    throw std::runtime_error("PageSchema 属性类型与属性名数量不同！ 表格：" + mExcelName +
                             " 表页:" + mPageName);
  }
  const int n = columnCount();
  mTags.reserve(n);
  mCodecs.reserve(n);
  for (int c = 0; c < n; ++c) {
    const IO_PARAM_TYPE tag = FileContent::getParamType(mTypes[c]);
    const Codec codec = codecOf(tag, mTypes[c]);
    mTags.push_back(tag);
    mCodecs.push_back(codec);
    mMinRowBytes += minFileBytes(codec);
    if (!fixedSize(codec)) mHasVariable = true;
    if (codec == Codec::StringArray2) mHasStringLists = true;
    mFirst.try_emplace(mNames[c], c);
    // The literal "universal" types go into no map.
    if (codec == Codec::Text || codec == Codec::TextOrNone) continue;
    if (codec == Codec::RowIndex || codec == Codec::RowIndexArray) mHasReferences = true;
    if (!mByTag[static_cast<int>(tag)].try_emplace(mNames[c], c).second) {
      throw std::runtime_error("PageSchema 同一类型的属性名重复！ 表格：" + mExcelName +
                               " 表页:" + mPageName + " 属性名:" + mNames[c]);
    }
  }

  // Widest alignment first so that no padding is needed between fixed values; the data offsets
  // of variable-size columns (and the row's size) are 4-byte slots.
  mLayout.assign(n, 0);
  uint32_t at = 0;
  for (const uint32_t align : {8u, 4u, 2u, 1u}) {
    for (int c = 0; c < n; ++c) {
      const uint32_t size = fixedSize(mCodecs[c]);
      const uint32_t slot = size ? size : 4;
      const uint32_t slotAlign = size == 12 ? 4 : slot;
      if (slotAlign != align) continue;
      mLayout[c] = at;
      at += slot;
    }
    if (align == 4 && mHasVariable) {
      mSizeOffset = at;
      at += 4;
    }
  }
  mFixedBytes = at;
}

bool PageSchema::isPageReference(int column) const {
  return mCodecs[column] == Codec::RowIndex || mCodecs[column] == Codec::RowIndexArray;
}

int PageSchema::find(IO_PARAM_TYPE tag, std::string_view name) const {
  const int t = static_cast<int>(tag);
  if (t < 0 || t >= kParamTypeCount) return -1;
  const auto it = mByTag[t].find(name);
  return it == mByTag[t].end() ? -1 : it->second;
}

int PageSchema::findFirst(std::string_view name) const {
  const auto it = mFirst.find(name);
  return it == mFirst.end() ? -1 : it->second;
}

char* PageSchema::BlockArena::newChunk(size_t keep, size_t n) {
  // Chunks double from a small first one, so a page of a few rows stays small and a large page
  // needs few chunks. Sizes stay multiples of 8, so every block starts 8-aligned.
  constexpr size_t kFirstChunk = 256;
  constexpr size_t kLargestChunk = size_t{1} << 20;
  mChunkSize = std::min(kLargestChunk, std::max(kFirstChunk, 2 * mChunkSize));
  const size_t size = std::max((n + 7) & ~size_t{7}, mChunkSize);
  auto chunk = std::make_unique_for_overwrite<char[]>(size);
  if (keep) std::memcpy(chunk.get(), mNext, keep);
  mNext = chunk.get();
  mLeft = size;
  mChunks.push_back(std::move(chunk));
  return mNext;
}

}  // namespace tl
