// What the web-service tests share: a small HTTP server on a loopback port, run on its own
// thread, that answers each path as the test tells it and keeps every request it got; settings
// that point the game at it; and stepping the game until its requests have been answered.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

#include "app/AppTestSupport.h"
#include "engine/Clock.h"
#include "services/HttpManager.h"
#include "services/ServiceSettings.h"

namespace tl::testing {

// One request the server got: its path and its form fields in the order they were sent.
struct SeenRequest {
  std::string mPath;
  std::vector<std::pair<std::string, std::string>> mFields;
  std::string field(const std::string& key) const {
    for (const auto& [k, v] : mFields) {
      if (k == key) return v;
    }
    return "<none>";
  }
};

// A form part with its %XX escapes and "+" decoded.
inline std::string formDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

class TestHttpServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  TestHttpServer() {
    mServer.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
      Handler handler;
      {
        std::lock_guard lock(mMutex);
        SeenRequest seen{request.path, {}};
        // The body in its own order (httplib's parameters are sorted).
        size_t start = 0;
        while (start < request.body.size()) {
          size_t end = request.body.find('&', start);
          if (end == std::string::npos) end = request.body.size();
          const std::string pair = request.body.substr(start, end - start);
          const size_t eq = pair.find('=');
          seen.mFields.emplace_back(formDecode(pair.substr(0, eq)),
                                    eq == std::string::npos ? "" : formDecode(pair.substr(eq + 1)));
          start = end + 1;
        }
        mSeen.push_back(std::move(seen));
        const auto found = mHandlers.find(request.path);
        if (found != mHandlers.end()) handler = found->second;
      }
      if (handler) {
        handler(request, response);
      } else {
        response.status = 404;
        response.set_content(R"({"errcode":1,"msg":"no such path"})", "application/json");
      }
    });
    // One request per connection, so that stopping does not wait out a kept-alive one.
    mServer.set_keep_alive_max_count(1);
    mPort = mServer.bind_to_any_port("127.0.0.1");
    mThread = std::thread([this] { mServer.listen_after_bind(); });
  }
  ~TestHttpServer() {
    release();
    mServer.stop();
    mThread.join();
  }

  int port() const { return mPort; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }

  // Answers POSTs to the path (such as "/leaderboard/login").
  void on(const std::string& path, Handler handler) {
    std::lock_guard lock(mMutex);
    mHandlers[path] = std::move(handler);
  }
  // Answers the path with this status and body.
  void answer(const std::string& path, int status, std::string body) {
    on(path, [status, body](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "application/json");
    });
  }
  // Holds the answer of the path until the server ends (a service that never answers).
  void hang(const std::string& path) {
    on(path, [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mMutex);
      mReleased.wait(lock, [this] { return mRelease; });
      response.status = 500;
    });
  }

  std::vector<SeenRequest> seen() const {
    std::lock_guard lock(mMutex);
    return mSeen;
  }
  std::vector<SeenRequest> seen(const std::string& path) const {
    std::vector<SeenRequest> out;
    for (const SeenRequest& r : seen()) {
      if (r.mPath == path) out.push_back(r);
    }
    return out;
  }

 private:
  void release() {
    {
      std::lock_guard lock(mMutex);
      mRelease = true;
    }
    mReleased.notify_all();
  }

  httplib::Server mServer;
  int mPort = 0;
  std::thread mThread;
  mutable std::mutex mMutex;
  std::condition_variable mReleased;
  bool mRelease = false;
  std::map<std::string, Handler> mHandlers;
  std::vector<SeenRequest> mSeen;
};

// Settings that point the three services at a base address, with keys of the tests' own.
inline ServiceSettings testServiceSettings(const std::string& base, long timeoutMs = 5000) {
  ServiceSettings settings;
  settings.mLeaderboardUrl = base + "leaderboard/";
  settings.mAnalyticsUrl = base + "analytics/";
  settings.mPlayerUrl = base + "player/";
  settings.mLeaderboardKey = "913572468";
  settings.mAnalyticsKey = "TestAnalyticsKey0123456789abcdef";
  settings.mAppId = "tltestapp00000000000";
  settings.mOpenId = "tl-test-player-0000000000000";
  settings.mUnitId = "100200300";
  settings.mTimeoutMs = timeoutMs;
  return settings;
}

// Puts the game's clock on the real time, or secondsLater, and answers those Unix seconds: the
// service checks the forms' timestamps against its own clock.
inline int64_t clockToRealTime(GameDriver& game, int64_t secondsLater = 0) {
  const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count() +
                      secondsLater;
  game.clock().setTicks(game.clock().localTicks() +
                        (now - engine::wallClock().unixSeconds()) * engine::kTicksPerSecond);
  return now;
}

// Steps the game's frames until no request is in flight, waiting briefly for the network between
// them; false when the frames ran out first.
inline bool settleRequests(GameDriver& game, int maxFrames = 500) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (HttpManager::Ins().Pending() == 0) return true;
    HttpManager::Ins().WaitForNetwork(20);
    game.step();
  }
  return HttpManager::Ins().Pending() == 0;
}

}  // namespace tl::testing
