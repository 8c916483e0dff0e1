#include "story/StoryWindows.h"

#include <memory>

#include "data/GameTools.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "run/RunPrices.h"
#include "run/RunSetup.h"
#include "run/TxtDirector.h"
#include "run/TxtGameWorldEvt.h"
#include "story/StoryText.h"
#include "ui/AchieveUnlockUI.h"
#include "ui/BaseUIMgr.h"
#include "ui/ReBackUI.h"
#include "ui/UINames.h"

namespace tl {

using engine::Node;

void StoryGameView::AddDialog(TxtGameWorldEvt& dialogEvt) {
  StoryStage::Paragraph paragraph;
  paragraph.mEvtID = dialogEvt.GetID();
  if (dialogEvt.GetLiveRound() > 0) paragraph.mTime = GameTools::GetCurTimeStr();
  paragraph.mText = std::string(dialogEvt.GetDialogStr());
  if (auto& choices = dialogEvt.GetChooseList()) {
    const auto shown = std::make_shared<DialogChooseContent::ChooseList>();
    for (DialogChooseContent& choice : *choices) choice.InitConnectChooseList(shown);
  }
  if (!mStage) {
    GrantDialogPrices(dialogEvt);
    return;
  }
  // Recorded before the rewards are granted: a reward that kills the hero shows the death event
  // from inside this call, and it comes after this paragraph.
  const size_t at = mStage->mNew.size();
  mStage->mNew.push_back(std::move(paragraph));
  ++mStage->mProgress;
  const GrantedPrices granted = GrantDialogPrices(dialogEvt);
  // One reward after another, told apart (the run screen runs them together).
  if (granted.mShowLine) {
    std::string& line = mStage->mNew[at].mRewards;
    for (const std::string& text : granted.mTexts)
      line += (line.empty() ? "" : "，") + StripRichText(text);
  }
}

void StoryGameView::DoStart() {
  BaseWindow::DoStart();
  if (TxtDirector* director = GameTools::GetTxtDirector())
    director->changeState(BaseDirector::START);
}

void StoryShopWindow::DoStart() {
  BaseWindow::DoStart();
  if (!mShop || !mShop->HasOffer()) Close();
}

void StoryShopWindow::Close() {
  if (BaseUIMgr* ui = BaseUIMgr::Ins()) ui->backWindow(*this, true);
}

void StoryEndWindow::DoStart() {
  BaseWindow::DoStart();
  if (mStage && !mStage->mEnd) mStage->mEnd = SettleRunEnd();
}

namespace {

// The window's node, named by the last part of its path, under the parent or, when the window
// manager found none, at the scene's top level (as a template would be loaded).
Node& windowNode(Node* parent, std::string_view path) {
  std::string name(path.substr(path.rfind('/') + 1));
  return parent ? parent->createChild(std::move(name))
                : engine::Engine::current()->scene().createNode(std::move(name));
}

}  // namespace

void InstallStoryWindows(BaseUIMgr& ui, StoryStage& stage) {
  // The start-up screens come before any run; the text front passes them by.
  for (const std::string_view path : {UINames::Privacy_UI, UINames::Loading_UI})
    ui.setWindowStandIn(path, [path](Node* parent) {
      Node& node = windowNode(parent, path);
      node.addComponent<BaseWindow>();
      return &node;
    });
  ui.setWindowStandIn(UINames::Game_UI, [&stage](Node* parent) {
    Node& node = windowNode(parent, UINames::Game_UI);
    node.addComponent<StoryGameView>().mStage = &stage;
    BeginRunScreen();
    return &node;
  });
  ui.setWindowStandIn(UINames::GetItem_UI, [&stage](Node* parent) {
    Node& node = windowNode(parent, UINames::GetItem_UI);
    node.addComponent<StoryShopWindow>().mShop.emplace();
    ++stage.mProgress;
    return &node;
  });
  ui.setWindowStandIn(UINames::ReBack_UI, [&stage](Node* parent) {
    Node& node = windowNode(parent, UINames::ReBack_UI);
    ReBackUI::BuildNodes(node);
    node.addComponent<ReBackUI>();
    ++stage.mProgress;
    return &node;
  });
  ui.setWindowStandIn(UINames::End_UI, [&stage](Node* parent) {
    Node& node = windowNode(parent, UINames::End_UI);
    node.addComponent<StoryEndWindow>().mStage = &stage;
    ++stage.mProgress;
    return &node;
  });
  ui.setWindowStandIn(UINames::AchieveUnlock_UI, [&stage](Node* parent) {
    Node& node = windowNode(parent, UINames::AchieveUnlock_UI);
    AchieveUnlockUI::BuildNodes(node);
    node.addComponent<AchieveUnlockUI>();
    ++stage.mProgress;
    return &node;
  });
}

}  // namespace tl
