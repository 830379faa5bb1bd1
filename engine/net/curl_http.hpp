// The real HTTP client: libcurl on a worker thread, HTTPS only (a redirect too), with peer and host
// verification, timeouts and a cap on the size of a reply. Loopback hosts are never reached through a
// proxy. A download is written to a new hidden file beside its target (created exclusively, never through a
// link) and renamed over the target only once it has fully arrived with a 2xx reply. Once a stop signal has
// come (engine/stop_signals.hpp), every transfer ends at once as failed, so a stopping run waits for no server. Finished transfers are handed to the event thread, which runs their completions
// at its next frame, in the order they finished.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/net/http.hpp"

namespace engine::net {

struct CurlOptions {
  long timeoutMs = 30000;
  long connectTimeoutMs = 10000;
  size_t maxBytes = 8 * 1024 * 1024;  // a longer reply or file fails
  // Lets plain http reach 127.0.0.1 and localhost (the loopback tests); never on in the game.
  bool allowLoopbackHttp = false;
  // A file of certificate authorities to trust instead of the system's (the loopback HTTPS tests); empty in
  // the game.
  std::string authorityFile;
  // Where the names of part files come from: 0 for the system's entropy (the game), another number for the
  // same names in the same order (the tests that plant a link where a name will be).
  uint64_t partNameSeed = 0;
};

class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(CurlOptions options = {});
  ~CurlHttpClient() override;

  void request(const std::string& method, const std::string& url, const Headers& headers, const std::string& body,
               RequestCallback cb) override;
  void download(const std::string& url, const std::string& documentsName, DownloadCallback cb) override;

  // Blocks until at least one transfer has finished and waits for the event thread, or the time is up;
  // true when one has. (Tests and tools; the game never waits.)
  bool waitForFinished(std::chrono::milliseconds limit);
  // Transfers sent and not yet reported.
  size_t inFlight() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
