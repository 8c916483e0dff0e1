// FileContent: the one reader and writer of the game's binary files (table files, save files).
// Numbers are little-endian with no padding; a string is its UTF-8 byte length as a 7-bit
// variable-length number (lowest group first, high bit on every byte but the last), then the
// bytes. Every read checks the bytes that remain and raises EndOfDataError rather than reading
// past the end; a count or length is checked against the bytes left before anything is allocated.
//
// Sections: errors · BinaryReader · BinaryWriter · FileContent
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"
#include "tables/TableTypes.h"

namespace tl {

// ---- errors ----------------------------------------------------------------------------------

// A read ran past the end of the data, or a count or length exceeded the bytes that remain.
class EndOfDataError : public std::runtime_error {
 public:
  explicit EndOfDataError(const std::string& what) : std::runtime_error(what) {}
};

// A value that cannot be written under its column type (the message is already logged).
class TableWriteError : public std::runtime_error {
 public:
  explicit TableWriteError(const std::string& what) : std::runtime_error(what) {}
};

// ---- BinaryReader ----------------------------------------------------------------------------

// Sequential reads over bytes in memory (not owned). The reads are forced inline, and their
// failure paths take no pointer to the reader, so a reader in a decoding loop (a loop of them)
// can live in registers.
class BinaryReader {
 public:
  BinaryReader() = default;
  BinaryReader(const char* data, size_t size) : mData(data), mSize(size) {}

  size_t position() const { return mPos; }
  size_t size() const { return mSize; }
  size_t remaining() const { return mSize - mPos; }
  void seek(size_t pos);

  bool readBool() { return readRaw<uint8_t>() != 0; }
  int8_t readByte() { return readRaw<int8_t>(); }
  int16_t readShort() { return readRaw<int16_t>(); }
  int32_t readInt() { return readRaw<int32_t>(); }
  int64_t readLong() { return readRaw<int64_t>(); }
  float readFloat() { return readRaw<float>(); }
  std::string readString() { return std::string(readStringView()); }
  // The string's bytes inside the buffer (valid while the buffer lives).
  [[gnu::always_inline]] std::string_view readStringView() {
    // Texts under 128 bytes, nearly all of a table's, have a length of one byte.
    if (mPos < mSize) [[likely]] {
      const auto first = static_cast<uint8_t>(mData[mPos]);
      if (!(first & 0x80)) [[likely]] {
        ++mPos;
        need(first);
        const std::string_view text(mData + mPos, first);
        mPos += first;
        return text;
      }
    }
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      // At most five 7-bit groups make a 32-bit length.
      if (shift > 28) failLength(mPos);
      const uint8_t byte = readRaw<uint8_t>();
      length |= uint64_t{byte & 0x7Fu} << shift;
      if (!(byte & 0x80)) break;
    }
    need(length);
    const std::string_view text(mData + mPos, length);
    mPos += length;
    return text;
  }
  // A count of elements that each take at least minElementBytes: when the count is positive and
  // count × minElementBytes exceeds the bytes left, raises EndOfDataError. A count of 0 or less
  // is returned as it is.
  [[gnu::always_inline]] int32_t readCount(size_t minElementBytes) {
    const int32_t count = readInt();
    if (count > 0 && uint64_t(count) * minElementBytes > remaining()) {
      failCount(mPos - 4, count, remaining());
    }
    return count;
  }
  [[gnu::always_inline]] void readBytes(void* out, size_t n) {
    need(n);
    std::memcpy(out, mData + mPos, n);
    mPos += n;
  }
  // The next n bytes inside the buffer, read past (valid while the buffer lives).
  [[gnu::always_inline]] const char* readSpan(size_t n) {
    need(n);
    const char* p = mData + mPos;
    mPos += n;
    return p;
  }
  void skip(size_t n) {
    need(n);
    mPos += n;
  }

 private:
  [[gnu::always_inline]] void need(size_t n) const {
    if (n > mSize - mPos) fail(mPos, n, mSize - mPos);
  }
  [[noreturn]] static void fail(size_t pos, size_t n, size_t remaining);
  [[noreturn]] static void failCount(size_t pos, int32_t count, size_t remaining);
  [[noreturn]] static void failLength(size_t pos);
  template <class T>
  [[gnu::always_inline]] T readRaw() {
    T v;
    readBytes(&v, sizeof v);  // the targets we build for are little-endian
    return v;
  }

  const char* mData = nullptr;
  size_t mSize = 0;
  size_t mPos = 0;
};

// ---- BinaryWriter ----------------------------------------------------------------------------

// Appends to a byte buffer it owns.
class BinaryWriter {
 public:
  void writeBool(bool v) { writeRaw<uint8_t>(v ? 1 : 0); }
  void writeByte(int8_t v) { writeRaw(v); }
  void writeShort(int16_t v) { writeRaw(v); }
  void writeInt(int32_t v) { writeRaw(v); }
  void writeLong(int64_t v) { writeRaw(v); }
  void writeFloat(float v) { writeRaw(v); }
  void writeString(std::string_view s);
  void writeBytes(const void* data, size_t n) {
    const char* p = static_cast<const char*>(data);
    mBytes.insert(mBytes.end(), p, p + n);
  }

  const std::vector<char>& bytes() const { return mBytes; }
  std::vector<char> takeBytes() { return std::move(mBytes); }

 private:
  template <class T>
  void writeRaw(T v) {
    writeBytes(&v, sizeof v);
  }
  std::vector<char> mBytes;
};

// ---- FileContent -----------------------------------------------------------------------------

enum class FILE_TYPE { FILE = 0, TEXT_ASSET = 1 };

using engine::FileBytes;

// How a file on disk is opened. OpenOrCreate writes from offset 0 over what is there (the tail of
// a longer old file stays); Create empties the file first.
enum class FileMode { Open, OpenOrCreate, Create };

class FileContent {
 public:
  // A read-only game resource: its name (resource path without extension) and bytes.
  FileContent(std::string resourceName, FileBytes bytes);
  // The same over a copy of bytes held elsewhere.
  FileContent(std::string resourceName, std::span<const char> bytes);
  // A file on disk. Creates the folders of the path as needed; Open leaves a missing file missing,
  // the other modes create it.
  FileContent(std::string path, FileMode mode);
  ~FileContent();
  FileContent(const FileContent&) = delete;
  FileContent& operator=(const FileContent&) = delete;

  FILE_TYPE fileType() const { return mFileType; }
  const std::string& getName() const { return mName; }
  // A resource: always. A file: it exists with a length above 0.
  bool haveFile() const;
  // Bytes of the resource or of the file on disk; 0 without a file.
  int64_t getLength() const;

  // The reader, created on first call over the resource's bytes or the file's contents as they
  // are then; later calls return the same reader without moving it.
  BinaryReader& getReader();
  // The writer, created on first call; what it holds reaches the file at Close().
  BinaryWriter& getWriter();

  // Writes what the writer holds to the file (by the open mode), drops reader and writer, and
  // removes this file's entry from the IOTools cache. False (and a logged error) when the bytes
  // could not be written.
  bool Close();
  // Close, then delete the file.
  void Delete();

  bool readBool() { return getReader().readBool(); }
  int8_t readByte() { return getReader().readByte(); }
  int16_t readShort() { return getReader().readShort(); }
  int32_t readInt() { return getReader().readInt(); }
  int64_t readLong() { return getReader().readLong(); }
  float readFloat() { return getReader().readFloat(); }
  std::string readString() { return getReader().readString(); }
  std::vector<char> ReadBytes(int count);
  void writeBool(bool v) { getWriter().writeBool(v); }
  void writeByte(int8_t v) { getWriter().writeByte(v); }
  void writeShort(int16_t v) { getWriter().writeShort(v); }
  void writeInt(int32_t v) { getWriter().writeInt(v); }
  void writeLong(int64_t v) { getWriter().writeLong(v); }
  void writeFloat(float v) { getWriter().writeFloat(v); }
  void writeString(std::string_view s) { getWriter().writeString(s); }

  // Writes one row value by its column type. A page reference whose value is not an int (or its
  // decimal text) / an int list or none logs "FileContent.WriteUData 当表格内容类型为其他表页时
  // 出错! ..." and raises TableWriteError; so does an absent "universal"/"universal[]" value, or
  // a value of another type than the column's.
  void WriteUData(const std::string& typeStr, const Value& value) {
    WriteUData(getWriter(), typeStr, value);
  }
  // The same onto any writer (rows and pages are written through this one encoder).
  static void WriteUData(BinaryWriter& writer, const std::string& typeStr, const Value& value);
  // Reads one row value by its column type, decoded as a row's column is (arrays with count 0
  // or less, and "string" values "" or "null", read as none).
  Value read(const std::string& typeStr);

  static bool isStandardParam(std::string_view typeStr);
  static bool IsNormalParam(std::string_view typeStr) { return isStandardParam(typeStr); }
  // The tag of a type string: the standard index, else UniversalArray for a string containing
  // "[]" and Universal otherwise.
  static IO_PARAM_TYPE getParamType(std::string_view typeStr);
  // A single page reference's text: a decimal int (surrounding blanks allowed); raises
  // ParseError otherwise.
  static int32_t parseRowIndex(std::string_view text);
  // Parses a spreadsheet cell's text (none, "" and "null" are the empty text) for a standard
  // type; raises ParseError when it does not parse.
  static Value getValue(std::string_view typeStr, const std::optional<std::string>& text);

 private:
  FILE_TYPE mFileType;
  std::string mName;
  FileMode mMode = FileMode::Open;
  FileBytes mBytes;  // the resource's bytes, or the file's as read by getReader
  std::optional<BinaryReader> mReader;
  std::optional<BinaryWriter> mWriter;

  // Close's work; answers the cache's hold on this file so the caller keeps it alive until done.
  std::shared_ptr<FileContent> closeFile(bool& ok);
};

}  // namespace tl
