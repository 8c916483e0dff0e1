// Reading and writing saved values by their descriptions. A reader reads by the schema stored in
// the file; anything it cannot read that way makes the file broken: running past the end or a
// count beyond the bytes left (EndOfDataError), or a SaveFileError below.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "save/SaveValue.h"

namespace tl {

class BinaryReader;
class BinaryWriter;
class SaveSchema;

// A save file that cannot be read by its own schema: an unknown code, an object of a class the
// file does not describe, or objects nested deeper than any saved class goes.
class SaveFileError : public std::runtime_error {
 public:
  explicit SaveFileError(const std::string& what) : std::runtime_error(what) {}
};

// Objects nest at most this deep in a save file. A deeper file is broken (it could only be made
// to exhaust the stack), and a deeper save is refused rather than written unreadable.
inline constexpr int MAX_SAVE_DEPTH = 64;

class SaveReader {
 public:
  SaveReader(BinaryReader& reader, const SaveSchema& history)
      : mReader(reader), mHistory(history) {}

  BinaryReader& reader() { return mReader; }
  // A value of codes 0-7, 90 and 100 (an object of the element's class, with presence flag).
  SaveValue LoadProperty(const ElementType& type);
  // An object body by the stored descriptions of the class, preceded by its presence flag when
  // needJudgeNull.
  SaveValue LoadData(std::string_view className, bool needJudgeNull);
  // A container's count; 0 or less means none. A positive count whose elements could not fit in
  // the bytes left raises EndOfDataError.
  int32_t readCount(size_t minElementBytes);
  // Raises SaveFileError with the reading position appended.
  [[noreturn]] void fail(const std::string& what) const;

 private:
  BinaryReader& mReader;
  const SaveSchema& mHistory;
  int mDepth = 0;
};

class SaveWriter {
 public:
  explicit SaveWriter(BinaryWriter& writer) : mWriter(writer) {}

  BinaryWriter& writer() { return mWriter; }
  // A value of codes 0-7, 90 and 100.
  void SaveProperty(const ElementType& type, const SaveValue& value);
  // An object body by the descriptions of its class, preceded by its presence flag when
  // needJudgeNull (none is then the single byte 0). Raises SaveFileError for objects nested
  // deeper than MAX_SAVE_DEPTH.
  void SaveData(const SaveValue& value, bool needJudgeNull);

 private:
  BinaryWriter& mWriter;
  int mDepth = 0;
};

}  // namespace tl
