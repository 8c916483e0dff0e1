/*
 * Registers classes into the program's schema, turns a root value into bytes with that schema in
 * front, and puts them on disk with the previous good save as backup. Loading tries the save and
 * then its backup, and hands out a value only once a file has been read through to the end of its
 * root. The DoSave and DoLoad templates drive this: they register the class, then convert between
 * object and value around writeSaveFile and readSaveFile. The forms without arguments call the
 * functions stored by SetRoot.
 */
#include "save/SaveDataMgr.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "save/SaveContent.h"
#include "tables/ConstPath.h"
#include "tables/FileContent.h"
#include "tables/IOTools.h"
#include "util/BaseDebug.h"

namespace tl {

namespace fs = std::filesystem;

void registerSaveClass(SaveDataMgr& mgr, const SaveClassTable& table) {
  mgr.AddToNowClass(table);
}

SaveDataMgr& SaveDataMgr::Ins() {
  static SaveDataMgr ins;
  return ins;
}

// ---- schema ----------------------------------------------------------------------------------

void SaveDataMgr::AddToNowClass(const SaveClassTable& table) {
  // The entry goes in before the fields are described, so a class that reaches itself stops.
  const auto [entry, added] = mNowTables.emplace(table.name(), &table);
  // Registering the same table again does nothing, which lets DoSave and DoLoad register on every
  // call. Tables are compared by address, so a second table under a used name is an error.
  if (!added) {
    if (entry->second != &table) {
      throw std::logic_error("SaveDataMgr.AddToNowClass: two saved classes are named " +
                             table.name());
    }
    return;
  }
  // describeFields runs before put and registers the classes it reaches. If A holds B, the order
  // is B, A; if B also holds A, the inner call for A returns at once and the order stays the same.
  mNowClassDataType.put({table.name(), table.describeFields(*this)});
}

// ---- the game's root -------------------------------------------------------------------------

void SaveDataMgr::ClearRoot(const void* root) {
  // Another object may have been registered since; a late call for the old one must not drop it.
  if (root != mRoot) return;
  mRoot = nullptr;
  mSaveRoot = nullptr;
  mLoadRoot = nullptr;
}

bool SaveDataMgr::DoSave() {
  if (!mSaveRoot) {
    BaseDebug::printError("SaveDataMgr.DoSave 没有存档根对象");
    return false;
  }
  // False can also mean that mMaySave refused, not only that writing failed.
  return mSaveRoot();
}

SaveLoadResult SaveDataMgr::DoLoad() {
  if (!mLoadRoot) {
    BaseDebug::printError("SaveDataMgr.DoLoad 没有存档根对象");
    // mLastLoad is left as it was, so lastLoad() still reports the load before.
    return SaveLoadResult::NotFound;
  }
  return mLoadRoot();
}

// ---- the file's bytes ------------------------------------------------------------------------

std::vector<char> SaveDataMgr::saveBytes(const SaveValue& root) const {
  BinaryWriter out;
  out.writeInt(int32_t(mNowClassDataType.size()));
  BaseDebug::println(fmt::format("SaveDataMgr.DoSave 333 {}", out.bytes().size()));
  for (const auto& described : mNowClassDataType.classes()) {
    out.writeString(described->mName);
    out.writeInt(int32_t(described->mFields.size()));
    for (const auto& field : described->mFields) field->SaveClassParam(out);
  }
  BaseDebug::println(fmt::format("SaveDataMgr.DoSave 555 {}", out.bytes().size()));
  SaveWriter writer(out);
  // No presence flag for the root, matching the LoadData call in loadFile.
  writer.SaveData(root, false);
  return out.takeBytes();
}

SaveValue SaveDataMgr::loadFile(std::span<const char> bytes, std::string_view fileName,
                                std::string_view rootClass, SaveSchema& history) {
  BinaryReader in(bytes.data(), bytes.size());
  // A class entry takes at least a name and a count; a field description a code and a name.
  const int32_t classCount = in.readCount(5);
  // With a count of 0 the schema gains no class, and LoadData then raises SaveFileError for the
  // undescribed root class.
  for (int32_t c = 0; c < classCount; ++c) {
    SaveClassData described{in.readString(), {}};
    const int32_t fieldCount = in.readCount(2);
    for (int32_t i = 0; i < fieldCount; ++i) {
      // Taken before LoadClassParam moves the reader, so the error names where the field
      // description starts.
      const size_t at = in.position();
      std::unique_ptr<BaseSaveDataType> field = BaseSaveDataType::LoadClassParam(in);
      if (!field) {
        BaseDebug::printError(
            fmt::format("SaveDataMgr.doLoad BaseSaveDataType.LoadClassParam dataType为空:{} 类:{} "
                        "{} 类属性数量:{}",
                        fileName, described.mName, i, fieldCount));
        // The length of an unknown description is unknown too, so nothing after it can be located
        // and the whole file counts as broken.
        throw SaveFileError(fmt::format("未知的字段类型 位置:{}", at));
      }
      described.mFields.push_back(std::move(field));
    }
    history.put(std::move(described));
  }
  // Bytes after the root's body are left alone: older builds wrote over a longer file without
  // truncating it.
  SaveReader reader(in, history);
  return reader.LoadData(rootClass, false);
}

bool SaveDataMgr::isGoodSave(std::span<const char> bytes, std::string_view fileName,
                             std::string_view rootClass) {
  // A trial read: schema and value are discarded, and only the structure is judged, not whether
  // the values make sense.
  SaveSchema history;
  try {
    loadFile(bytes, fileName, rootClass, history);
    return true;
  } catch (const EndOfDataError&) {
    return false;
  } catch (const SaveFileError&) {
    return false;
  }
}

// ---- files -----------------------------------------------------------------------------------

std::string SaveDataMgr::savePath(std::string_view fileName) {
  return ConstPath::RESOURCE_DIR() + std::string(ConstPath::Save::SAVE_DIR) +
         std::string(fileName) + ".bytes";
}

bool SaveDataMgr::writeSaveFile(std::string_view fileName, const SaveValue& root) {
  const fs::path path = savePath(fileName);
  BaseDebug::println("SaveDataMgr.DoSave 222 " + path.string());
  std::vector<char> bytes;
  try {
    // The whole file is built in memory first, so a root nested too deeply is refused before
    // anything on disk is touched.
    bytes = saveBytes(root);
  } catch (const SaveFileError& e) {
    BaseDebug::printError("SaveDataMgr.DoSave 存档无法写出:" + path.string() + " " + e.what());
    return false;
  }
  // Cannot fail on a none root, since saveBytes has already thrown for it.
  const std::string& rootClass = std::get<SaveObject>(root.mData).mClass->mName;
  std::string error;

  // The save about to be replaced becomes the backup when it is a good one; a broken one is
  // kept aside rather than written over.
  std::optional<std::vector<char>> previous;
  try {
    previous = SaveFiles::readFile(path);
  } catch (const SaveFileError& e) {
    BaseDebug::printError("SaveDataMgr.DoSave 旧存档无法读取:" + std::string(e.what()));
  }
  bool replaced = false;
  // Judged by a full read, because only a loadable save may take the backup's place. A missing or
  // empty one has nothing worth keeping and goes straight to the plain replacement.
  if (previous && !previous->empty() && isGoodSave(*previous, fileName, rootClass)) {
    std::string backupError;
    replaced = SaveFiles::replaceKeepingBackup(path, bytes, *previous, mWriteBytes, mLinkFile,
                                               mWritten, error, backupError);
    // A backup problem is only logged; the result depends on whether the new save got into place.
    if (!backupError.empty()) {
      BaseDebug::printError("SaveDataMgr.DoSave 备份写入失败:" + backupError);
    }
  } else {
    if (previous && !previous->empty()) {
      // An empty path means the file could not be kept aside, with the reason in error.
      const fs::path aside = SaveFiles::keepAside(path, engine::wallClock().localTicks(), error);
      BaseDebug::printError("SaveDataMgr.DoSave 旧存档已损坏:" + path.string() +
                            (aside.empty() ? " " + error : " 已另存为:" + aside.string()));
    }
    replaced = SaveFiles::replaceFile(path, bytes, mWriteBytes, error);
  }
  if (!replaced) {
    BaseDebug::printError("SaveDataMgr.DoSave 存档写入失败:" + error);
    return false;
  }
  return true;
}

SaveLoadResult SaveDataMgr::readSaveFile(std::string_view fileName, std::string_view rootClass,
                                         std::optional<SaveValue>& root) {
  const fs::path path = savePath(fileName);
  // Clears the previous report. Its default result is NotFound, so the NotFound return below need
  // not set it.
  mLastLoad = {};
  bool sawBroken = false;
  for (const fs::path& file : {path, SaveFiles::backupPath(path)}) {
    const bool isBackup = file != path;
    std::string broken;
    try {
      const std::optional<std::vector<char>> bytes = SaveFiles::readFile(file);
      // An empty file counts as missing, not broken: it is neither kept aside nor able to turn the
      // result into Unreadable.
      if (!bytes || bytes->empty()) {
        if (!isBackup)
          BaseDebug::printWarning("SaveDataMgr.doLoad 未找到文件:" + std::string(fileName));
        continue;
      }
      // A fresh schema for each file, so classes described by a broken save cannot mix with those
      // of the backup.
      SaveSchema history;
      root = loadFile(*bytes, file.string(), rootClass, history);
      // The value in root points into this schema, so it moves to the member instead of ending
      // with this block. A failed read never gets here and leaves the earlier schema in place.
      mHistoryClassDataType = std::move(history);
      if (isBackup) BaseDebug::printWarning("SaveDataMgr.doLoad 已读取备份:" + file.string());
      mLastLoad.mResult = isBackup ? SaveLoadResult::LoadedBackup : SaveLoadResult::Loaded;
      return mLastLoad.mResult;
    } catch (const EndOfDataError& e) {
      broken = e.what();
    } catch (const SaveFileError& e) {
      broken = e.what();
    }
    // Reached only through one of the catches, as success returns and a missing file continues.
    sawBroken = true;
    std::string error;
    const fs::path aside = SaveFiles::keepAside(file, engine::wallClock().localTicks(), error);
    BaseDebug::printError("SaveDataMgr.doLoad 存档已损坏:" + file.string() + " " + broken +
                          (aside.empty() ? " " + error : " 已另存为:" + aside.string()));
    if (!aside.empty()) mLastLoad.mKeptAside.push_back(aside);
  }
  // With both files missing or empty the answer is NotFound; with a missing save and a broken
  // backup it is Unreadable. A broken save with a good backup has already returned LoadedBackup,
  // with the save listed in mKeptAside if it could be kept.
  if (!sawBroken) return SaveLoadResult::NotFound;
  BaseDebug::printWarning("SaveDataMgr.doLoad 存档与备份均无法读取，从初始数据开始:" +
                          std::string(fileName));
  mLastLoad.mResult = SaveLoadResult::Unreadable;
  return mLastLoad.mResult;
}

// Static, so it does not touch the registered root: the object in memory keeps its values, and a
// later DoSave writes them out again.
void SaveDataMgr::ClearAllSaveData() {
  engine::prefs().deleteAll();
  IOTools::deleteAllFiles(ConstPath::RESOURCE_DIR() + std::string(ConstPath::Save::SAVE_DIR) +
                              std::string(ConstPath::Save::NORMAL_DATA_DIR),
                          true);
}

}  // namespace tl
