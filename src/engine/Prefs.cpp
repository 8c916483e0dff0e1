/*
 * Keeps typed values in a sorted map and converts them to and from lines of text. Saving escapes
 * keys and strings so that tabs and line feeds can serve as separators, and loading splits at
 * those separators before it unescapes. Nothing is read or written until load or save is called,
 * and both depend on the file path being set first.
 */
#include "engine/Prefs.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/Log.h"

namespace tl::engine {

namespace fs = std::filesystem;

namespace {

std::string escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Undoes escape. A lone backslash at the end or an unknown letter after one gives false, and out
// may then hold a partial result.
bool unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return false;
    switch (s[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      default:
        return false;
    }
  }
  return true;
}

// The whole text must be the number: "12x", an empty text and a value too large for T are all
// refused.
template <class T>
bool parseNumber(std::string_view s, T& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool PrefStore::load() {
  // Cleared before anything can fail, so a file that cannot be opened leaves an empty store, not
  // the old entries.
  mValues.clear();
  std::error_code ec;
  if (mFile.empty() || !fs::exists(mFile, ec)) return true;
  std::ifstream in(mFile, std::ios::binary);
  if (!in) {
    log(LogLevel::Warning, "PrefStore: cannot read " + mFile.string());
    return false;
  }
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty()) continue;
    const size_t t1 = line.find('\t');
    const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    std::string key, text;
    // The kind must be one letter, hence a first tab at index 1. In "i", tab, "volume", tab, "7"
    // the tabs sit at 1 and 8, so the key is the 6 characters from index 2 and the value starts at
    // 9.
    bool ok = t1 == 1 && t2 != std::string::npos &&
              unescape(std::string_view(line).substr(t1 + 1, t2 - t1 - 1), key) &&
              unescape(std::string_view(line).substr(t2 + 1), text);
    if (ok) {
      if (line[0] == 'i') {
        int v;
        ok = parseNumber(text, v);
        // The type of v picks the kind stored in the variant. When a key appears twice, the later
        // line wins.
        if (ok) mValues[key] = v;
      } else if (line[0] == 'f') {
        float v;
        ok = parseNumber(text, v);
        if (ok) mValues[key] = v;
      } else if (line[0] == 's') {
        mValues[key] = text;
      } else {
        ok = false;
      }
    }
    if (!ok)
      log(LogLevel::Warning,
          fmt::format("PrefStore: skipped unreadable line {} of {}", lineNo, mFile.string()));
  }
  // Skipped lines do not make the load fail, but they are not kept either, so the next save writes
  // the file without them.
  return true;
}

bool PrefStore::save() const {
  if (mFile.empty()) return false;
  std::ostringstream out;
  for (const auto& [key, value] : mValues) {
    if (const int* i = std::get_if<int>(&value)) {
      out << "i\t" << escape(key) << '\t' << *i << '\n';
    } else if (const float* f = std::get_if<float>(&value)) {
      char buf[64];
      // to_chars gives the shortest text that reads back as the same float, whatever the locale.
      // It writes no terminator, so the length comes from res.ptr.
      const auto res = std::to_chars(buf, buf + sizeof buf, *f);
      out << "f\t" << escape(key) << '\t' << std::string_view(buf, res.ptr - buf) << '\n';
    } else {
      out << "s\t" << escape(key) << '\t' << escape(std::get<std::string>(value)) << '\n';
    }
  }
  std::error_code ec;
  if (mFile.has_parent_path()) fs::create_directories(mFile.parent_path(), ec);
  // Placed beside the target so that the rename stays within one folder.
  const fs::path tmp = mFile.string() + ".tmp";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << out.str();
    // Flushed before the test so that a write error still held in the buffer shows in the stream
    // state.
    f.flush();
    if (!f) {
      log(LogLevel::Error, "PrefStore: cannot write " + tmp.string());
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, mFile, ec);
  if (ec) {
    log(LogLevel::Error, "PrefStore: cannot replace " + mFile.string() + ": " + ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
  const auto it = mValues.find(key);
  if (it == mValues.end()) return defaultValue;
  // Kinds are not converted: a key stored by setFloat answers the default here, even if its value
  // is whole.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PrefStore::getFloat(std::string_view key, float defaultValue) const {
  const auto it = mValues.find(key);
  if (it == mValues.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
  const auto it = mValues.find(key);
  if (it == mValues.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

PrefStore& prefs() {
  // Built on the first call with an empty path; until setFile is called, load gives an empty store
  // and save returns false.
  static PrefStore store;
  return store;
}

}  // namespace tl::engine
