-- Settings of the test content pack (read like the game's own configuration script).
defaultHeroID = 1
addParamColor = "#00ff00"
decParamColor = "#ff0000"
setParamColor = "#0000ff"
saveGoodsPage = {"Goods","AchGoods","GeneGoods"}
UpdateDayTime = 0
UpdateDanTime = 5
