-- taleloom configuration script. The game reads it as settings and never runs it.
--
-- How it is read:
-- - One setting per line, written as: key = value
-- - A line that starts with two dashes, right at the beginning of the line, is a comment.
--   Indented dashes are not a comment: such a line is read as a setting if it holds an equals sign.
-- - Every space on a setting line is removed before it is read, also inside quotes.
-- - Nothing may follow a value: text after it (a comment too) becomes part of the value.
-- - The spelling of a value decides its kind:
--     "text"             a string (in double quotes)
--     true / false       a bool
--     0x1F               an int written in hex
--     12                 an int (fewer than ten characters, no point)
--     1234567890         a long (ten characters or more, no point)
--     1.5                a float (with a point)
--     {1, 2, 3}          a list; its first element decides the kind of all elements
-- - A key may be set only once. A value that cannot be read, or a repeated key, stops the
--   reading at that line, and the settings below it are missing.

-- The hero chosen on the world screen while none has been picked yet: hero 1 (沈砚), the one
-- hero a new save has unlocked.
defaultHeroID = 1

-- Rich-text colours of value changes: increases (green), decreases (red) and values that are
-- set (blue).
addParamColor = "#3fbf5f"
decParamColor = "#e0503c"
setParamColor = "#4aa3df"

-- Pages of the goods workbook whose goods belong to the account and are kept in the save: the
-- account goods, the genes, the death ending and every world's endings. The worlds' run goods
-- are not listed: they live only for one run.
saveGoodsPage = {"Goods","GeneGoods","AchGoods","AchGoods_1000","AchGoods_1008","AchGoods_1009","AchGoods_1001","AchGoods_1002","AchGoods_1003","AchGoods_1004","AchGoods_1005","AchGoods_1006","AchGoods_1007"}

-- Hour of the day (0 to 23) at which the daily prices reset.
UpdateDayTime = 0
-- Hour of the day (0 to 23) at which the exchange shop restocks (early morning, after the
-- daily reset).
UpdateDanTime = 5
