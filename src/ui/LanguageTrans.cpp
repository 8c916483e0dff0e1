/*
 * Keeps one element's text or picture in step with the current language. It joins LanguageMgr's
 * list at start and leaves it on destruction, and refresh reads the language row anew each time.
 */
#include "ui/LanguageTrans.h"

#include "app/AppMgr.h"
#include "app/BaseResTools.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "util/BaseDebug.h"

namespace tl {

void LanguageTrans::onStart() {
  LanguageMgr::Ins().addToTransList(*this);
  refresh();
}

void LanguageTrans::onEnable() {
  // Enabling may come before there is an AppMgr; onStart refreshes in any case.
  if (AppMgr::Ins()) refresh();
}

void LanguageTrans::onDestroy() {
  LanguageMgr::Ins().removeFromTransList(*this);
}

void LanguageTrans::refresh() {
  LanguageMgr& mgr = LanguageMgr::Ins();
  const ExcelLanguageNormalData& row = mgr.getExcelNormalLanguageData(mLanPage, mID);
  const std::string& content = mgr.getLanguageContent(row.mContentList);
  if (row.mType == ExcelLanguageNormalData::TYPE::SIMPLE_TXT) {
    if (auto* text = node().getComponent<engine::Text>()) {
      text->setText(content);
      return;
    }
  } else {
    if (auto* image = node().getComponent<engine::Image>()) {
      // A node already named after the content keeps its present sprite, and nothing is loaded.
      if (node().name() == content) return;
      const std::optional<LoadedSprite> sprite = BaseResTools::getSpriteBuf(content, true);
      // A missing picture (reported by getSpriteBuf) shows none rather than another language's.
      image->setSprite(sprite ? sprite->mReference : std::string());
      return;
    }
  }
  // Reached only when the node lacks the component its row type calls for.
  BaseDebug::printError(
      "LanguageTrans.refresh: \"" + node().path() + "\" has no " +
      (row.mType == ExcelLanguageNormalData::TYPE::SIMPLE_TXT ? "Text" : "Image") + " for " +
      mLanPage + " id:" + mID);
}

}  // namespace tl
