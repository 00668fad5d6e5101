/*
 * Fetches downloads on one worker thread, decodes images on a second, and hands the outcomes to
 * the main thread in batches. A started download goes from queued_ to a libcurl transfer, then, if
 * it is an image that arrived without error, through toDecode_ to the decoder, and at last into
 * finished_, from which Deliver publishes it. The queues, inFlight_ and stopping_ are shared under
 * one mutex, which is not held while transfers run or an image is decoded. Stop has to join the
 * threads before the libcurl handle they use is cleaned up.
 */
#include "platform/http/http_client.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/engine.h"
#include "platform/http/curl_library.h"
#include "platform/http/download_state.h"
#include "platform/image/image_decoder.h"
#include "platform/outside/outside_calls.h"

namespace platform {

using http_detail::CurlLibrary;
using http_detail::DownloadOutcome;
using http_detail::DownloadState;

namespace {

// The outcome travels beside the state instead of inside it, so a worker never writes to fields
// the main thread may be reading; Deliver moves it over.
struct Finished {
  std::shared_ptr<DownloadState> state;
  DownloadOutcome outcome;
};

struct ToDecode {
  std::shared_ptr<DownloadState> state;
  std::string bytes;
  long status = 0;
};

// libcurl keeps raw pointers to this object as the write target and to `errors`, so it must stay
// at one address until its easy handle is cleaned up; hence the unique_ptr that holds it.
struct Transfer {
  std::shared_ptr<DownloadState> state;
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool overCap = false;
  char errors[CURL_ERROR_SIZE] = {};
};

// A body may reach the cap but not pass it: with a cap of 1048576 and 1048000 bytes held, 576 more
// are taken and 577 are refused whole. overCap lets ErrorText tell this refusal from other write
// errors.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->cap) {
    transfer->overCap = true;
    return 0;  // stops the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

bool IsHttpUrl(std::string_view url) {
  auto startsWith = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

std::string CapText(std::size_t cap) {
  if (cap % (std::size_t{1} << 20) == 0) return fmt::format("{} MiB", cap >> 20);
  return fmt::format("{} bytes", cap);
}

HttpClient* g_current = nullptr;

}  // namespace

class HttpClient::Impl {
 public:
  explicit Impl(HttpOptions o) : options(std::move(o)) {
    {
      std::lock_guard lock(LiveMutex());
      Live().insert(this);
    }
  }

  ~Impl() {
    {
      // Leaves the set before shutting down, so the exit handler cannot reach a client that is
      // being destroyed.
      std::lock_guard lock(LiveMutex());
      Live().erase(this);
    }
    ShutDown();
  }

  // Ends both threads and lets go of libcurl's handle; once only.
  void ShutDown() {
    Stop();
    // Only after Stop has joined the transfer thread, which uses multi_ without the lock. Clearing
    // it makes a second call harmless, as when the exit handler ran before the destructor.
    if (multi_) curl_->multi_cleanup(multi_);
    multi_ = nullptr;
  }

  // Ends both threads; what they had not finished waits in finished_ as "cancelled".
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
      WakeTransfersLocked();
    }
    decodeWake_.notify_all();
    if (transferThread_.joinable()) transferThread_.join();
    if (decodeThread_.joinable()) decodeThread_.join();
  }

  void Start(std::shared_ptr<DownloadState> state) {
    std::string refusal;
    if (state->url.size() > options.maxUrlLength) {
      refusal = fmt::format("URL longer than {} characters", options.maxUrlLength);
    } else if (!IsHttpUrl(state->url)) {
      refusal = "only http and https URLs are fetched";
    }
    std::lock_guard lock(mutex_);
    if (refusal.empty() && stopping_) refusal = "cancelled";
    if (!refusal.empty()) {
      // A refusal skips inFlight_: it was never counted there, and FinishLocked would take one
      // off. It still reaches its handle through Deliver, so callers see refusals and network
      // errors the same way.
      finished_.push_back({std::move(state), DownloadOutcome{std::move(refusal), {}, 0, nullptr}});
      return;
    }
    queued_.push_back(std::move(state));
    ++inFlight_;
    // The threads start with the first download: a game that fetches nothing (offline, or a
    // tool) never starts them. Started under the lock, they wait for it like any other time.
    if (!transferThread_.joinable()) {
      transferThread_ = std::thread([this] { TransferLoop(); });
      decodeThread_ = std::thread([this] { DecodeLoop(); });
    }
    WakeTransfersLocked();
  }

  int Deliver() {
    {
      std::lock_guard lock(mutex_);
      if (finished_.empty()) return 0;
      std::swap(delivering_, finished_);
    }
    const int count = static_cast<int>(delivering_.size());
    for (Finished& f : delivering_) {
      f.state->delivered = std::move(f.outcome);
      f.state->done = true;
    }
    delivering_.clear();
    return count;
  }

  int Pending() const {
    std::lock_guard lock(mutex_);
    // FinishLocked moves a download from one term to the other under the same lock, so it is
    // counted once: three in flight give 3 + 0, and after one ends 2 + 1.
    return inFlight_ + static_cast<int>(finished_.size());
  }

  void WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    idle_.wait_for(lock, timeout, [this] { return inFlight_ == 0; });
  }

  const HttpOptions options;

 private:
  // `mutex_` held.
  void WakeTransfersLocked() {
    if (multi_) {
      // curl_multi_wakeup may be called from another thread and is remembered, so one sent just
      // before multi_poll still cuts that poll short.
      curl_->multi_wakeup(multi_);
    } else {
      transferWake_.notify_one();
    }
  }

  // Waits for the first download (false: stopped before one came), then opens libcurl for it.
  // Without the library every download ends in the reason.
  bool OpenLibraryForFirstDownload() {
    {
      std::unique_lock lock(mutex_);
      transferWake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
      if (stopping_) return false;
    }
    std::string error;
    // Done without the lock, so that Start on the main thread need not wait while the library is
    // opened.
    const CurlLibrary* curl = http_detail::OpenCurl(&error);
    // libcurl's TLS library cleans up at exit in a handler it registered when it was first
    // initialised, just now. A client still alive then (one kept in a static) must have ended
    // its threads and handles before that handler runs, which one registered after it sees to.
    static std::once_flag atExit;
    if (curl) std::call_once(atExit, [] { std::atexit(&ShutDownLiveClients); });
    CURLM* multi = curl ? curl->multi_init() : nullptr;
    std::lock_guard lock(mutex_);
    if (!multi) {
      libraryError_ = curl ? "could not start the download" : error;
      return true;
    }
    // Written under the lock because WakeTransfersLocked reads multi_ on other threads to choose
    // how to wake this one.
    curl_ = curl;
    multi_ = multi;
    return true;
  }

  void FailUntilStopped() {
    std::unique_lock lock(mutex_);
    for (;;) {
      // Runs before the stop check, so downloads still queued when the client stops get the
      // library's error too.
      for (auto& state : queued_) FinishLocked(std::move(state), {libraryError_, {}, 0, nullptr});
      queued_.clear();
      if (stopping_) return;
      transferWake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    }
  }

  // Worker threads hand outcomes over here; `mutex_` held.
  void FinishLocked(std::shared_ptr<DownloadState> state, DownloadOutcome outcome) {
    finished_.push_back({std::move(state), std::move(outcome)});
    // The count reaches zero only after the last outcome is in finished_, so WaitIdle cannot wake
    // too early for Deliver to find it.
    if (--inFlight_ == 0) idle_.notify_all();
  }

  void TransferLoop() {
    // A false return means stopping_ is set: the loop below then breaks on its first check, before
    // curl_ is used, and the queue is cancelled at the end.
    if (OpenLibraryForFirstDownload() && !multi_) {
      FailUntilStopped();
      return;
    }
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    std::vector<std::shared_ptr<DownloadState>> starting;
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (stopping_) break;
        std::swap(starting, queued_);
      }
      for (auto& state : starting) {
        auto transfer = BeginTransfer(std::move(state));
        if (transfer) active.emplace(transfer->easy, std::move(transfer));
      }
      starting.clear();
      int running = 0;
      curl_->multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_->multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = active.find(message->easy_handle);
        if (it == active.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        active.erase(it);
        curl_->multi_remove_handle(multi_, transfer->easy);
        EndTransfer(*transfer, message->data.result);
        // Comes after EndTransfer, which still asks the handle for its status and system error.
        curl_->easy_cleanup(transfer->easy);
      }
      curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Quitting: whatever has not finished is cancelled, and said so.
    std::lock_guard lock(mutex_);
    for (auto& [easy, transfer] : active) {
      curl_->multi_remove_handle(multi_, easy);
      curl_->easy_cleanup(easy);
      FinishLocked(std::move(transfer->state), DownloadOutcome{"cancelled", {}, 0, nullptr});
    }
    // Downloads queued since the last swap, or all of them when the client stopped before libcurl
    // was opened.
    for (auto& state : queued_)
      FinishLocked(std::move(state), DownloadOutcome{"cancelled", {}, 0, nullptr});
    queued_.clear();
  }

  // Sets up one transfer, or records its failure and returns null. Takes `mutex_` itself on the
  // failure paths, so the caller must not hold it.
  std::unique_ptr<Transfer> BeginTransfer(std::shared_ptr<DownloadState> state) {
    auto transfer = std::make_unique<Transfer>();
    transfer->state = std::move(state);
    transfer->cap =
        transfer->state->kind == DownloadKind::Image ? options.imageCap : options.textCap;
    transfer->easy = curl_->easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
      std::lock_guard lock(mutex_);
      FinishLocked(std::move(transfer->state),
                   DownloadOutcome{"could not start the download", {}, 0, nullptr});
      return nullptr;
    }
    curl_->easy_setopt(easy, CURLOPT_URL, transfer->state->url.c_str());
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsHttpUrl saw only the first address; this holds redirects to the same two schemes.
    curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                       static_cast<long>(options.connectTimeout.count()));
    curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    curl_->easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
    // Makes a status of 400 or more a failure, so an error page is not delivered as the body.
    curl_->easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // Refuses a body whose announced length is over the cap at once; WriteBody catches those that
    // announce none or grow when unpacked.
    curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->cap));
    curl_->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // compressed bodies count unpacked
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Cancelling leaves a host name lookup still under way to end on its own thread: the
    // system's resolver can take its whole time-out to answer, and quitting would wait for it.
    curl_->easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errors);
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (curl_->multi_add_handle(multi_, easy) != CURLM_OK) {
      curl_->easy_cleanup(easy);
      std::lock_guard lock(mutex_);
      FinishLocked(std::move(transfer->state),
                   DownloadOutcome{"could not start the download", {}, 0, nullptr});
      return nullptr;
    }
    return transfer;
  }

  // An empty result stands for success, and EndTransfer decides by it.
  std::string ErrorText(const Transfer& transfer, CURLcode code, long status) const {
    switch (code) {
      case CURLE_OK:
        return {};
      case CURLE_COULDNT_RESOLVE_HOST:
        return "name not found";
      case CURLE_COULDNT_CONNECT: {
        long osError = 0;
        curl_->easy_getinfo(transfer.easy, CURLINFO_OS_ERRNO, &osError);
        return osError == ECONNREFUSED ? "connection refused" : "could not connect";
      }
      case CURLE_OPERATION_TIMEDOUT:
        return "timed out";
      case CURLE_HTTP_RETURNED_ERROR:
        return fmt::format("HTTP status {}", status);
      case CURLE_FILESIZE_EXCEEDED:
        return fmt::format("body over {}", CapText(transfer.cap));
      case CURLE_WRITE_ERROR:
        if (transfer.overCap) return fmt::format("body over {}", CapText(transfer.cap));
        break;
      case CURLE_TOO_MANY_REDIRECTS:
        return fmt::format("more than {} redirects", options.maxRedirects);
      case CURLE_PARTIAL_FILE:
        return "body cut short";
      case CURLE_PEER_FAILED_VERIFICATION:
        return fmt::format("TLS certificate not trusted: {}", transfer.errors);
      case CURLE_UNSUPPORTED_PROTOCOL:
        return "only http and https URLs are fetched";
      default:
        break;
    }
    if (transfer.errors[0] != '\0') return transfer.errors;
    return curl_->easy_strerror(code);
  }

  void EndTransfer(Transfer& transfer, CURLcode code) {
    long status = 0;
    curl_->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error = ErrorText(transfer, code, status);
    std::lock_guard lock(mutex_);
    if (error.empty() && transfer.state->kind == DownloadKind::Image) {
      // Still counted in inFlight_, so WaitIdle also waits for the decoding.
      toDecode_.push_back({std::move(transfer.state), std::move(transfer.body), status});
      decodeWake_.notify_one();
      return;
    }
    // The status is kept on failure: a 404 gives the error `HTTP status 404`, status 404 and no
    // text.
    DownloadOutcome outcome{std::move(error), {}, status, nullptr};
    if (outcome.error.empty()) outcome.text = std::move(transfer.body);
    FinishLocked(std::move(transfer.state), std::move(outcome));
  }

  void DecodeLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      decodeWake_.wait(lock, [this] { return stopping_ || !toDecode_.empty(); });
      // Checked before taking a job, so images found waiting at a stop are cancelled instead of
      // decoded.
      if (stopping_) break;
      ToDecode job = std::move(toDecode_.front());
      toDecode_.pop_front();
      // Decoding can be slow, and holding the lock would block Start and Deliver on the main
      // thread. The job was moved out of the queue, so nothing the lock guards is used meanwhile.
      lock.unlock();
      DecodedImage image = DecodeImage(job.bytes, options.maxImageSide);
      lock.lock();
      FinishLocked(
          std::move(job.state),
          DownloadOutcome{std::move(image.error), {}, job.status, std::move(image.pixels)});
    }
    for (ToDecode& job : toDecode_) {
      FinishLocked(std::move(job.state), DownloadOutcome{"cancelled", {}, job.status, nullptr});
    }
    toDecode_.clear();
  }

  static std::mutex& LiveMutex() {
    static std::mutex mutex;
    return mutex;
  }
  // First called from a client's constructor, so the set is built before that client is complete
  // and before the exit handler is registered, and is destroyed after both have had their turn.
  static std::set<Impl*>& Live() {
    static std::set<Impl*> live;
    return live;
  }
  static void ShutDownLiveClients() {
    std::lock_guard lock(LiveMutex());
    // ShutDown leaves the set as it is, so the loop stays valid; each destructor removes its own
    // entry later.
    for (Impl* impl : Live()) impl->ShutDown();
  }

  // Set by the transfer thread when the first download comes, under `mutex_`.
  const CurlLibrary* curl_ = nullptr;
  CURLM* multi_ = nullptr;
  std::string libraryError_;  // why there is no library, when there is none
  mutable std::mutex mutex_;
  // Wakes the transfer thread until libcurl is open; curl's own wake-up does it from then on.
  std::condition_variable idle_, decodeWake_, transferWake_;
  std::vector<std::shared_ptr<DownloadState>> queued_;
  std::deque<ToDecode> toDecode_;
  std::vector<Finished> finished_, delivering_;
  int inFlight_ = 0;  // queued, transferring or decoding
  bool stopping_ = false;
  std::thread transferThread_, decodeThread_;
};

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

HttpClient::~HttpClient() {
  if (g_current == this) g_current = nullptr;
  // The order matters: Stop leaves cancelled downloads in finished_, and Deliver then publishes
  // them to handles that may outlive the client.
  impl_->Stop();
  Deliver();
}

Download HttpClient::Get(std::string url, DownloadKind kind) {
  auto state = std::make_shared<DownloadState>();
  state->url = std::move(url);
  state->kind = kind;
  RecordOutsideCall(
      "http", "GET",
      engine::Value::array({state->url, kind == DownloadKind::Image ? "image" : "text"}));
  impl_->Start(state);
  return Download(std::move(state));
}

Download HttpClient::GetText(std::string url) {
  return Get(std::move(url), DownloadKind::Text);
}
Download HttpClient::GetImage(std::string url) {
  return Get(std::move(url), DownloadKind::Image);
}

int HttpClient::Deliver() {
  return impl_->Deliver();
}
int HttpClient::Pending() const {
  return impl_->Pending();
}

int HttpClient::Settle(std::chrono::milliseconds timeout) {
  impl_->WaitIdle(timeout);
  Deliver();
  return Pending();
}

const HttpOptions& HttpClient::options() const {
  return impl_->options;
}

int HttpClient::DeliverEveryFrame(engine::Engine& engine) {
  return engine.AddHook(engine::FrameStage::Poll, [this] { Deliver(); });
}

HttpClient& HttpClient::Current() {
  if (g_current) return *g_current;
  static HttpClient fallback;
  return fallback;
}

void HttpClient::SetCurrent(HttpClient* client) {
  g_current = client;
}

}  // namespace platform
