#include "tests/support/loopback_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "tests/support/temp_folder.hpp"

namespace {

// ---------------------------------------------------------------- certificates made at run time

struct Certificate {
  // Copies of this struct share the same key and certificate.
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
};

void extend(X509* cert, X509* signer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, signer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("a certificate extension was refused");
  // The certificate takes a copy, placed last by the -1, so the extension made here is freed
  // afterwards.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for name (with the subject's alternative name altName) signed by authority, or by itself
// when authority is null; an authority itself when isAuthority.
Certificate sign(const char* name, const char* altName, const Certificate* authority, bool isAuthority) {
  // Counts up across calls, so no two certificates of one issuer share a serial number.
  static long serial = 1;
  Certificate out{EVP_EC_gen("P-256"), X509_new()};
  X509* c = out.cert;
  // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), serial++);
  // Valid from an hour ago until 7 * 86400 = 604800 seconds ahead.
  X509_gmtime_adj(X509_getm_notBefore(c), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c), 7 * 86400);
  X509_set_pubkey(c, out.key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(c), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
  // Without an authority the certificate is its own signer, so its subject name must be set before
  // the issuer name is copied from it.
  X509* signer = authority ? authority->cert : c;
  X509_set_issuer_name(c, X509_get_subject_name(signer));
  // Hashes the public key, which must already be set. A certificate signed later by this one reads
  // the identifier for its "keyid:always".
  extend(c, signer, NID_subject_key_identifier, "hash");
  if (authority) extend(c, signer, NID_authority_key_identifier, "keyid:always");
  if (isAuthority) {
    extend(c, signer, NID_basic_constraints, "critical,CA:TRUE");
    extend(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    extend(c, signer, NID_basic_constraints, "critical,CA:FALSE");
    extend(c, signer, NID_subject_alt_name, altName);
  }
  // Signing comes last because the signature covers every field set above; a later change would
  // break it.
  X509_sign(c, authority ? authority->key : out.key, EVP_sha256());
  return out;
}

// The tests' authority, its file, and the three server certificates; made once.
struct Certificates {
  Certificate authority, trusted, otherHost, selfSigned;
  // Declared before authorityFile, whose initialiser uses it.
  TempFolder folder;  // the authority's file, for the run
  std::string authorityFile = (folder / "authority.pem").string();
  Certificates() {
    // Made first, since the next two are signed with its key.
    authority = sign("vendaro tests' authority", nullptr, nullptr, true);
    trusted = sign("127.0.0.1", "IP:127.0.0.1", &authority, false);
    otherHost = sign("elsewhere.invalid", "DNS:elsewhere.invalid", &authority, false);
    selfSigned = sign("127.0.0.1", "IP:127.0.0.1", nullptr, false);
    std::FILE* f = std::fopen(authorityFile.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + authorityFile);
    PEM_write_X509(f, authority.cert);
    std::fclose(f);
  }
  static Certificates& certificates() {
    static Certificates c;
    return c;
  }
};

SSL_CTX* serverContext(LoopbackServer::Tls tls) {
  if (tls == LoopbackServer::Tls::none) return nullptr;
  Certificates& all = Certificates::certificates();
  const Certificate& mine = tls == LoopbackServer::Tls::trusted     ? all.trusted
                            : tls == LoopbackServer::Tls::otherHost ? all.otherHost
                                                                    : all.selfSigned;
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  // The context takes its own references, so freeing it leaves the shared certificate and key for
  // the next server.
  SSL_CTX_use_certificate(ctx, mine.cert);
  SSL_CTX_use_PrivateKey(ctx, mine.key);
  return ctx;
}

}  // namespace

// One accepted connection, plain or over TLS.
struct LoopbackServer::Connection {
  int fd;
  SSL* ssl = nullptr;
  // Plain or TLS, a result above 0 is a byte count and anything else ends the exchange, so reply()
  // needs one test for both.
  ssize_t read(char* buf, size_t n) { return ssl ? SSL_read(ssl, buf, int(n)) : ::read(fd, buf, n); }
  ssize_t write(const char* buf, size_t n) { return ssl ? SSL_write(ssl, buf, int(n)) : ::write(fd, buf, n); }
};

const std::string& LoopbackServer::authorityFile() { return Certificates::certificates().authorityFile; }

LoopbackServer::LoopbackServer(std::map<std::string, Answer> answers, Tls tls)
    : answers_(std::move(answers)), tls_(serverContext(tls)) {
  // A client that hangs up mid-answer (it refused the body as too long) must not end the tests.
  signal(SIGPIPE, SIG_IGN);
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  int on = 1;
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back for address().
  a.sin_port = 0;
  bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  listen(fd_, 64);
  // Started last, as serve() uses the listening socket and the TLS context at once.
  thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
  // The thread must have ended before the socket is closed and the context freed, since it uses
  // both.
  stop_ = true;
  thread_.join();
  close(fd_);
  if (tls_) SSL_CTX_free(static_cast<SSL_CTX*>(tls_));
}

std::string LoopbackServer::address() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

// Adds or replaces the answer for a path; requests looked up afterwards get it, even while the
// server runs.
void LoopbackServer::answer(const std::string& path, Answer a) {
  std::lock_guard lock(m_);
  answers_[path] = std::move(a);
}

std::vector<LoopbackServer::Seen> LoopbackServer::seen() {
  std::lock_guard lock(m_);
  return seen_;
}

void LoopbackServer::serve() {
  while (!stop_) {
    pollfd p{fd_, POLLIN, 0};
    // The 20 ms limit lets the loop notice stop_ when nobody connects.
    if (poll(&p, 1, 20) <= 0) continue;
    int fd = accept(fd_, nullptr, nullptr);
    if (fd < 0) continue;
    // Counted before the handshake, so a client that refuses the certificate counts here but never
    // appears in seen_.
    ++connections_;
    Connection c{fd};
    if (tls_) {
      c.ssl = SSL_new(static_cast<SSL_CTX*>(tls_));
      SSL_set_fd(c.ssl, fd);
    }
    if (!c.ssl || SSL_accept(c.ssl) == 1) reply(c);
    if (c.ssl) {
      SSL_shutdown(c.ssl);
      SSL_free(c.ssl);
      // OpenSSL keeps errors per thread; those of this connection must not carry over to the next.
      ERR_clear_error();
    }
    close(fd);
  }
}

void LoopbackServer::reply(Connection& c) {
  std::string in;
  char buf[4096];
  size_t headEnd;
  // A head can arrive in several pieces, so reading goes on until its blank line; a client that
  // leaves earlier is not recorded.
  while ((headEnd = in.find("\r\n\r\n")) == std::string::npos) {
    ssize_t n = c.read(buf, sizeof buf);
    if (n <= 0) return;
    in.append(buf, static_cast<size_t>(n));
  }
  std::string head = in.substr(0, headEnd);
  size_t want = 0;
  // 16 is the length of "Content-Length: "; stoul stops at the line's end. Without the header no
  // body is awaited.
  if (auto cl = head.find("Content-Length: "); cl != std::string::npos) want = std::stoul(head.substr(cl + 16));
  // The last read may have brought part of the body along; it starts 4 characters on, after the
  // blank line.
  std::string body = in.substr(headEnd + 4);
  while (body.size() < want) {
    ssize_t n = c.read(buf, sizeof buf);
    if (n <= 0) break;
    body.append(buf, static_cast<size_t>(n));
  }
  std::string method = head.substr(0, head.find(' '));
  // For "GET /a?b=1 HTTP/1.1" the method has 3 characters and the second space is at 10, so the
  // path is the 10 - 3 - 1 = 6 characters from position 4. The query stays part of the key.
  std::string path = head.substr(method.size() + 1, head.find(' ', method.size() + 1) - method.size() - 1);
  Answer a{404, "no such page"};
  {
    std::lock_guard lock(m_);
    seen_.push_back({method, path, head, body});
    // The answer is copied under the lock and sent without it, so a slow client does not hold up
    // answer() or seen().
    if (auto it = answers_.find(path); it != answers_.end()) a = it->second;
  }
  // The request is already recorded by now, so a test can see it while its client still waits.
  // Other connections wait too, as one thread serves them all.
  if (a.silent) {
    // Until the client hangs up (its read sees the end) or the server stops.
    while (!stop_) {
      pollfd p{c.fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0 && c.read(buf, sizeof buf) <= 0) return;
    }
    return;
  }
  // The extra headers go in as they stand, so each must end in "\r\n". A declaredLength replaces
  // the body's real size in the header only.
  std::string out = "HTTP/1.1 " + std::to_string(a.status) + " X\r\n" + a.headers +
                    "Content-Length: " + std::to_string(a.declaredLength.value_or(a.body.size())) +
                    "\r\nConnection: close\r\n\r\n" + a.body;
  // A write may take only part of the text, so the next one goes on from what was sent.
  for (size_t done = 0; done < out.size();) {
    ssize_t n = c.write(out.data() + done, out.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}
