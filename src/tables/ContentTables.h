// The index of the content tables: the table files and pages that the game's logic reads by name.
// A file is the resource ConstPath::Excel::EXCEL_FOLDER + name; page names are unique across files.
#pragma once

#include <array>
#include <string_view>

namespace tl {

// Table files whose pages are all read (every page of the file, in file order).
struct ExcelFileName {
  // One custom parameter definition (global or hero); the page name up to its first "_" names the
  // class built from its rows.
  static constexpr std::string_view CustomParams = "CustomParams";
  // One formula.
  static constexpr std::string_view Calculate = "Calculate";
  // One event; the page name up to its first "_" names the event class, and each world's dialog
  // events form a page of their own.
  static constexpr std::string_view Event = "Event";
  // One cost of goods.
  static constexpr std::string_view GoodsBuy = "GoodsBuy";
  // One reward list.
  static constexpr std::string_view GoodsPrice = "GoodsPrice";
  // One translated text or image.
  static constexpr std::string_view Language = "Language";
};

// Pages read by name.
struct ExcelPageName {
  // One global custom parameter definition (gold, gems, ...).
  static constexpr std::string_view GlobalCustomParam = "CustomParam_Global";
  // One hero custom parameter definition (attributes, life, ...).
  static constexpr std::string_view HeroCustomParam = "CustomParam_Hero";
  // One automatic formula.
  static constexpr std::string_view AutoCalculate = "AutoCalculate";
  // One world; its "worldEvtName" names the world's dialog-event page.
  static constexpr std::string_view WorldData = "WorldData";
  // One hero, with its per-run parameter values in columns named like the parameter ids.
  static constexpr std::string_view HeroParam = "HeroParam";
  // One gene of a gene chain.
  static constexpr std::string_view Gene = "gene";
  // One gene bonus.
  static constexpr std::string_view GenePro = "genepro";
  // One goods definition.
  static constexpr std::string_view Goods = "Goods";
  // One activation condition of goods.
  static constexpr std::string_view GoodsCondition = "GoodsCondition";
  // One gift code: "id", "name" (the code text), "price" (the reward).
  static constexpr std::string_view Exch = "exch";
  // The achievements of one world, by its "world" column.
  static constexpr std::string_view Achi = "Achi";
  // One achievement.
  static constexpr std::string_view AccConfig = "AccConfig";
  // One achievement reward.
  static constexpr std::string_view Achiveprice = "Achiveprice";
  // One sound effect.
  static constexpr std::string_view SoundEff = "SoundEff";
};

// Class names of the action framework that the application creates this holder for at start-up;
// the game itself reads neither list.
struct GlobalExcelToObjMgr {
  static constexpr std::array<std::string_view, 1> FILTER_NAMES = {"DisFilter"};
  static constexpr std::array<std::string_view, 4> ATTACK_END_NAMES = {
      "AttTimeEnd", "AttAnimEnd", "AttDamageEnd", "AttOnFloorEnd"};
};

}  // namespace tl
