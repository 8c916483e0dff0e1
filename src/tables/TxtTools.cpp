/*
 * Loads a key/value script into static maps and answers lookups by key and kind. ReadLuaTxt cuts
 * the text into lines and hands each key and value text to Resolve, which picks one of ten maps
 * from the value's spelling and refuses a key that any of them holds. The getters share lookup,
 * which throws for a key missing from the map asked. The maps are filled by reading and emptied by
 * clear, so a reading must come before the getters, and clear before reading a script again.
 */
#include "tables/TxtTools.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <type_traits>

#include <fmt/format.h>

#include "engine/Resources.h"
#include "util/BaseDebug.h"
#include "util/Errors.h"
#include "util/MyTools.h"

namespace tl {

namespace {

// Cuts the first line off text; a line ends at "\r\n", "\r" or "\n".
std::string_view takeLine(std::string_view& text) {
  // Without a line end the whole rest is the line. "a\r\nb" gives "a" and leaves "b": the pair is
  // skipped as one end, or the caller would count an extra empty line.
  const size_t end = std::min(text.find_first_of("\r\n"), text.size());
  const std::string_view line = text.substr(0, end);
  size_t next = end;
  if (next < text.size()) next += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
  text.remove_prefix(next);
  return line;
}

bool isBoolSpelling(std::string_view text) {
  return text.starts_with("true") || text.starts_with("false");
}

// The quotes are only cut off, not matched: whatever the first and last characters are.
std::string stripQuotes(const std::string& text) {
  // A lone quote character is refused here; with one character the length below would wrap around.
  if (text.size() < 2) throw ParseError("TxtTools.Resolve 字符串缺少引号: " + text);
  return text.substr(1, text.size() - 2);
}

// A list is hex because its first element starts with "0x"; the later elements may leave the
// prefix out ({0x10,20} is 16 and 32).
int32_t hexElement(const std::string& element) {
  return MyTools::GetIntByHexStr(element.starts_with("0x") ? element : "0x" + element);
}

// Numbers and bools go through the table-cell converters (whole, locale-independent parsing); a
// single value is read as a list of one. The lists are never empty, so never none.
template <class T>
std::vector<T> parseAll(const StrList& items) {
  if constexpr (std::is_same_v<T, bool>) {
    return *MyTools::getBoolArrayByStrArray(items);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return *MyTools::getIntArrayByStrArray(items);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return *MyTools::getLongArrayByStrArray(items);
  } else {
    return *MyTools::getFloatArrayByStrArray(items);
  }
}

// Returns by value, so the element (a proxy for bool) is copied out before the temporary list is
// destroyed.
template <class T>
T parseOne(const std::string& text) {
  return parseAll<T>(StrList{text}).front();
}

// The maps compare with std::less<>, so the search takes the string_view without building a
// string. The result refers into the map. A key stored under another kind counts as missing: a
// number kept as Long is not found by GetInt.
template <class Dic>
const auto& lookup(const Dic& dic, std::string_view name, std::string_view op) {
  const auto it = dic.find(name);
  if (it == dic.end()) throw MissingKeyError(std::string(op) + " 未找到键:" + std::string(name));
  return it->second;
}

}  // namespace

void TxtTools::ReadLuaTxt() {
  // Only the error text is reset; the maps keep their values. Reading the same script twice
  // without clear() therefore stops at its first stored key as a duplicate.
  mReadError.clear();
  // Only the staged script: the first extension would also take a "Config.lua.bak" beside it.
  const auto located = engine::resources().locate(ConfigPath, {".txt", ""});
  std::optional<std::string> text;
  if (located) {
    // A file that is found but cannot be read leaves text empty too and is reported like a missing
    // one.
    if (auto bytes = engine::readFileBytes(*located)) text.emplace(bytes->begin(), bytes->end());
  }
  if (!text) {
    mReadError = "未找到配置文件:" + std::string(ConfigPath);
    BaseDebug::printError("TxtTools.ReadLuaTxt " + mReadError);
    return;
  }
  // rest and the lines cut from it are views into text, which must stay unchanged during the loop.
  std::string_view rest = *text;
  // Some editors start UTF-8 files with a byte-order mark; it is not part of the first line.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  // Skipped lines are counted as well, so the number in an error message matches the line in the
  // file.
  for (int lineNo = 1; !rest.empty(); ++lineNo) {
    const std::string_view line = takeLine(rest);
    if (line.find('=') == std::string_view::npos || line.starts_with("--")) continue;
    const std::string kept = MyTools::getRemoveStr(line, " ", true);
    // The first "=" separates key and value; later ones belong to the value, as in a text that
    // contains "=".
    const size_t eq = kept.find('=');
    const std::string key = kept.substr(0, eq);
    try {
      Resolve(key, kept.substr(eq + 1));
    } catch (const std::exception& e) {
      mReadError = fmt::format("{} 第{}行 键:{} {}", ConfigPath, lineNo, key, e.what());
      BaseDebug::printError("TxtTools.ReadLuaTxt 配置读取中止! 文件:" + mReadError);
      return;
    }
  }
}

void TxtTools::Resolve(const std::string& key, const std::string& source) {
  // Checked across all the kinds, so a key lives in at most one map and the emplace calls below
  // cannot meet an existing entry.
  if (isDefined(key)) throw ParseError("TxtTools.Resolve 键重复! " + key);
  // The order of the tests decides the kind: quotes are tested before the dot, so "1.5" in quotes
  // is a text while a bare 1.5 is a float.
  if (source.starts_with('{')) {
    const size_t close = source.find('}');
    if (close == std::string::npos) {
      throw ParseError("TxtTools.Resolve 数组缺少 } ! " + key + " = " + source);
    }
    // Takes what stands between the braces; whatever follows the first closing brace, such as a
    // trailing comma, is dropped.
    const std::string inner = source.substr(1, close - 1);
    if (inner.empty()) {
      BaseDebug::printError("TxtTools.Resolve 有空数组! " + key + " = " + source);
      return;
    }
    // splitStrToArray takes "null" for no text; between braces it is an ordinary element.
    const StrList items = MyTools::splitStrToArray(inner, ",").value_or(StrList{inner});
    // The first element alone selects the kind of the list, and the others are parsed as that
    // kind. {1.0,2} is a float list because its first element has a dot.
    const std::string& first = items.front();
    if (first.starts_with("0x")) {
      std::vector<int32_t> values;
      for (const std::string& item : items) values.push_back(hexElement(item));
      mIntArrayDic.emplace(key, std::move(values));
    } else if (first.starts_with('"')) {
      std::vector<std::string> values;
      for (const std::string& item : items) values.push_back(stripQuotes(item));
      mStrArrayDic.emplace(key, std::move(values));
    } else if (isBoolSpelling(first)) {
      mBoolArrayDic.emplace(key, parseAll<bool>(items));
    } else if (first.find('.') != std::string::npos) {
      // Tested before the length, so a long decimal such as 1234.567890 becomes a float and not a
      // Long.
      mFloatArrayDic.emplace(key, parseAll<float>(items));
    } else if (first.size() < 10) {
      // Up to nine characters fit an int32_t, as 999999999 is below 2147483647. From ten on the
      // list is Long, even where the number itself would still fit: 1000000000 has ten.
      mIntArrayDic.emplace(key, parseAll<int32_t>(items));
    } else {
      mLongArrayDic.emplace(key, parseAll<int64_t>(items));
    }
  } else if (source.starts_with("0x")) {
    mIntDic.emplace(key, MyTools::GetIntByHexStr(source));
  } else if (source.starts_with('"')) {
    mStrDic.emplace(key, stripQuotes(source));
  } else if (isBoolSpelling(source)) {
    mBoolDic.emplace(key, parseOne<bool>(source));
  } else if (source.find('.') == std::string::npos) {
    // The same length rule as for lists. The sign counts as a character, so -123456789 is stored
    // as Long and must be read with GetLong.
    if (source.size() < 10) {
      mIntDic.emplace(key, parseOne<int32_t>(source));
    } else {
      mLongDic.emplace(key, parseOne<int64_t>(source));
    }
  } else {
    mFloatDic.emplace(key, parseOne<float>(source));
  }
}

bool TxtTools::isDefined(std::string_view key) {
  return mBoolDic.contains(key) || mIntDic.contains(key) || mFloatDic.contains(key) ||
         mLongDic.contains(key) || mStrDic.contains(key) || mBoolArrayDic.contains(key) ||
         mIntArrayDic.contains(key) || mFloatArrayDic.contains(key) ||
         mLongArrayDic.contains(key) || mStrArrayDic.contains(key);
}

bool TxtTools::HasKey(std::string_view key, LuaKind kind) {
  switch (kind) {
    case LuaKind::Bool:
      return mBoolDic.contains(key);
    case LuaKind::Int:
      return mIntDic.contains(key);
    case LuaKind::Float:
      return mFloatDic.contains(key);
    case LuaKind::Long:
      return mLongDic.contains(key);
    case LuaKind::Str:
      return mStrDic.contains(key);
    case LuaKind::BoolArray:
      return mBoolArrayDic.contains(key);
    case LuaKind::IntArray:
      return mIntArrayDic.contains(key);
    case LuaKind::FloatArray:
      return mFloatArrayDic.contains(key);
    case LuaKind::LongArray:
      return mLongArrayDic.contains(key);
    case LuaKind::StrArray:
      return mStrArrayDic.contains(key);
  }
  // Reached only by a value outside the enumeration.
  return false;
}

std::vector<std::string> TxtTools::missingKeys(std::span<const LuaSetting> settings) {
  std::vector<std::string> missing;
  for (const LuaSetting& setting : settings) {
    // A key stored under another kind is reported as well: defaultHeroID = "5" in quotes is a Str,
    // so the Int setting counts as missing.
    if (!HasKey(setting.mKey, setting.mKind)) missing.emplace_back(setting.mKey);
  }
  return missing;
}

bool TxtTools::GetBool(std::string_view name) {
  return lookup(mBoolDic, name, "TxtTools.GetBool");
}

int32_t TxtTools::GetInt(std::string_view name) {
  return lookup(mIntDic, name, "TxtTools.GetInt");
}

int64_t TxtTools::GetLong(std::string_view name) {
  return lookup(mLongDic, name, "TxtTools.GetLong");
}

float TxtTools::GetFloat(std::string_view name) {
  return lookup(mFloatDic, name, "TxtTools.GetFloat");
}

// This getter and the list getters below return references into the maps. Adding keys does not
// move map entries, so the references hold until clear().
const std::string& TxtTools::GetStr(std::string_view name) {
  return lookup(mStrDic, name, "TxtTools.GetStr");
}

const std::vector<bool>& TxtTools::GetBoolArray(std::string_view name) {
  return lookup(mBoolArrayDic, name, "TxtTools.GetBoolArray");
}

const std::vector<int32_t>& TxtTools::GetIntArray(std::string_view name) {
  return lookup(mIntArrayDic, name, "TxtTools.GetIntArray");
}

const std::vector<int64_t>& TxtTools::GetLongArray(std::string_view name) {
  return lookup(mLongArrayDic, name, "TxtTools.GetLongArray");
}

const std::vector<float>& TxtTools::GetFloatArray(std::string_view name) {
  return lookup(mFloatArrayDic, name, "TxtTools.GetFloatArray");
}

const std::vector<std::string>& TxtTools::GetStrArray(std::string_view name) {
  return lookup(mStrArrayDic, name, "TxtTools.GetStrArray");
}

void TxtTools::clear() {
  mReadError.clear();
  mBoolDic.clear();
  mIntDic.clear();
  mFloatDic.clear();
  mLongDic.clear();
  mStrDic.clear();
  mBoolArrayDic.clear();
  mIntArrayDic.clear();
  mFloatArrayDic.clear();
  mLongArrayDic.clear();
  mStrArrayDic.clear();
}

}  // namespace tl
