// TxtTools: the configuration script "Config/Config.lua", read once at start-up into one map per
// value kind. The script is not run: each line "key = value" is taken apart, and the spelling of
// the value decides its kind (see Resolve). Game code asks for a value by key and kind.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// The kinds of value the script holds, one map each.
enum class LuaKind {
  Bool,
  Int,
  Float,
  Long,
  Str,
  BoolArray,
  IntArray,
  FloatArray,
  LongArray,
  StrArray
};

// A key of the script and the kind its value must have.
struct LuaSetting {
  std::string_view mKey;
  LuaKind mKind;
};

// Keys of the script that code names in more than one place.
struct ConfigLuaProperty {
  static constexpr std::string_view UpdateDayTime = "UpdateDayTime";
  static constexpr std::string_view UpdateDanTime = "UpdateDanTime";
  // Every key the game reads. Without one (or with a value of another kind) the code that reads
  // it fails; without "saveGoodsPage" the account's goods would not be matched to the save.
  static constexpr std::array<LuaSetting, 7> GameKeys = {{
      {"defaultHeroID", LuaKind::Int},
      {"addParamColor", LuaKind::Str},
      {"decParamColor", LuaKind::Str},
      {"setParamColor", LuaKind::Str},
      {"saveGoodsPage", LuaKind::StrArray},
      {UpdateDayTime, LuaKind::Int},
      {UpdateDanTime, LuaKind::Int},
  }};
};

class TxtTools {
 public:
  TxtTools() = delete;

  // The resource the script is read from: the file "Config/Config.lua.txt" (or one named exactly
  // so); a file of another extension beside it is not the script.
  static constexpr std::string_view ConfigPath = "Config/Config.lua";

  // Reads the script. A missing script, a value that does not parse or a repeated key is logged
  // (with line and key) and ends the reading there; the keys read before it stay defined.
  static void ReadLuaTxt();
  // Why the last reading did not read the whole script (the missing file, or the line where it
  // stopped and why); empty when it did.
  static const std::string& ReadError() { return mReadError; }
  // Whether key holds a value of that kind.
  static bool HasKey(std::string_view key, LuaKind kind);
  // Of the settings, those that are not defined with their kind, as "key" in the given order.
  static std::vector<std::string> missingKeys(std::span<const LuaSetting> settings);
  // Classifies one value text (blanks already removed) and stores it under key. Throws
  // ParseError when the value does not parse in the kind its spelling selects or the key is
  // already defined; an empty list "{}" is only logged and stores nothing.
  static void Resolve(const std::string& key, const std::string& source);

  // The value of key in the map of that kind; MissingKeyError when it is not there.
  static bool GetBool(std::string_view name);
  static int32_t GetInt(std::string_view name);
  static int64_t GetLong(std::string_view name);
  static float GetFloat(std::string_view name);
  static const std::string& GetStr(std::string_view name);
  static const std::vector<bool>& GetBoolArray(std::string_view name);
  static const std::vector<int32_t>& GetIntArray(std::string_view name);
  static const std::vector<int64_t>& GetLongArray(std::string_view name);
  static const std::vector<float>& GetFloatArray(std::string_view name);
  static const std::vector<std::string>& GetStrArray(std::string_view name);

  // Forgets every value (tests read several scripts in one process).
  static void clear();

 private:
  template <class T>
  using Dic = std::map<std::string, T, std::less<>>;

  static bool isDefined(std::string_view key);

  static inline std::string mReadError;

  static inline Dic<bool> mBoolDic;
  static inline Dic<int32_t> mIntDic;
  static inline Dic<float> mFloatDic;
  static inline Dic<int64_t> mLongDic;
  static inline Dic<std::string> mStrDic;
  static inline Dic<std::vector<bool>> mBoolArrayDic;
  static inline Dic<std::vector<int32_t>> mIntArrayDic;
  static inline Dic<std::vector<float>> mFloatArrayDic;
  static inline Dic<std::vector<int64_t>> mLongArrayDic;
  static inline Dic<std::vector<std::string>> mStrArrayDic;
};

}  // namespace tl
