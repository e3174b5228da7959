/*
 * Runs HTTP requests on the caller's thread through one curl multi handle that Poll advances
 * without blocking. Get creates the Client when needed and starts a Transfer; Poll collects the
 * finished ones, Judge settles each response, and only then do the completions run. Every outcome
 * short of a cancel or the client's teardown reaches the completion, including a request that
 * could not be set up. The Client is dropped by the callback given to the run hook, and the next
 * Get makes a new one.
 */
#include "engine/services/Http.h"

#include "engine/core/RunHook.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// curl holds raw pointers to this object and its error buffer, so it must not move while easy is
// set; the map therefore stores it behind a unique_ptr. A null easy means the handle was never
// made or is already released.
struct Transfer {
  CURL* easy = nullptr;
  HttpResponse response;
  Http::Completion done;
  std::size_t maxBytes = 0;
  bool overCap = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // A body of exactly maxBytes passes. With a cap of 100 and 90 bytes stored, a chunk of 20 would
  // make 110 and is refused whole.
  if (transfer.response.body.size() + bytes > transfer.maxBytes) {
    transfer.overCap = true;
    return 0;  // aborts the transfer
  }
  transfer.response.body.insert(transfer.response.body.end(), data, data + bytes);
  return bytes;
}

// The requests of one engine run. Completions run after the bookkeeping, so a completion may
// start or cancel requests.
class Client {
 public:
  Client() : multi_(curl_multi_init()) {}
  ~Client() {
    // The easy handles have to go before the multi handle they belong to. Completions of
    // unfinished requests are not called.
    for (auto& [id, transfer] : transfers_) Release(*transfer);
    curl_multi_cleanup(multi_);
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  std::uint64_t Start(const std::string& url, const HttpLimits& limits, Http::Completion done) {
    // Ids count up from 1 within a client, so 0 is never handed out.
    const std::uint64_t id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->response.url = url;
    transfer->done = std::move(done);
    transfer->maxBytes = limits.maxBytes;
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr || !Configure(*transfer, url, limits) ||
        curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
      // The failed transfer still enters the map, with easy null, so that Poll reports it and the
      // completion never runs inside Start.
      transfer->response.error = "the request could not be set up";
      Release(*transfer);
    }
    transfers_.emplace(id, std::move(transfer));
    return id;
  }

  // Drops the completion along with the transfer, so it will not be called. An unknown or already
  // finished id is ignored.
  void Cancel(std::uint64_t id) {
    const auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    Release(*found->second);
    transfers_.erase(found);
  }

  std::size_t Pending() const { return transfers_.size(); }

  void Poll() {
    // Finished transfers are moved out of the map first, so completions that call Start or Cancel
    // cannot disturb an iteration over it.
    std::vector<std::unique_ptr<Transfer>> finished;
    // Requests that could not even be set up end here, a frame after they were asked for.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
      if (it->second->easy != nullptr) {
        ++it;
        continue;
      }
      finished.push_back(std::move(it->second));
      it = transfers_.erase(it);
    }
    if (!transfers_.empty()) {
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        // The message is no longer valid once Finish removes the handle, so its result is passed
        // by value.
        if (message->msg == CURLMSG_DONE) finished.push_back(Finish(message->easy_handle, message->data.result));
      }
    }
    for (auto& transfer : finished) {
      if (transfer && transfer->done) transfer->done(transfer->response);
    }
  }

 private:
  static bool Configure(Transfer& transfer, const std::string& url, const HttpLimits& limits) {
    CURL* easy = transfer.easy;
    // The chain stops at the first option curl rejects. CURLOPT_MAXFILESIZE_LARGE refuses a body
    // whose announced size is over the cap, while Receive counts the bytes of one without an
    // announced size. The low-speed pair ends a transfer that stays under 1 byte per second for
    // stallSeconds.
    const bool ok =
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.timeoutMs) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes)) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "curio-vault") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK;
    return ok;
  }

  std::unique_ptr<Transfer> Finish(CURL* easy, CURLcode result) {
    for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
      if (it->second->easy != easy) continue;
      std::unique_ptr<Transfer> transfer = std::move(it->second);
      transfers_.erase(it);
      // Judge reads the status from the easy handle, so it has to run before Release.
      Judge(*transfer, result);
      Release(*transfer);
      return transfer;
    }
    return nullptr;
  }

  // The cap is tested first because an abort from Receive reaches here as a plain write error. A
  // 404 that curl itself completed normally becomes "HTTP 404", and every failure empties the
  // body, so a partial download is never passed on.
  static void Judge(Transfer& transfer, CURLcode result) {
    HttpResponse& response = transfer.response;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED) {
      response.error = fmt::format("the body is larger than {} bytes", transfer.maxBytes);
    } else if (result != CURLE_OK) {
      // The buffer holds curl's detailed message; when it is empty, the general text for the code
      // is used.
      response.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result);
    } else if (response.status >= 400) {
      response.error = fmt::format("HTTP {}", response.status);
    } else {
      response.ok = true;
      return;
    }
    response.body.clear();
  }

  void Release(Transfer& transfer) {
    // Makes a second call harmless, since easy is set to null below.
    if (transfer.easy == nullptr) return;
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }

  CURLM* multi_;
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::uint64_t nextId_ = 1;
};

// Null until the first Get and again after the run hook's callback resets it, which is why the
// callers below test it.
std::unique_ptr<Client>& TheClient() {
  static std::unique_ptr<Client> client;
  return client;
}

RunHook& TheHook() {
  static RunHook hook;
  return hook;
}

Client& Ready() {
  static std::once_flag global;
  // curl's global setup happens once per process, while the client may be made many times.
  std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (!TheClient()) TheClient() = std::make_unique<Client>();
  TheHook().Ensure(FramePhase::Input, [] { Http::Poll(); }, [] { TheClient().reset(); });
  return *TheClient();
}

}  // namespace

std::uint64_t Http::Get(const std::string& url, const HttpLimits& limits, Completion done) {
  return Ready().Start(url, limits, std::move(done));
}

void Http::Cancel(std::uint64_t request) {
  // Cancel, Pending and Poll bypass Ready so that they never create a client just to find it
  // empty.
  if (TheClient()) TheClient()->Cancel(request);
}

std::size_t Http::Pending() { return TheClient() ? TheClient()->Pending() : 0; }

void Http::Poll() {
  if (TheClient()) TheClient()->Poll();
}

}  // namespace engine
