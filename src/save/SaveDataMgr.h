// SaveDataMgr: the player's progress as one self-describing binary file. The file first lists
// every registered class with the descriptions of its saved fields (the schema when it was
// written), then the root object's fields; loading reads the stored schema first and the data by
// it, so files stay loadable when fields are added, removed or retyped.
//
//   file         int32 class count · class entries (registration order) · the root's body
//   class entry  string name · int32 field count · field descriptions (declaration order)
//   body         each field's value by its description (SaveDataType.h, SaveContent.h)
//
// The files live below RESOURCE_DIR + "SaveFiles/" as SaveFiles.h lays them out. A save never
// replaces the only good copy: the previous good save is kept as the backup (the same file under a
// second name) and the new file replaces the old in one rename. A broken save (reading runs past
// its end, meets an unknown code, or finds a count larger than the bytes that remain) is read
// completely before anything of it is assigned, kept aside under a new name, and the backup is
// loaded instead.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveFields.h"
#include "save/SaveFiles.h"
#include "save/SaveSchema.h"
#include "save/SaveValue.h"

namespace tl {

// What DoLoad found. With NotFound and Unreadable the root keeps its constructed values.
enum class SaveLoadResult {
  Loaded,        // the save
  LoadedBackup,  // the backup, as the save was missing, empty or broken
  NotFound,      // no save and no backup: a first start
  Unreadable,    // a save or backup was there but none could be read (tell the player)
};

class SaveDataMgr {
 public:
  // The player's progress, relative to "SaveFiles/" and without suffix.
  static constexpr std::string_view PLAYER_DATA = "Normal/PlayerData";

  // The one manager of the game.
  static SaveDataMgr& Ins();

  // Asked before every save: whether one may be written now (the application's throttle, and
  // whether its data is whole enough to be saved). Always yes until set.
  void setMaySave(std::function<bool()> maySave) { mMaySave = std::move(maySave); }
  // Told after every save that reached the disk whole (the throttle counts from there, so a
  // failed write does not hold the next one back). Nobody is told until set.
  void setSaved(std::function<void()> saved) { mSaved = std::move(saved); }
  // How file bytes reach the disk (tests make it fail halfway); SaveFiles::writeAllBytes until
  // set.
  void setWriteBytes(SaveFiles::WriteBytes writeBytes) { mWriteBytes = std::move(writeBytes); }
  // How the save on disk gets the backup's name as well (tests make it fail as on a file system
  // without hard links); SaveFiles::linkFile until set.
  void setLinkFile(SaveFiles::LinkFile linkFile) { mLinkFile = std::move(linkFile); }

  // ---- schema ----
  // Registers a class and, first, the classes its fields reach; a class is added after them.
  void AddToNowClass(const SaveClassTable& table);
  template <class C>
  void AddToNowClass() {
    AddToNowClass(C::saveFields());
  }
  // The program's schema: the one written.
  const SaveSchema& GetNowClassData() const { return mNowClassDataType; }
  // The schema stored in the file last loaded.
  const SaveSchema& GetHistoryClassData() const { return mHistoryClassDataType; }

  // ---- saving and loading ----
  // Writes RESOURCE_DIR + "SaveFiles/" + fileName + ".bytes" from the root object. False when
  // the throttle said no or the file could not be written (logged; the old files stay).
  template <class C>
  bool DoSave(std::string_view fileName, const C& root) {
    if (!mMaySave()) return false;
    AddToNowClass<C>();
    if (!writeSaveFile(fileName, C::saveFields().save(root, mNowClassDataType))) return false;
    if (mSaved) mSaved();
    return true;
  }
  // Loads the save of that name, or its backup, into the root. Nothing is assigned from a file
  // that is not read to its root's end; a missing file is not created. What it found is kept as
  // lastLoad().
  template <class C>
  SaveLoadResult DoLoad(std::string_view fileName, C& root) {
    AddToNowClass<C>();
    std::optional<SaveValue> stored;
    const SaveLoadResult result = readSaveFile(fileName, C::saveFields().name(), stored);
    if (stored) C::saveFields().load(root, std::get<SaveObject>(stored->mData), mNowClassDataType);
    return result;
  }

  // ---- the game's root ----
  // The object that the argument-free DoSave and DoLoad write and read as PLAYER_DATA (the game
  // data registers itself, so save triggers need not know it). It must outlive its registration.
  template <class C>
  void SetRoot(C& root) {
    mRoot = &root;
    mSaveRoot = [this, &root] { return DoSave(PLAYER_DATA, root); };
    mLoadRoot = [this, &root] { return DoLoad(PLAYER_DATA, root); };
  }
  // Forgets the root if it is that object.
  void ClearRoot(const void* root);
  // Saves (loads) the registered root; false (NotFound) with a logged error without one.
  bool DoSave();
  SaveLoadResult DoLoad();

  // What the last DoLoad found, and the broken files it kept aside there (new names, in the
  // order kept).
  struct LoadReport {
    SaveLoadResult mResult = SaveLoadResult::NotFound;
    std::vector<std::filesystem::path> mKeptAside;
  };
  const LoadReport& lastLoad() const { return mLastLoad; }

  // The bytes of a save file of the root value (an object of the program's schema).
  std::vector<char> saveBytes(const SaveValue& root) const;
  // Reads a save file's bytes: its schema into `history` and the body of its root object, which
  // must be of class rootClass. Raises EndOfDataError or SaveFileError for a broken file;
  // fileName names the file in the log.
  static SaveValue loadFile(std::span<const char> bytes, std::string_view fileName,
                            std::string_view rootClass, SaveSchema& history);
  // RESOURCE_DIR + "SaveFiles/" + fileName + ".bytes".
  static std::string savePath(std::string_view fileName);

  // Clears the preference store and deletes every file below RESOURCE_DIR +
  // "SaveFiles/Normal/": saves, backups and broken files kept aside.
  static void ClearAllSaveData();

 private:
  bool writeSaveFile(std::string_view fileName, const SaveValue& root);
  SaveLoadResult readSaveFile(std::string_view fileName, std::string_view rootClass,
                              std::optional<SaveValue>& root);
  // Whether the bytes read as a save of the root class.
  static bool isGoodSave(std::span<const char> bytes, std::string_view fileName,
                         std::string_view rootClass);

  const void* mRoot = nullptr;
  std::function<bool()> mSaveRoot;
  std::function<SaveLoadResult()> mLoadRoot;
  std::function<bool()> mMaySave = [] { return true; };
  std::function<void()> mSaved;
  LoadReport mLastLoad;
  SaveFiles::WriteBytes mWriteBytes = SaveFiles::writeAllBytes;
  SaveFiles::LinkFile mLinkFile = SaveFiles::linkFile;
  // The save this manager last put in place (it needs no flush before it becomes the backup).
  SaveFiles::FileStamp mWritten;
  SaveSchema mHistoryClassDataType;
  SaveSchema mNowClassDataType;
  // The table of every class registered (or being registered), by name.
  std::map<std::string, const SaveClassTable*, std::less<>> mNowTables;
};

}  // namespace tl
