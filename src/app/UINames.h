// The names of the layers and the paths of the windows. A window is built from the template
// "Prefab/UI/Window/" + its path and registered under the path's last part.
#pragma once

#include <string_view>

namespace tl {

// Collects the layer names and window paths that are passed to WindowPort::Open as parent and
// path. Each window constant is a path relative to the window template folder, so it must match
// the location of the template exactly. The last part of the path is the name under which the open
// window is found again, which means that two windows must not share a last part even when their
// folders differ. The layers are parents and not windows, so they are plain names without a
// folder.
struct UINames {
  // ---- layers, back to front -----------------------------------------------------------------
  static constexpr std::string_view BOTTOM_LAYER = "UIBottom";
  // WindowPort gives this layer as its example of a parent name.
  static constexpr std::string_view MIDDLE_LAYER = "UIMiddle";
  // The achievement announcement opens under this layer.
  static constexpr std::string_view TOP_LAYER = "UITop";
  static constexpr std::string_view NEAREST_LAYER = "UINearest";

  // ---- loading, privacy, settings ------------------------------------------------------------
  static constexpr std::string_view Loading_UI = "LoadingUI/LoadingUI";
  static constexpr std::string_view Privacy_UI = "LoadingUI/PrivacyUI";
  static constexpr std::string_view User_UI = "LoadingUI/UserUI";
  static constexpr std::string_view Agreet_UI = "LoadingUI/AgreetUI";
  static constexpr std::string_view Year_UI = "LoadingUI/YearUI";
  static constexpr std::string_view Set_UI = "SettingUI/SetUI";
  static constexpr std::string_view MainPackge_UI = "SettingUI/MainPackgeUI";
  static constexpr std::string_view GetGift_UI = "SettingUI/GetGiftUI";
  // Lookup goes by the path and not by the constant: once open, this window is found as "BackUI".
  static constexpr std::string_view ReBack_UI = "SettingUI/BackUI";

  // ---- main menu and the run -----------------------------------------------------------------
  static constexpr std::string_view Main_UI = "MainUI/MainUI";
  static constexpr std::string_view ChooseWorld_UI = "ChooseWorldUI/ChooseWorldUI";
  static constexpr std::string_view SetAttribute_UI = "SetAttributeUI/SetAttributeUI";
  static constexpr std::string_view ChooseGoods_UI = "ChooseGoodsUI/ChooseGoodsUI";
  static constexpr std::string_view UseItem_UI = "ChooseGoodsUI/UseItemUI";
  static constexpr std::string_view Game_UI = "GameUI/GameUI";
  static constexpr std::string_view ItemInfo_UI = "GameUI/ItemInfoUI";
  static constexpr std::string_view BonusItem_UI = "GameUI/BonusItemUI";
  static constexpr std::string_view GetItem_UI = "GameUI/GetItemUI";
  static constexpr std::string_view End_UI = "EndUI/EndUI";
  static constexpr std::string_view EndItemChange_UI = "EndUI/EndItemChangeUI";
  static constexpr std::string_view ChangeP_UI = "ChangePUI/ChangePUI";
  // The path has no folder, so the whole of it is also the name the window is registered under.
  static constexpr std::string_view TxtGame_UI = "TxtGameUI";

  // ---- team, spaces, achievements, leaderboard -----------------------------------------------
  static constexpr std::string_view Team_UI = "TeamUI/TeamUI";
  static constexpr std::string_view NpcUnLock_UI = "TeamUI/NpcUnLockUI";
  static constexpr std::string_view DNA_UI = "TeamUI/DNAUI";
  static constexpr std::string_view DNAUnlock_UI = "TeamUI/DNAUnlockUI";
  static constexpr std::string_view GodSpace_UI = "GodSpaceUI/GodSpaceUI";
  static constexpr std::string_view BuyItem_UI = "GodSpaceUI/BuyItemUI";
  static constexpr std::string_view MySpace_UI = "MySpaceUI/MySpaceUI";
  static constexpr std::string_view Compose_UI = "MySpaceUI/ComposeUI";
  static constexpr std::string_view Achievement_UI = "AchievementUI/AchievementUI";
  // Opened by AchievementData::GetAchRew, which expects an AchievementView on the window and shows
  // the achievement only if it gets one.
  static constexpr std::string_view AchieveUnlock_UI = "AchievementUI/AchieveUnlockUI";
  static constexpr std::string_view Rank_UI = "RankUI/RankUI";
  static constexpr std::string_view NameInput_UI = "RankUI/NameInputUI";

  // ---- list items placed inside windows (same template prefix) -------------------------------
  static constexpr std::string_view WorldItem_Item = "ChooseWorldUI/WorldItem";
  // The template is spelled "HeroChangeItem", unlike the constant, and the string is the part that
  // must match.
  static constexpr std::string_view HerochangItem_Item = "ChangePUI/HeroChangeItem";
};

}  // namespace tl
