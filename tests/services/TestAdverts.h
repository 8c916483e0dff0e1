// An advert service for tests: every advert loads at once and, unless held, grants its reward as
// soon as it plays, then the next one loads. Installed while it lives.
#pragma once

#include <string>
#include <vector>

#include "services/SDKManager.h"

namespace tl::testing {

class TestAdverts : public AdvertPlayer {
 public:
  TestAdverts() {
    SDKManager::Ins().SetAdvertPlayer(this);
    SDKManager::Ins().AdvertisementCache();
  }
  ~TestAdverts() override { SDKManager::Ins().SetAdvertPlayer(nullptr); }
  TestAdverts(const TestAdverts&) = delete;
  TestAdverts& operator=(const TestAdverts&) = delete;

  // Held: a played advert waits for finish() (the viewer watches to the end) or close() (the
  // viewer closes it early) before the next one loads.
  bool mHold = false;
  int mPlayed = 0;

  void PlayAD(CallBack<> reward) override {
    ++mPlayed;
    mWaiting = std::move(reward);
    if (!mHold) finish();
  }
  void finish() {
    CallBack<> reward = std::move(mWaiting);
    mWaiting = {};
    SDKManager::Ins().AdvertisementCache();
    reward();
  }
  void close() {
    mWaiting = {};
    SDKManager::Ins().AdvertisementCache();
  }

 private:
  CallBack<> mWaiting;
};

}  // namespace tl::testing
