// An advert service for tests: every advert loads at once and, unless held, grants its reward as
// soon as it plays, then the next one loads. Installed while it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/SDKManager.h"

namespace tl::testing {

class TestAdverts : public AdMediation {
 public:
  TestAdverts() {
    SDKManager::Ins().SetAdMediation(this);
    SDKManager::Ins().mAtSDK.AddAutoLoadAdPlacementID();
  }
  ~TestAdverts() override { SDKManager::Ins().SetAdMediation(nullptr); }
  TestAdverts(const TestAdverts&) = delete;
  TestAdverts& operator=(const TestAdverts&) = delete;

  // Held: a played advert waits for finish() (the viewer watches to the end), close() (the
  // viewer closes it early) or fail() (it cannot play) before the next one loads.
  bool mHold = false;
  int mPlayed = 0;

  void setDebugLog(bool) override {}
  void init(std::string_view, std::string_view) override {}
  void addAutoLoadPlacement(std::string_view, AdEvents& events) override {
    mEvents = &events;
    events.onAdLoaded();
  }
  void show(std::string_view) override {
    ++mPlayed;
    if (!mEvents) return;
    mEvents->onVideoStarted();
    if (!mHold) finish();
  }
  void finish() {
    if (!mEvents) return;
    mEvents->onReward();
    mEvents->onVideoEnded();
    close();
  }
  void close() {
    if (!mEvents) return;
    mEvents->onAdClosed();
    mEvents->onAdLoaded();
  }
  void fail() {
    if (!mEvents) return;
    mEvents->onVideoPlayFailed();
    mEvents->onAdLoaded();
  }
  // A late reward event of an advert that already ended.
  void lateReward() {
    if (mEvents) mEvents->onReward();
  }

 private:
  AdEvents* mEvents = nullptr;
};

// An advert service that never loads an advert: every advert button finds none ready.
// Installed while it lives.
class NoAdverts : public AdMediation {
 public:
  NoAdverts() { SDKManager::Ins().SetAdMediation(this); }
  ~NoAdverts() override { SDKManager::Ins().SetAdMediation(nullptr); }
  NoAdverts(const NoAdverts&) = delete;
  NoAdverts& operator=(const NoAdverts&) = delete;

  void setDebugLog(bool) override {}
  void init(std::string_view, std::string_view) override {}
  void addAutoLoadPlacement(std::string_view, AdEvents&) override {}
  void show(std::string_view) override {}
};

}  // namespace tl::testing
