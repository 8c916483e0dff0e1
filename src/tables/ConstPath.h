// The game's fixed folders and resource paths. The three folders depend on where the game runs and
// are answered at call time; everything else is a constant.
#pragma once

#include <string>
#include <string_view>

namespace tl {

struct ConstPath {
  // The writable data folder + "/Resources/": table files built at run time and save files live
  // below it.
  static std::string RESOURCE_DIR();
  // The read-only resources shipped with the game (the resource root, "./" while none is set) +
  // "/". On the desktop the resource root stands where a phone keeps its streaming assets.
  static std::string STREAM_ASSETS_DIR();
  // A per-game scratch folder: the system's temporary folder + "/taleloom/". Desktop paths are
  // joined with "/" throughout, so it ends in "/" rather than a backslash.
  static std::string BASE_DIR();

  static constexpr std::string_view TEXTURE_GOODS_PATH = "Textures/Goods/";
  static constexpr std::string_view TEXTURE_MAP_PATH = "Textures/Map/";
  static constexpr std::string_view TEXTURE_UI_PATH = "Textures/UI/";
  static constexpr std::string_view TEXTURE_MAIN_UI_PATH = "Textures/UI/GameUI/";
  static constexpr std::string_view MAP_TILE_SAVE_PATH = "SaveFiles/Maps/";

  static constexpr std::string_view GAME_ROOT_PREFEB_DIR = "Prefab/GameRoot/";
  static constexpr std::string_view UI_OBJ_PREFAB_PATH = "Prefab/UI/Obj/";
  static constexpr std::string_view UI_ITEM_PREFAB_PATH = "Prefab/UI/Item/";
  static constexpr std::string_view UI_WINDOW_PREFAB_PATH = "Prefab/UI/Window/";
  static constexpr std::string_view SOUND_PATH = "Audio/";
  static constexpr std::string_view BGM_PATH = "Audio/Music/";
  static constexpr std::string_view SOUND_EFF_PATH = "Audio/eff/";

  // Table files among the resources, and the workbook suffix the table builder reads.
  struct Excel {
    static constexpr std::string_view EXCEL_FOLDER = "Config/Excel/";
    static constexpr std::string_view SUFFIX = ".xlsx";
  };

  // Save folders below RESOURCE_DIR().
  struct Save {
    static constexpr std::string_view SAVE_DIR = "SaveFiles/";
    static constexpr std::string_view NORMAL_DATA_DIR = "Normal/";
    static constexpr std::string_view MUSIC_DATA_DIR = "Music/";
  };

  struct Prefab {
    static constexpr std::string_view DIR = "Prefab/";
    static constexpr std::string_view WINDOW_DIR = "Prefab/UI/Window/";
  };

  struct Texture {
    static constexpr std::string_view DIR = "Textures/";
    static constexpr std::string_view UI_DIR = "Textures/UI/";
    static constexpr std::string_view ATLAS = "Textures/Atlas/";
    static constexpr std::string_view IConBg = "Textures/Goods/bg/";
    static constexpr std::string_view ICon = "Textures/Goods/";
    static constexpr std::string_view PWIcon = "Textures/UI/ChooseWorldUI/";
  };

  // The sound folder and the names of the effects and music the code plays by name.
  struct Sound {
    static constexpr std::string_view SOUND_DIR = "Sound/";
    static constexpr std::string_view Eff_buy = "buy";
    static constexpr std::string_view Eff_Click = "Click";
    static constexpr std::string_view Eff_GetProps = "GetProps";
    static constexpr std::string_view BG_Game = "game";
    static constexpr std::string_view BG_MainMenu = "MainMenu";
  };

  struct Advertise {
    static constexpr std::string_view DIR = "Adv/";
  };

  // Sub-folders of Advertise::DIR.
  struct ADV {
    static constexpr std::string_view IMG_DIR = "Img/";
    static constexpr std::string_view VIDEO_DIR = "Video/";
  };
};

}  // namespace tl
