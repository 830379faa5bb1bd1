/*
 * Runs HTTP transfers on one worker thread with a curl multi handle and reports them on the event
 * thread. request() and download() store the callback under a new id and queue a Job; the worker
 * starts it, drives it and turns its end into a Finished entry, which deliver() matches to the
 * callback at a frame. Refused calls come back through the same queue, so a callback never runs
 * inside the call that sent it. While the worker runs, the mutex guards both queues and the
 * stopping flag; the callback maps belong to the event thread.
 */
#include "engine/net/curl_http.hpp"

#include <curl/curl.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <thread>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/stop_signals.hpp"

namespace engine::net {
namespace {

// curl's global set-up has to come before its other calls, and several clients may be made in one
// process.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The hosts no request goes to through a proxy, whatever the environment names: the loopback ones, and
// those the environment itself exempts.
std::string noProxyHosts() {
  std::string hosts = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    const char* set = std::getenv(name);
    if (!set || !*set) continue;
    // curl takes "*" as every host only when it is the whole value, so it must not be joined to
    // the list.
    if (std::string_view(set) == "*") return "*";
    return hosts + "," + set;
  }
  return hosts;
}

// A new file in the documents folder for a download on its way to documentsName: a hidden name no plain
// name of a server can take, fresh each time, created only if nothing (not even a link) is there under it.
struct PartFile {
  std::string name;
  std::FILE* file = nullptr;
};
std::optional<PartFile> createPartFile(const std::string& documentsName, std::mt19937_64& names) {
  // Leading dots are dropped because the part name adds its own: "save.json" becomes
  // ".save.json.", 16 hex digits and ".part". A name of dots alone has no stem and is refused.
  size_t named = documentsName.find_first_not_of('.');
  if (named == std::string::npos) return std::nullopt;
  std::string stem = documentsName.substr(named);
  for (int attempt = 0; attempt < 16; ++attempt) {
    char fresh[17];
    std::snprintf(fresh, sizeof fresh, "%016llx", static_cast<unsigned long long>(names()));
    std::string name = "." + stem + "." + fresh + ".part";
    auto path = files::pathIn(files::Base::documents, name);
    if (!path) return std::nullopt;
    int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A taken name only costs one of the 16 tries; another error would meet the next name too, so
    // it ends the search.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return std::nullopt;
    std::FILE* f = ::fdopen(fd, "wb");
    // Without a stream the descriptor still belongs to this function, so it is closed and the
    // empty file removed.
    if (!f) {
      ::close(fd);
      files::remove(name);
      return std::nullopt;
    }
    return PartFile{name, f};
  }
  return std::nullopt;
}

// One transfer, owned by the worker from submission to its end.
struct Job {
  uint64_t id = 0;
  std::string method, url, body, noProxy;
  Headers headers;
  std::FILE* file = nullptr;  // a download's part file, else the reply goes to received
  std::string received;
  size_t bytes = 0, maxBytes = 0;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
};

// What the event thread hears of a finished transfer.
struct Finished {
  uint64_t id;
  bool isError;
  int status;
  std::string text;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  size_t n = size * count;
  // Tested before anything is stored, so a reply of exactly maxBytes passes and one byte more
  // fails the transfer.
  if (job->bytes + n > job->maxBytes) return 0;  // aborts the transfer: a write error
  job->bytes += n;
  if (job->file) return std::fwrite(data, 1, n, job->file) == n ? n : 0;
  job->received.append(data, n);
  return n;
}

}  // namespace

struct CurlHttpClient::Impl {
  CurlOptions options;
  // Requests and downloads share this counter, so an id is in at most one of the two maps.
  uint64_t lastId = 0;
  std::mt19937_64 partNames;
  // Event thread only.
  std::map<uint64_t, RequestCallback> requestCbs;
  struct Download {
    std::string name, partName;
    DownloadCallback cb;
  };
  std::map<uint64_t, Download> downloadCbs;
  ListenerId drain;
  // Outlives the Impl through the copies held by the frame listener and deliver(), which look here
  // before touching members.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  // Shared with the worker.
  mutable std::mutex m;
  std::condition_variable finishedCv;
  std::deque<Job*> incoming;
  std::deque<Finished> finished;
  std::vector<Job*> active;  // the worker's own until it has stopped
  bool stopping = false;
  // While the worker runs, the event thread touches this only through curl_multi_wakeup, which
  // curl allows from another thread.
  CURLM* multi = nullptr;
  std::thread worker;

  void run();
  void start(Job* job);
  void end(Job* job, CURLcode result);
  void endAll(CURLcode result);
  void deliver();
  void finishLocally(uint64_t id, int status);
  void submit(Job* job);
};

// ---------------------------------------------------------------- worker thread

void CurlHttpClient::Impl::start(Job* job) {
  // run() calls this with the mutex held, so nothing in here may lock it.
  CURL* e = curl_easy_init();
  job->easy = e;
  const char* protocols = options.allowLoopbackHttp ? "http,https" : "https";
  curl_easy_setopt(e, CURLOPT_URL, job->url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
  // A redirect never leads to plain http, not even from a loopback server.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.timeoutMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  // Keeps curl from using signals for its timeouts, which would not suit a process with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.authorityFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options.authorityFile.c_str());
  curl_easy_setopt(e, CURLOPT_NOPROXY, job->noProxy.c_str());
  curl_easy_setopt(e, CURLOPT_USERAGENT, "vendaro");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, job);
  // Lets run() find the Job again from the handle in curl's message.
  curl_easy_setopt(e, CURLOPT_PRIVATE, job);
  // curl keeps a pointer to this list rather than a copy, so it lives in the Job until the
  // transfer is over.
  for (auto& [k, v] : job->headers) job->headerList = curl_slist_append(job->headerList, (k + ": " + v).c_str());
  if (job->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, job->headerList);
  if (job->method == "POST") {
    // The size goes first because COPYPOSTFIELDS copies at once: with it set, a body holding zero
    // bytes is copied whole. A GET's body is not sent.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(job->body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, job->body.c_str());
  } else if (job->method != "GET") {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, job->method.c_str());
    if (!job->body.empty()) {
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(job->body.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, job->body.c_str());
    }
  }
  curl_multi_add_handle(multi, e);
  active.push_back(job);
}

// Frees the job and queues its outcome. It locks the mutex itself, so callers must not hold it.
void CurlHttpClient::Impl::end(Job* job, CURLcode result) {
  long status = 0;
  curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
  bool fileOk = true;
  // Closing writes out buffered data, so a failure here means an incomplete file and fails the
  // transfer. It also has to come before the outcome is queued, since deliver() then renames the
  // file.
  if (job->file) fileOk = std::fclose(job->file) == 0;
  job->file = nullptr;
  // A reply longer than the cap ended in a write error.
  bool networkOk = result == CURLE_OK && fileOk;
  // A full 404 reply reports an error with status 404; a transfer cut off after a 200 header
  // reports an error with status 0.
  Finished f{job->id, !networkOk || !isSuccess(static_cast<int>(status)), networkOk ? static_cast<int>(status) : 0,
             std::move(job->received)};
  curl_multi_remove_handle(multi, job->easy);
  curl_easy_cleanup(job->easy);
  curl_slist_free_all(job->headerList);
  std::erase(active, job);
  delete job;
  std::lock_guard lock(m);
  finished.push_back(std::move(f));
  finishedCv.notify_all();
}

// end() takes the job out of active, which is what lets this loop finish.
void CurlHttpClient::Impl::endAll(CURLcode result) {
  while (!active.empty()) end(active.back(), result);
}

// Each pass starts the queued jobs, ends them all if a stop has come, lets curl work, collects
// what is done and then sleeps.
void CurlHttpClient::Impl::run() {
  // Until a stop signal comes, the worker's waits also wake on it.
  bool stopSeen = false;
  for (;;) {
    {
      std::lock_guard lock(m);
      // Transfers still in active are left for the destructor, which clears them after the join.
      if (stopping) break;
      for (Job* j : incoming) start(j);
      incoming.clear();
    }
    // A run that is stopping waits for no server: every transfer ends at once, failed, the ones sent from
    // now on too.
    if (engine::stopSignal() != 0) {
      if (!stopSeen && !active.empty()) log("http: transfers under way ended by the stop");
      stopSeen = true;
      endAll(CURLE_ABORTED_BY_CALLBACK);
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
      // end() removes the handle, after which msg is no longer valid; the result is passed by
      // value for that reason.
      end(job, msg->data.result);
    }
    curl_waitfd stop{engine::stopSignalWakeFd(), CURL_WAIT_POLLIN, 0};
    // Once the stop has been seen its descriptor is left out, as one that stays readable would end
    // every wait at once.
    bool watchStop = !stopSeen && stop.fd >= 0;
    // Sleeps for at most a second; curl_multi_wakeup ends the wait early for a new job or the
    // shutdown.
    curl_multi_poll(multi, watchStop ? &stop : nullptr, watchStop ? 1 : 0, 1000, nullptr);
  }
}

// ---------------------------------------------------------------- event thread

void CurlHttpClient::Impl::submit(Job* job) {
  job->maxBytes = options.maxBytes;
  // Read on the event thread, so the worker never touches the environment.
  job->noProxy = noProxyHosts();
  {
    std::lock_guard lock(m);
    incoming.push_back(job);
  }
  // A wakeup sent before the worker begins its wait still ends that wait, so the new job is not
  // left for the full second.
  curl_multi_wakeup(multi);
}

// Reports a call that was refused before any job existed, always as an error.
void CurlHttpClient::Impl::finishLocally(uint64_t id, int status) {
  std::lock_guard lock(m);
  finished.push_back({id, true, status, ""});
  finishedCv.notify_all();
}

void CurlHttpClient::Impl::deliver() {
  std::deque<Finished> ready;
  {
    std::lock_guard lock(m);
    // Takes the whole batch so that callbacks run with the mutex free: they may send new requests,
    // which lock it. Outcomes queued meanwhile wait for a later call.
    ready.swap(finished);
  }
  std::shared_ptr<bool> stillHere = alive;
  for (Finished& f : ready) {
    // A callback may have destroyed the client; stillHere is a local copy, so it can be read even
    // then.
    if (!*stillHere) return;
    if (auto r = requestCbs.find(f.id); r != requestCbs.end()) {
      // Moved out and erased before the call, so the callback may change the map and inFlight() no
      // longer counts this one.
      RequestCallback cb = std::move(r->second);
      requestCbs.erase(r);
      if (cb) cb(f.isError, f.status, f.text);
    } else if (auto d = downloadCbs.find(f.id); d != downloadCbs.end()) {
      Download download = std::move(d->second);
      downloadCbs.erase(d);
      // Only a successful transfer replaces the target. If the rename fails, the callback hears an
      // error beside the 2xx status and the part file is removed.
      bool ok = !f.isError && files::rename(download.partName, download.name);
      if (!ok && !download.partName.empty()) files::remove(download.partName);
      if (download.cb) download.cb(!ok, f.status);
    }
  }
}

CurlHttpClient::CurlHttpClient(CurlOptions options) : impl_(std::make_unique<Impl>()) {
  initCurlOnce();
  impl_->options = options;
  // Two 32-bit draws fill the 64-bit seed.
  impl_->partNames.seed(options.partNameSeed ? options.partNameSeed
                                              : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}());
  impl_->multi = curl_multi_init();
  // Started after options and multi are set, because the worker reads both without locking.
  impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
  impl_->drain = runtime().onFrame([impl = impl_.get(), alive = impl_->alive](double) {
    if (*alive) impl->deliver();
  });
}

CurlHttpClient::~CurlHttpClient() {
  *impl_->alive = false;
  // The runtime may already be gone when the client is destroyed.
  if (Runtime::exists()) Runtime::current().removeFrameListener(impl_->drain);
  {
    std::lock_guard lock(impl_->m);
    impl_->stopping = true;
  }
  curl_multi_wakeup(impl_->multi);
  // From here on no other thread uses the queues, the jobs or the multi handle, so they are
  // cleared without the mutex.
  impl_->worker.join();
  // Transfers still under way end unreported; their partial files go.
  for (Job* j : impl_->incoming) {
    if (j->file) std::fclose(j->file);
    delete j;
  }
  for (Job* job : impl_->active) {
    curl_multi_remove_handle(impl_->multi, job->easy);
    curl_easy_cleanup(job->easy);
    if (job->file) std::fclose(job->file);
    curl_slist_free_all(job->headerList);
    delete job;
  }
  // Also covers downloads that finished but were not delivered, since their entries are still in
  // the map.
  for (auto& [id, d] : impl_->downloadCbs)
    if (!d.partName.empty()) files::remove(d.partName);
  curl_multi_cleanup(impl_->multi);
}

void CurlHttpClient::request(const std::string& method, const std::string& url, const Headers& headers,
                             const std::string& body, RequestCallback cb) {
  uint64_t id = ++impl_->lastId;
  // Stored before the outcome can be queued, so deliver() finds the callback for a refused call as
  // well.
  impl_->requestCbs[id] = std::move(cb);
  if (!startsWith(url, "https://") && !(impl_->options.allowLoopbackHttp && isLoopbackHttp(url))) {
    log("http: refused " + url + " (https only)");
    impl_->finishLocally(id, 0);
    return;
  }
  auto* job = new Job{};
  job->id = id;
  job->method = method;
  job->url = url;
  job->headers = headers;
  job->body = body;
  impl_->submit(job);
}

void CurlHttpClient::download(const std::string& url, const std::string& documentsName, DownloadCallback cb) {
  uint64_t id = ++impl_->lastId;
  // The reference stays valid because a std::map does not move its elements.
  Impl::Download& entry = impl_->downloadCbs[id] = Impl::Download{documentsName, "", std::move(cb)};
  bool allowed = startsWith(url, "https://") || (impl_->options.allowLoopbackHttp && isLoopbackHttp(url));
  auto target = files::pathIn(files::Base::documents, documentsName);
  if (target) {
    std::error_code ec;
    std::filesystem::create_directories(target->parent_path(), ec);
  }
  // A refused address creates no part file; the entry then keeps an empty partName, so there is
  // nothing to remove later.
  std::optional<PartFile> part = target && allowed ? createPartFile(documentsName, impl_->partNames) : std::nullopt;
  if (!part) {
    log("http: refused the download of " + url + " to \"" + documentsName + "\"");
    impl_->finishLocally(id, 0);
    return;
  }
  entry.partName = part->name;
  auto* job = new Job{};
  job->id = id;
  job->method = "GET";
  job->url = url;
  job->file = part->file;
  impl_->submit(job);
}

bool CurlHttpClient::waitForFinished(std::chrono::milliseconds limit) {
  std::unique_lock lock(impl_->m);
  // Returns at once if an outcome is already waiting. It delivers nothing: the callbacks still
  // need a frame.
  return impl_->finishedCv.wait_for(lock, limit, [&] { return !impl_->finished.empty(); });
}

// Counts refused calls too until their callbacks have been taken. The maps are read without
// locking, so call it on the event thread.
size_t CurlHttpClient::inFlight() const { return impl_->requestCbs.size() + impl_->downloadCbs.size(); }

}  // namespace engine::net
