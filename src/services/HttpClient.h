// HttpClient: POSTs of form fields over libcurl's multi interface, driven from the main thread.
// post() starts a transfer and returns at once; poll(), called once per frame, moves every
// transfer on without waiting and delivers the finished ones to their callbacks, on the calling
// thread. Redirects are never followed; HTTPS is verified (peer and host); plain HTTP is sent
// only to a loopback host (127.0.0.0/8, ::1, "localhost").
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "util/FormSign.h"

namespace tl {

// How a transfer ended.
enum class HttpOutcome {
  Done,           // an answer with a 2xx status arrived whole
  ConnectError,   // no answer: refused, unreachable, timed out, a TLS failure
  ProtocolError,  // an answer with another status (an error, or a redirect, never followed)
  DataError,      // an answer that could not be taken (too long, broken transfer)
};

struct HttpResult {
  HttpOutcome mOutcome = HttpOutcome::ConnectError;
  long mStatus = 0;    // the HTTP status, 0 without an answer
  std::string mBody;   // the answer's body (empty unless it arrived)
  std::string mError;  // libcurl's text for a failed transfer
};

class HttpClient {
 public:
  using Done = std::function<void(const HttpResult&)>;

  // The longest body taken; a longer one ends the transfer as a data error.
  static constexpr size_t kMaxBody = size_t{1} << 20;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a POST of the url-encoded fields with a time-out of timeoutMs. False, with `why` set,
  // when the address is refused or the transfer cannot start: nothing is sent and `done` never
  // runs.
  bool post(const std::string& url, const FormFields& fields, long timeoutMs, Done done,
            std::string* why = nullptr);
  // Moves every transfer on without waiting; runs `done` of each finished one.
  void poll();
  // Waits up to timeoutMs for network activity of the transfers (never called by the game, whose
  // main thread does not wait; tests and tools between polls).
  void wait(int timeoutMs);
  // Drops every transfer without running its callback.
  void cancelAll();
  size_t pending() const { return mTransfers.size(); }

  // Whether the address may be sent to: https, or http to a loopback host; else `why` says why.
  static bool allowedUrl(std::string_view url, std::string* why = nullptr);
  // The fields as an application/x-www-form-urlencoded body, in their order.
  static std::string encodeForm(const FormFields& fields);

 private:
  struct Transfer;
  void* mMulti = nullptr;                                 // CURLM*
  std::map<void*, std::unique_ptr<Transfer>> mTransfers;  // by easy handle
};

}  // namespace tl
