// The key-value preference store, kept as a text file in the data folder. Values are ints, floats
// or strings; a key holds one value of one kind. Changes stay in memory until save(), which
// replaces the file in one rename so a crash never leaves half a file.
//
// File format, one entry per line: a kind letter (i, f, s), a tab, the key, a tab, the value.
// Backslash, tab, carriage return and line feed in keys and values are written as \\ \t \r \n.
// Lines that do not parse are skipped with a warning.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tl::engine {

class PrefStore {
 public:
  PrefStore() = default;
  explicit PrefStore(std::filesystem::path file) : mFile(std::move(file)) {}

  const std::filesystem::path& file() const { return mFile; }
  void setFile(std::filesystem::path file) { mFile = std::move(file); }

  // Replaces the entries with the file's; a missing file gives an empty store. False (and a
  // logged warning) when the file exists but cannot be read.
  bool load();
  // Writes every entry; false (and a logged error) when the file cannot be written.
  bool save() const;

  bool hasKey(std::string_view key) const { return mValues.count(std::string(key)) > 0; }
  void deleteKey(std::string_view key) { mValues.erase(std::string(key)); }
  void deleteAll() { mValues.clear(); }

  // A key of another kind answers the default, as a missing one does.
  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setInt(std::string_view key, int value) { mValues[std::string(key)] = value; }
  void setFloat(std::string_view key, float value) { mValues[std::string(key)] = value; }
  void setString(std::string_view key, std::string_view value) {
    mValues[std::string(key)] = std::string(value);
  }

 private:
  using Value = std::variant<int, float, std::string>;
  std::filesystem::path mFile;
  std::map<std::string, Value, std::less<>> mValues;
};

// The store in use; the application points it at "prefs" in the data folder.
PrefStore& prefs();

}  // namespace tl::engine
