/*
 * Runs url-encoded POSTs without blocking. post() checks the address, fills a Transfer and hands
 * its easy handle to the shared multi handle; poll() moves the handles on and turns the finished
 * ones into results for their callbacks. In between, mTransfers owns each Transfer under its easy
 * handle. A Transfer must keep its place in memory while libcurl works, because libcurl holds
 * pointers to its body and to the object itself. A handle is taken off the multi handle before its
 * Transfer is destroyed.
 */
#include "services/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include <curl/curl.h>

namespace tl {

namespace {

// libcurl's process-wide set-up, done once before the first handle.
void initCurlOnce() {
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}

bool isLoopbackHost(std::string host) {
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  // A dotted IPv4 address whose first number is 127.
  int parts = 0;
  int first = -1;
  size_t i = 0;
  while (i < host.size()) {
    size_t j = i;
    int value = 0;
    // At most three digits are read per number, so value cannot exceed 999; a fourth digit then
    // fails the test for a dot below.
    while (j < host.size() && std::isdigit(static_cast<unsigned char>(host[j])) && j - i < 3) {
      value = value * 10 + (host[j] - '0');
      ++j;
    }
    if (j == i || value > 255) return false;
    if (parts == 0) first = value;
    ++parts;
    if (j == host.size()) break;
    if (host[j] != '.') return false;
    i = j + 1;
    if (i == host.size()) return false;
  }
  return parts == 4 && first == 127;
}

}  // namespace

struct HttpClient::Transfer {
  CURL* mEasy = nullptr;
  std::string mBody;    // the posted form; libcurl reads it in place
  std::string mAnswer;  // the answer's body so far
  bool mTooLong = false;
  Done mDone;

  ~Transfer() {
    if (mEasy) curl_easy_cleanup(mEasy);
  }

  static size_t write(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A body of exactly kMaxBody bytes still passes. The chunk that would exceed it is dropped
    // whole, and the flag tells poll() why the transfer broke off.
    if (self->mAnswer.size() + n > kMaxBody) {
      self->mTooLong = true;
      return 0;  // ends the transfer with a write error
    }
    self->mAnswer.append(data, n);
    return n;
  }
};

HttpClient::HttpClient() {
  initCurlOnce();
  mMulti = curl_multi_init();
}

HttpClient::~HttpClient() {
  // The easy handles must be detached and freed before the multi handle they belong to.
  cancelAll();
  if (mMulti) curl_multi_cleanup(static_cast<CURLM*>(mMulti));
}

bool HttpClient::allowedUrl(std::string_view url, std::string* why) {
  auto refuse = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  CURLU* parsed = curl_url();
  if (!parsed) return refuse("the address cannot be read");
  std::string scheme;
  std::string host;
  const std::string text(url);
  // With no flags libcurl does not guess a scheme, so an address without one fails here and ends
  // as "not an address".
  if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    char* part = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) scheme = part;
    curl_free(part);
    // Cleared so that the second free cannot meet the pointer already freed.
    part = nullptr;
    if (curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) host = part;
    curl_free(part);
  }
  curl_url_cleanup(parsed);
  if (scheme.empty() || host.empty()) return refuse("not an address");
  if (scheme == "https") return true;
  if (scheme != "http") return refuse("the scheme \"" + scheme + "\" is not https");
  if (!isLoopbackHost(host)) return refuse("plain http is sent only to a loopback address");
  return true;
}

std::string HttpClient::encodeForm(const FormFields& fields) {
  initCurlOnce();
  // Escapes keys and values alike, so that a "&" or "=" inside them cannot split a field: a value
  // "1&2" becomes "1%262".
  auto escape = [](const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
  };
  std::string body;
  for (const auto& [key, value] : fields) {
    if (!body.empty()) body += '&';
    body += escape(key) + "=" + escape(value);
  }
  return body;
}

bool HttpClient::post(const std::string& url, const FormFields& fields, long timeoutMs, Done done,
                      std::string* why) {
  if (!allowedUrl(url, why)) return false;
  if (!mMulti) {
    if (why) *why = "no network client";
    return false;
  }
  // Until the map takes it over, this pointer owns the transfer, so each early return below also
  // frees the easy handle.
  auto transfer = std::make_unique<Transfer>();
  transfer->mEasy = curl_easy_init();
  if (!transfer->mEasy) {
    if (why) *why = "no transfer handle";
    return false;
  }
  transfer->mBody = encodeForm(fields);
  transfer->mDone = std::move(done);
  CURL* easy = transfer->mEasy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  // libcurl does not copy this body, so mBody must be complete before this call and unchanged
  // until the transfer ends.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->mBody.c_str());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                   static_cast<curl_off_t>(transfer->mBody.size()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  if (curl_multi_add_handle(static_cast<CURLM*>(mMulti), easy) != CURLM_OK) {
    if (why) *why = "the transfer cannot start";
    return false;
  }
  // Moving the pointer leaves the Transfer where it is, so the addresses given to libcurl stay
  // valid.
  mTransfers.emplace(easy, std::move(transfer));
  return true;
}

void HttpClient::poll() {
  if (!mMulti || mTransfers.empty()) return;
  auto* multi = static_cast<CURLM*>(mMulti);
  int running = 0;
  curl_multi_perform(multi, &running);
  // The finished transfers are taken out first: a callback may start new ones.
  std::vector<std::pair<std::unique_ptr<Transfer>, HttpResult>> finished;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    // The result is copied now because the message does not outlive the removal of its handle
    // below.
    const CURLcode code = message->data.result;
    auto found = mTransfers.find(easy);
    if (found == mTransfers.end()) continue;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    mTransfers.erase(found);
    curl_multi_remove_handle(multi, easy);
    HttpResult result;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.mStatus);
    if (code == CURLE_OK) {
      // libcurl reports an error status as a completed transfer, so a 404 arrives here with
      // CURLE_OK and becomes a ProtocolError that keeps its body.
      const bool success = result.mStatus >= 200 && result.mStatus < 300;
      result.mOutcome = success ? HttpOutcome::Done : HttpOutcome::ProtocolError;
      result.mBody = std::move(transfer->mAnswer);
    } else {
      result.mError = curl_easy_strerror(code);
      result.mOutcome = transfer->mTooLong || code == CURLE_WRITE_ERROR ? HttpOutcome::DataError
                                                                        : HttpOutcome::ConnectError;
    }
    finished.emplace_back(std::move(transfer), std::move(result));
  }
  // By now mTransfers has no finished entry and is no longer being searched, so a callback can
  // call post() freely.
  for (auto& [transfer, result] : finished) {
    if (transfer->mDone) transfer->mDone(result);
  }
}

void HttpClient::wait(int timeoutMs) {
  if (!mMulti || mTransfers.empty()) return;
  int events = 0;
  // This only waits; the transfers advance and answers are delivered at the next poll().
  curl_multi_poll(static_cast<CURLM*>(mMulti), nullptr, 0, timeoutMs, &events);
}

void HttpClient::cancelAll() {
  // Detaching comes first, since clearing the map frees the easy handles.
  for (auto& [easy, transfer] : mTransfers) {
    curl_multi_remove_handle(static_cast<CURLM*>(mMulti), static_cast<CURL*>(easy));
  }
  mTransfers.clear();
}

}  // namespace tl
