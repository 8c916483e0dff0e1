// FileContent: the primitive reader and writer, files on disk and game resources, the one
// encoder of row values and the cell-text parser.
//
// Sections: BinaryReader · BinaryWriter · FileContent · writing values · reading values ·
// cell texts
#include "tables/FileContent.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "tables/IOTools.h"
#include "tables/UniversData.h"
#include "util/BaseDebug.h"
#include "util/Errors.h"
#include "util/MyTools.h"

namespace tl {

namespace fs = std::filesystem;

// ---- BinaryReader ----------------------------------------------------------------------------

void BinaryReader::seek(size_t pos) {
  // Moving to exactly mSize is allowed and leaves nothing to read. Because pos is past mSize here
  // and mPos never exceeds mSize, pos - mPos cannot wrap. With 10 bytes and the reader at 4,
  // seek(12) reports position 4, 8 bytes needed and 6 remaining, and leaves mPos at 4.
  if (pos > mSize) fail(mPos, pos - mPos, remaining());
  mPos = pos;
}

void BinaryReader::fail(size_t pos, size_t n, size_t remaining) {
  throw EndOfDataError(fmt::format("数据不足! 位置:{} 需要:{}字节 剩余:{}字节", pos, n, remaining));
}

// Here pos is where the count itself starts: readCount has already moved past its four bytes and
// subtracts them again.
void BinaryReader::failCount(size_t pos, int32_t count, size_t remaining) {
  throw EndOfDataError(
      fmt::format("数量超出剩余数据! 位置:{} 数量:{} 剩余:{}字节", pos, count, remaining));
}

// Reached when a fifth length byte still has its high bit set; pos is then the byte after those
// five.
void BinaryReader::failLength(size_t pos) {
  throw EndOfDataError(fmt::format("字符串长度编码错误! 位置:{}", pos));
}

// ---- BinaryWriter ----------------------------------------------------------------------------

void BinaryWriter::writeString(std::string_view s) {
  uint64_t length = s.size();
  // The body runs at least once, so an empty string still writes its single length byte 0. A
  // length of 300 gives low = 44 and leaves 2, so the bytes are 0xAC and 0x02.
  do {
    const uint8_t low = length & 0x7F;
    length >>= 7;
    // The length is already shifted, so a nonzero rest means another group follows and this byte
    // needs its high bit.
    writeRaw<uint8_t>(length ? low | 0x80 : low);
  } while (length);
  writeBytes(s.data(), s.size());
}

// ---- FileContent -----------------------------------------------------------------------------

FileContent::FileContent(std::string resourceName, FileBytes bytes)
    : mFileType(FILE_TYPE::TEXT_ASSET), mName(std::move(resourceName)), mBytes(std::move(bytes)) {}

// Delegates with an uninitialised buffer of the right size, which the body then fills. The copy
// goes through mBytes, since the buffer's ownership has moved there by that time.
FileContent::FileContent(std::string resourceName, std::span<const char> bytes)
    : FileContent(std::move(resourceName),
                  FileBytes{std::make_unique_for_overwrite<char[]>(bytes.size()), bytes.size()}) {
  std::copy(bytes.begin(), bytes.end(), mBytes.data.get());
}

FileContent::FileContent(std::string path, FileMode mode)
    : mFileType(FILE_TYPE::FILE), mName(std::move(path)), mMode(mode) {
  // Errors from the file system calls land in ec and are not raised. If the folders could not be
  // made, this shows only when closeFile fails to write.
  std::error_code ec;
  const fs::path file(mName);
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // Create truncates an existing file as well, while OpenOrCreate gets here only for a missing
  // one, so existing contents survive it.
  if (mode == FileMode::Create || (mode == FileMode::OpenOrCreate && !fs::exists(file, ec))) {
    // The temporary stream opens and closes within this statement, leaving an empty file behind.
    std::ofstream(file, std::ios::binary | std::ios::trunc);
  }
}

// Does not flush: bytes still held by the writer are lost unless Close ran first.
FileContent::~FileContent() = default;

bool FileContent::haveFile() const {
  return getLength() > 0 || mFileType == FILE_TYPE::TEXT_ASSET;
}

int64_t FileContent::getLength() const {
  if (mFileType == FILE_TYPE::TEXT_ASSET) return static_cast<int64_t>(mBytes.size);
  // The length is asked from the disk on each call, so bytes waiting in the writer are not
  // counted. On an error file_size returns the largest unsigned value, which the cast would turn
  // into -1, so ec decides and 0 is returned.
  std::error_code ec;
  const auto size = fs::file_size(mName, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

BinaryReader& FileContent::getReader() {
  if (!mReader) {
    // A file that cannot be read becomes an empty buffer, so opening the reader succeeds and the
    // first read raises EndOfDataError.
    if (mFileType == FILE_TYPE::FILE) mBytes = engine::readWholeFile(mName).value_or(FileBytes{});
    // The reader keeps a bare pointer into mBytes, so mBytes must not be replaced while mReader is
    // set.
    mReader.emplace(mBytes.data.get(), mBytes.size);
  }
  return *mReader;
}

BinaryWriter& FileContent::getWriter() {
  // The writer starts empty, not with the file's present contents. A resource can get one too, but
  // closeFile drops its bytes without storing them.
  if (!mWriter) mWriter.emplace();
  return *mWriter;
}

// Shared by Close and Delete. ok stays true when there was nothing to write, and a failed write
// still runs the rest, so the pending bytes are not kept for a second try.
std::shared_ptr<FileContent> FileContent::closeFile(bool& ok) {
  ok = true;
  if (mFileType == FILE_TYPE::FILE && mWriter) {
    // Written from offset 0 over what is there; Create emptied the file when it was opened.
    const fs::path file(mName);
    std::error_code ec;
    // Opening with in and out keeps the old contents but fails on a missing file; out alone
    // creates the file. With 10 bytes on disk and 4 in the writer, the first 4 are replaced and
    // the last 6 stay.
    const auto openMode = fs::exists(file, ec) ? std::ios::in | std::ios::out | std::ios::binary
                                               : std::ios::out | std::ios::binary;
    std::fstream out(file, openMode);
    const std::vector<char>& bytes = mWriter->bytes();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the stream, so the one check below covers failures of
    // opening, writing and flushing.
    out.close();
    if (!out) {
      BaseDebug::printError("FileContent.Close 写入文件失败:" + mName);
      ok = false;
    }
  }
  // The reader goes before the buffer it points into. A resource keeps its bytes, so a later
  // getReader starts again at position 0; a file is read from disk anew.
  mReader.reset();
  mWriter.reset();
  if (mFileType == FILE_TYPE::FILE) mBytes = FileBytes{};
  return IOTools::removeFileFromBufList(*this);
}

bool FileContent::Close() {
  bool ok = false;
  // The cache may hold the last reference to this object. Keeping it here delays destruction until
  // the method has returned its result.
  const auto keepAlive = closeFile(ok);
  return ok;
}

void FileContent::Delete() {
  bool ok = false;
  // mFileType and mName are still used after this call, so the returned reference must live to the
  // end of the method. Pending bytes are written first and then removed with the file; a resource
  // is only closed.
  const auto keepAlive = closeFile(ok);
  if (mFileType == FILE_TYPE::FILE) {
    std::error_code ec;
    fs::remove(mName, ec);
  }
}

std::vector<char> FileContent::ReadBytes(int count) {
  BinaryReader& reader = getReader();
  // Tested before the cast to size_t below, where a negative count would become a huge number.
  if (count <= 0) return {};
  // Checked ahead of the allocation, and here rather than in readBytes so that the message can
  // name the file.
  if (static_cast<size_t>(count) > reader.remaining()) {
    throw EndOfDataError(fmt::format("FileContent.ReadBytes 数据不足! {} 需要:{}字节 剩余:{}字节",
                                     mName, count, reader.remaining()));
  }
  std::vector<char> bytes(count);
  reader.readBytes(bytes.data(), bytes.size());
  return bytes;
}

// ---- type strings ----------------------------------------------------------------------------

namespace {

// Built once on first use. The keys are views, so the strings in kParamTypeStrings must outlive
// the map.
const std::map<std::string_view, IO_PARAM_TYPE>& paramTypeDic() {
  static const std::map<std::string_view, IO_PARAM_TYPE> dic = [] {
    std::map<std::string_view, IO_PARAM_TYPE> d;
    // The index becomes the tag, so kParamTypeStrings must stay in the order of IO_PARAM_TYPE.
    for (int i = 0; i < kParamTypeCount; ++i) d.emplace(kParamTypeStrings[i], IO_PARAM_TYPE(i));
    return d;
  }();
  return dic;
}

}  // namespace

// The whole string must match exactly; blanks or another letter case make it a page reference for
// WriteUData.
bool FileContent::isStandardParam(std::string_view typeStr) {
  return paramTypeDic().count(typeStr) > 0;
}

IO_PARAM_TYPE FileContent::getParamType(std::string_view typeStr) {
  const auto it = paramTypeDic().find(typeStr);
  if (it != paramTypeDic().end()) return it->second;
  return typeStr.find("[]") != std::string_view::npos ? IO_PARAM_TYPE::UniversalArray
                                                      : IO_PARAM_TYPE::Universal;
}

// ---- writing values --------------------------------------------------------------------------

namespace {

// Logs before throwing, which is what lets TableWriteError promise an already logged message.
[[noreturn]] void writeFailed(const std::string& message) {
  BaseDebug::printError(message);
  throw TableWriteError(message);
}

// The branch is chosen by exact type, which fixes the number of bytes written. A new element type
// needs its own branch, since a type matching none writes nothing.
template <class T>
void writeElement(BinaryWriter& w, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    w.writeBool(v);
  } else if constexpr (std::is_same_v<T, int8_t>) {
    w.writeByte(v);
  } else if constexpr (std::is_same_v<T, int16_t>) {
    w.writeShort(v);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    w.writeInt(v);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    w.writeLong(v);
  } else if constexpr (std::is_same_v<T, float>) {
    w.writeFloat(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.writeString(v);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    w.writeFloat(v.x);
    w.writeFloat(v.y);
    w.writeFloat(v.z);
  }
}

template <class List>
void writeList(BinaryWriter& w, const List& list) {
  w.writeInt(static_cast<int32_t>(list.size()));
  // The element type is named rather than deduced, so the branch follows what the list stores.
  // This matters for std::vector<bool>, whose items are not plain bool objects.
  for (const auto& e : list) writeElement<typename List::value_type>(w, e);
}

template <class List>
void writeList2(BinaryWriter& w, const List& lists) {
  // Each inner list carries its own count: {{1,2},{3}} becomes the ints 2, 2, 1, 2, 1, 3, which is
  // 24 bytes.
  w.writeInt(static_cast<int32_t>(lists.size()));
  for (const auto& inner : lists) writeList(w, inner);
}

// Writes the value when it holds T (none is allowed only for lists: count 0); answers whether
// it did.
template <class T>
bool writeAs(BinaryWriter& w, const Value& value) {
  // The held type must be T itself, with no conversion: an int32_t in a long column is not
  // accepted.
  if (const T* v = std::get_if<T>(&value)) {
    // A std::string has a value_type as well, so a list of strings would pass as a list of lists
    // without the exclusion.
    if constexpr (requires { typename T::value_type::value_type; } &&
                  !std::is_same_v<T, std::vector<std::string>>) {
      writeList2(w, *v);
    } else if constexpr (requires { v->begin(); } && !std::is_same_v<T, std::string>) {
      writeList(w, *v);
    } else {
      writeElement(w, *v);
    }
    return true;
  }
  if constexpr (requires { std::declval<T>().begin(); } && !std::is_same_v<T, std::string>) {
    if (isNone(value)) {
      w.writeInt(0);
      return true;
    }
  }
  // Nothing has been written when the answer is false, so the caller can still try another form or
  // fail.
  return false;
}

}  // namespace

void FileContent::WriteUData(BinaryWriter& w, const std::string& typeStr, const Value& value) {
  if (!isStandardParam(typeStr)) {
    // A page reference: the row index, or the list of row indices.
    const bool isList = typeStr.find("[]") != std::string::npos;
    // A ParseError is swallowed so that unparsable text ends in the same logged failure below as a
    // value of the wrong kind.
    try {
      if (isList) {
        // An absent list is the count 0, as for the standard list types.
        if (isNone(value)) return w.writeInt(0);
        if (const auto* list = std::get_if<std::vector<int32_t>>(&value))
          return writeList(w, *list);
      } else if (const auto* index = std::get_if<int32_t>(&value)) {
        return w.writeInt(*index);
      } else if (const auto* text = std::get_if<std::string>(&value)) {
        // The text is parsed before writeInt runs, so bad text leaves the writer untouched.
        return w.writeInt(parseRowIndex(*text));
      }
    } catch (const ParseError&) {
    }
    writeFailed("FileContent.WriteUData 当表格内容类型为其他表页时出错! 表页名字:" + typeStr +
                " 属性内容:" + valueText(value));
  }

  bool written = false;
  // Only standard names get this far, so getParamType finds its entry in the map and its fallback
  // tags do not arise.
  switch (getParamType(typeStr)) {
    case IO_PARAM_TYPE::Bool:
      written = writeAs<bool>(w, value);
      break;
    case IO_PARAM_TYPE::Byte:
      written = writeAs<int8_t>(w, value);
      break;
    case IO_PARAM_TYPE::Short:
      written = writeAs<int16_t>(w, value);
      break;
    case IO_PARAM_TYPE::Int:
      written = writeAs<int32_t>(w, value);
      break;
    case IO_PARAM_TYPE::Long:
      written = writeAs<int64_t>(w, value);
      break;
    case IO_PARAM_TYPE::Float:
      written = writeAs<float>(w, value);
      break;
    case IO_PARAM_TYPE::String: {
      const auto* text = std::get_if<std::string>(&value);
      if (text || isNone(value)) {
        // Absent and empty text are both stored as the word "null", so they cannot be told apart
        // when read back.
        w.writeString(!text || text->empty() ? std::string_view("null") : *text);
        written = true;
      }
      break;
    }
    case IO_PARAM_TYPE::Vector3:
      written = writeAs<Vector3>(w, value) || (isNone(value) && writeAs<Vector3>(w, Vector3{}));
      break;
    case IO_PARAM_TYPE::Universal:
    case IO_PARAM_TYPE::UniversalArray:
      if (isNone(value)) writeFailed("FileContent.WriteUData 内容为空! 类型:" + typeStr);
      // Whatever type the value holds, it is stored as its text, so the held type is not recorded.
      w.writeString(valueText(value));
      written = true;
      break;
    case IO_PARAM_TYPE::BoolArray:
      written = writeAs<std::vector<bool>>(w, value);
      break;
    case IO_PARAM_TYPE::ByteArray:
      written = writeAs<std::vector<int8_t>>(w, value);
      break;
    case IO_PARAM_TYPE::ShortArray:
      written = writeAs<std::vector<int16_t>>(w, value);
      break;
    case IO_PARAM_TYPE::IntArray:
      written = writeAs<std::vector<int32_t>>(w, value);
      break;
    case IO_PARAM_TYPE::LongArray:
      written = writeAs<std::vector<int64_t>>(w, value);
      break;
    case IO_PARAM_TYPE::FloatArray:
      written = writeAs<std::vector<float>>(w, value);
      break;
    case IO_PARAM_TYPE::StringArray:
      written = writeAs<std::vector<std::string>>(w, value);
      break;
    case IO_PARAM_TYPE::Vector3Array:
      written = writeAs<std::vector<Vector3>>(w, value);
      break;
    case IO_PARAM_TYPE::IntArray2:
      written = writeAs<std::vector<std::vector<int32_t>>>(w, value);
      break;
    case IO_PARAM_TYPE::FloatArray2:
      written = writeAs<std::vector<std::vector<float>>>(w, value);
      break;
    case IO_PARAM_TYPE::StringArray2:
      written = writeAs<std::vector<std::vector<std::string>>>(w, value);
      break;
  }
  // Catches both a value of another type and an absent one where the column type has no form for
  // it.
  if (!written) {
    writeFailed("FileContent.WriteUData 内容与类型不符! 类型:" + typeStr +
                " 属性内容:" + valueText(value));
  }
}

int32_t FileContent::parseRowIndex(std::string_view text) {
  // Refused up front, so that an empty reference never depends on what the converter makes of
  // empty text.
  if (MyTools::isNullStr(text))
    throw ParseError("FileContent 表页引用不是整数:\"" + std::string(text) + "\"");
  return MyTools::getIntArrayByStrArray(StrList{std::string(text)}).value().front();
}

// ---- reading values --------------------------------------------------------------------------

Value FileContent::read(const std::string& typeStr) {
  // Decoded as a one-column row, so values read here are exactly what a row holds.
  const auto schema =
      std::make_shared<const PageSchema>(mName, "", std::vector{typeStr}, std::vector{typeStr});
  return UniversData(schema, getReader()).getValueByIndex(0);
}

// ---- cell texts ------------------------------------------------------------------------------

namespace {

template <class T>
Value orNone(std::optional<T> v) {
  // An absent list becomes the default Value; a present one is moved, which avoids copying its
  // elements.
  if (!v) return {};
  return std::move(*v);
}

// A scalar cell: the text as a one-item list through the list converter.
template <class Convert>
Value scalar(const Convert& convert, std::string_view text) {
  // Going through the list converter makes a single cell parse by the same rules as an item of a
  // list.
  return convert(StrList{std::string(text)}).value().front();
}

}  // namespace

Value FileContent::getValue(std::string_view typeStr, const std::optional<std::string>& text) {
  const MaybeText cell = text ? MaybeText(*text) : std::nullopt;
  const bool empty = MyTools::isNullStr(cell);
  // A lambda, so the text is split only for the types that need it; "1|2|3" gives three items.
  auto list = [&] { return MyTools::splitStrToArray(cell, "|"); };
  switch (getParamType(typeStr)) {
    case IO_PARAM_TYPE::Bool:
      return scalar(MyTools::getBoolArrayByStrArray, cell.value_or(""));
    case IO_PARAM_TYPE::Byte:
      return scalar(MyTools::getByteArrayByStrArray, cell.value_or(""));
    case IO_PARAM_TYPE::Short:
      return scalar(MyTools::getShortArrayByStrArray, cell.value_or(""));
    case IO_PARAM_TYPE::Int:
      return scalar(MyTools::getIntArrayByStrArray, cell.value_or(""));
    case IO_PARAM_TYPE::Long:
      return scalar(MyTools::getLongArrayByStrArray, cell.value_or(""));
    case IO_PARAM_TYPE::Float:
      return scalar(MyTools::getFloatArrayByStrArray, cell.value_or(""));
    case IO_PARAM_TYPE::String:
    case IO_PARAM_TYPE::Universal:
      if (empty) return {};
      // The text is returned unchanged. Page references without "[]" arrive here too through the
      // fallback tag, and WriteUData later turns their text into a row index.
      return *text;
    case IO_PARAM_TYPE::Vector3:
      return MyTools::getVector3ByStr(cell);
    case IO_PARAM_TYPE::BoolArray:
      return orNone(MyTools::getBoolArrayByStrArray(list()));
    case IO_PARAM_TYPE::ByteArray:
      return orNone(MyTools::getByteArrayByStrArray(list()));
    case IO_PARAM_TYPE::ShortArray:
      return orNone(MyTools::getShortArrayByStrArray(list()));
    case IO_PARAM_TYPE::IntArray:
      return orNone(MyTools::getIntArrayByStrArray(list()));
    case IO_PARAM_TYPE::LongArray:
      return orNone(MyTools::getLongArrayByStrArray(list()));
    case IO_PARAM_TYPE::FloatArray:
      return orNone(MyTools::getFloatArrayByStrArray(list()));
    case IO_PARAM_TYPE::StringArray:
      return orNone(list());
    case IO_PARAM_TYPE::Vector3Array:
      return orNone(MyTools::getVector3ArrayByStr(cell));
    case IO_PARAM_TYPE::UniversalArray:
      return {};
    case IO_PARAM_TYPE::IntArray2:
      return orNone(MyTools::getIntArray2ByStrArray2(MyTools::splitStrToArray2(cell)));
    case IO_PARAM_TYPE::FloatArray2:
      return orNone(MyTools::getFloatArray2ByStrArray2(MyTools::splitStrToArray2(cell)));
    case IO_PARAM_TYPE::StringArray2: {
      auto groups = MyTools::splitStrToArray2(cell);
      // No converter follows for strings, so the split groups are themselves the value, and the
      // null test must come before they are dereferenced.
      if (MyTools::isNullList(groups)) return {};
      return std::move(*groups);
    }
  }
  return {};
}

}  // namespace tl
