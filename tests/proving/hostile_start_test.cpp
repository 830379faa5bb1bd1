// The executable itself against hostile input at each door of its start: the command line (a documents
// folder that cannot be made or used), the environment (no home, odd data folders, things planted in the
// shared temporary folder), record files planted in the documents folder, and the signals that stop a run.
// Each row is the input and what must follow: the exit status, a bound on the time that catches a hang, the
// files left as they were, nothing written outside the documents folder, the child's progress kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/json.hpp"
#include "tests/support/loopback_server.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using engine::Json;

namespace {

// A start of the game on its own takes well under a second; a run that takes this long is stuck.
constexpr double kBound = 60;

struct Env {
  std::string name;
  std::optional<std::string> value;  // nothing: unset
};

struct Launch {
  std::vector<std::string> args;
  std::vector<Env> env;
  fs::path cwd;               // the working folder (this process's when empty)
  bool ordinaryUser = false;  // run as the unprivileged user, whom permissions stop
};

struct Ended {
  bool exited = false;  // false: killed by a signal, or still running at the bound (then killed)
  int status = -1;      // the exit status, or the signal
  bool hung = false;
  double seconds = 0;
  std::string err;  // what it wrote on stderr
};

class Game {
 public:
  Game(const Launch& l, const fs::path& errFile) : errFile_(errFile) {
    start_ = std::chrono::steady_clock::now();
    pid_ = fork();
    if (pid_ != 0) return;
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int out = ::open("/dev/null", O_WRONLY);
    if (err < 0 || out < 0 || dup2(err, 2) < 0 || dup2(out, 1) < 0) std::_Exit(120);
    for (const Env& e : l.env) {
      if (e.value) setenv(e.name.c_str(), e.value->c_str(), 1);
      else unsetenv(e.name.c_str());
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!l.cwd.empty() && chdir(l.cwd.c_str()) != 0) std::_Exit(121);
    if (l.ordinaryUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(122);
    std::vector<std::string> args = l.args;
    args.insert(args.begin(), VENDARO_GAME);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(VENDARO_GAME, argv.data());
    std::_Exit(123);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game() {
    if (!reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  pid_t pid() const { return pid_; }
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  // Waits, looking every few milliseconds, until done() holds or the bound passes; false at the bound or when the
  // game ended first.
  bool waitFor(const std::function<bool()>& done) {
    while (seconds() < kBound) {
      if (done()) return true;
      if (!reaped_ && waitpid(pid_, &raw_, WNOHANG) == pid_) {
        reaped_ = true;
        return done();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Waits for the end, killing the game at the bound.
  Ended end() {
    Ended e;
    if (!reaped_ && !waitFor([this] { return reaped_; })) {
      e.hung = true;
      kill(pid_, SIGKILL);
      waitpid(pid_, &raw_, 0);
      reaped_ = true;
    }
    e.seconds = seconds();
    e.exited = !e.hung && WIFEXITED(raw_);
    e.status = WIFEXITED(raw_) ? WEXITSTATUS(raw_) : WIFSIGNALED(raw_) ? WTERMSIG(raw_) : -1;
    e.err = slurp(errFile_);
    return e;
  }

 private:
  fs::path errFile_;
  pid_t pid_ = -1;
  int raw_ = 0;
  bool reaped_ = false;
  std::chrono::steady_clock::time_point start_;
};

std::string describe(const Ended& e) {
  return (e.hung ? "hung; " : e.exited ? "exit " : "signal ") + std::to_string(e.status) + " after " +
         std::to_string(e.seconds) + " s; stderr: " + e.err;
}

class HostileStart : public ::testing::Test {
 protected:
  Ended run(const Launch& l) {
    Game g(l, work / "stderr.txt");
    return g.end();
  }
  TempFolder work;
};

}  // namespace

// ---------------------------------------------------------------- the command line

TEST_F(HostileStart, ADocumentsFolderThatCannotBeMadeOrUsedIsABadArgument) {
  plant(work / "a-file", "kept");
  fs::create_directory(work / "locked");
  fs::permissions(work.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(work / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
  struct Case {
    const char* what;
    std::string dir;
    bool ordinaryUser;
  };
  const Case cases[] = {
      {"a regular file", (work / "a-file").string(), false},
      {"the null device", "/dev/null", false},
      {"a folder under a file", (work / "a-file" / "documents").string(), false},
      {"a folder in a read-only one", (work / "locked" / "documents").string(), true},
      {"a read-only folder", (work / "locked").string(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ended e = run({{"--headless", "--seconds", "1", "--documents", c.dir}, {}, {}, c.ordinaryUser});
    EXPECT_TRUE(e.exited && e.status == 2) << describe(e);
    EXPECT_NE(e.err.find("--documents"), std::string::npos) << e.err;
    EXPECT_NE(e.err.find(c.dir), std::string::npos) << e.err;
  }
  EXPECT_EQ(slurp(work / "a-file"), "kept");
  EXPECT_TRUE(fs::is_empty(work / "locked"));
  // A folder that can be made is, parents and all, and the run saves there.
  fs::path fresh = work / "fresh" / "documents";
  Ended e = run({{"--headless", "--seconds", "1", "--documents", fresh.string()}});
  EXPECT_TRUE(e.exited && e.status == 0) << describe(e);
  EXPECT_TRUE(fs::is_regular_file(fresh / "options.txt"));
}

// ---------------------------------------------------------------- the environment

namespace {

std::string uid() { return std::to_string(geteuid()); }

}  // namespace

TEST_F(HostileStart, WithNoUsableHomeTheDocumentsGoToAPrivateFolderAndAPlantedOneIsRefused) {
  fs::path tmp = work / "tmp";
  fs::path home = work / "home";
  fs::path victim = work / "victim";
  fs::path priv = tmp / ("vendaro-documents-" + uid());
  const std::vector<Env> noHome = {{"HOME", {}}, {"XDG_DATA_HOME", {}}, {"TMPDIR", tmp.string()}};
  auto with = [&](std::vector<Env> more) {
    std::vector<Env> env = noHome;
    env.insert(env.end(), more.begin(), more.end());
    return env;
  };
  struct Case {
    const char* what;
    std::vector<Env> env;
    std::function<void()> plantIt;
    int status;
    fs::path documents;  // where options.txt must be saved (when the run is not refused)
  };
  auto folderOfMode = [&](fs::perms p) {
    return [&, p] {
      fs::create_directory(priv);
      fs::permissions(priv, p);
    };
  };
  const Case cases[] = {
      {"no home: a fresh private folder", noHome, {}, 0, priv},
      {"no home: our private folder from an earlier run", noHome, folderOfMode(fs::perms::owner_all), 0, priv},
      {"no home: a link planted under the private folder's name", noHome,
       [&] { fs::create_symlink(victim, priv); }, 1, {}},
      {"no home: a folder open to everyone planted there", noHome, folderOfMode(fs::perms::all), 1, {}},
      {"no home: another user's folder planted there", noHome,
       [&] {
         folderOfMode(fs::perms::owner_all)();
         ASSERT_EQ(::lchown(priv.c_str(), 65534, 65534), 0);
       },
       1, {}},
      {"no home: a file planted there", noHome, [&] { plant(priv, "x"); }, 1, {}},
      {"a relative data folder, no home", with({{"XDG_DATA_HOME", "relative"}}), {}, 0, priv},
      {"an empty data folder, and a home", with({{"XDG_DATA_HOME", ""}, {"HOME", home.string()}}), {}, 0,
       home / ".local/share/vendaro/vendaro"},
      {"a data folder that is a file", with({{"XDG_DATA_HOME", (work / "a-file").string()}}), {}, 0, priv},
      {"a home that is a file", with({{"HOME", (work / "a-file").string()}}), {}, 0, priv},
      {"a data folder of its own", with({{"XDG_DATA_HOME", (work / "data").string()}}), {}, 0,
       work / "data/vendaro/vendaro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& p : {tmp, home, victim, work / "data", work / "cwd", work / "a-file"}) fs::remove_all(p);
    fs::create_directories(tmp);
    fs::create_directories(victim);
    fs::create_directories(work / "cwd");
    plant(work / "a-file", "kept");
    if (c.plantIt) c.plantIt();
    Ended e = run({{"--headless", "--seconds", "1"}, c.env, work / "cwd"});
    EXPECT_TRUE(e.exited && e.status == c.status) << describe(e);
    EXPECT_TRUE(fs::is_empty(victim)) << "nothing went through the link";
    EXPECT_TRUE(fs::is_empty(work / "cwd")) << "nothing was made in the working folder";
    EXPECT_EQ(slurp(work / "a-file"), "kept");
    if (c.status != 0) {
      EXPECT_NE(e.err.find(priv.string()), std::string::npos) << e.err;
      EXPECT_NE(e.err.find("--documents"), std::string::npos) << e.err;
      continue;
    }
    EXPECT_TRUE(fs::is_regular_file(c.documents / "options.txt")) << describe(e);
    if (c.documents == priv) {
      EXPECT_EQ(fs::symlink_status(priv).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    // The temporary folder holds nothing else of the run.
    EXPECT_EQ(namesIn(tmp), c.documents == priv ? std::set<std::string>{priv.filename().string()}
                                                : std::set<std::string>{});
  }
}

// ---------------------------------------------------------------- record files

namespace {

std::string nestedArrays(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// A record just under the 4 MiB cap holding empty arrays under the key "x" after the text before it: some
// 1.4 million values, each costing tens of bytes once decoded.
std::string tinyValues(const std::string& before) {
  std::string text = before + R"("x":[[])";
  while (text.size() + 5 < engine::kMaxJsonBytes) text += ",[]";
  return text + "]}";
}

}  // namespace

TEST_F(HostileStart, HostileRecordFilesLeaveTheGameStartingAndTheChildsProgressKept) {
  fs::path docs = work / "docs";
  fs::path victim = work / "victim.txt";
  std::string progress = R"({"level":5,"loginGG":false,"highScore":12,"achivement":{"achi1":7,"achi4":2}})";
  std::string manyKeys = progress.substr(0, progress.size() - 1);
  for (int i = 0; i < 100000; ++i) manyKeys += ",\"extra" + std::to_string(i) + "\":" + std::to_string(i);
  manyKeys += "}";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::function<void()> plantIt;
    bool progressKept;  // data.txt keeps the child's progress
    bool tinyValuesRefused = false;  // no saved record holds the planted values
  };
  const Case cases[] = {
      {"a progress record of 100,000 nested arrays", {}, [&] { plant(docs / "data.txt", nestedArrays(100000)); },
       false},
      {"a progress record holding a value nested 100,000 deep", {},
       [&] { plant(docs / "data.txt", R"({"level":5,"x":)" + nestedArrays(100000) + "}"); }, false},
      {"a settings record holding a value nested 100,000 deep",
       {},
       [&] {
         plant(docs / "data.txt", progress);
         plant(docs / "options.txt", R"({"isAudioMusic":false,"x":)" + nestedArrays(100000) + "}");
       },
       true},
      {"a progress record with 100,000 keys of someone else's", {}, [&] { plant(docs / "data.txt", manyKeys); },
       true},
      {"a catalogue list of 100,000 nested arrays, the catalogue opened",
       {"--scene", "module.mMoreApps.mMoreApps"},
       [&] {
         plant(docs / "data.txt", progress);
         plant(docs / "moreapps.txt", R"({"apps":)" + nestedArrays(100000) + "}");
       },
       true},
      {"a progress record of 4 MiB of empty arrays", {}, [&] { plant(docs / "data.txt", tinyValues(R"({"level":5,)")); },
       false, true},
      {"a settings record of 4 MiB of empty arrays",
       {},
       [&] {
         plant(docs / "data.txt", progress);
         plant(docs / "options.txt", tinyValues(R"({"isAudioMusic":false,)"));
       },
       true, true},
      {"links planted at the records' old temporary names",
       {},
       [&] {
         plant(docs / "data.txt", progress);
         fs::create_symlink(victim, docs / "data.txt.tmp");
         fs::create_symlink(victim, docs / "options.txt.tmp");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(docs);
    fs::create_directories(docs);
    plant(victim, "not the game's");
    c.plantIt();
    std::vector<std::string> args = {"--headless", "--seconds", "6", "--documents", docs.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Ended e = run({args});
    EXPECT_TRUE(e.exited && e.status == 0) << describe(e);
    EXPECT_EQ(slurp(victim), "not the game's");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(docs / "options.txt")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(docs / "data.txt")));
    std::optional<Json> data = engine::parseJson(slurp(docs / "data.txt"));
    ASSERT_TRUE(data && data->is_object()) << "the progress record is whole";
    if (c.progressKept) {
      EXPECT_EQ(data->at("level"), 5);
      EXPECT_EQ(data->at("achivement").at("achi1"), 7);
    }
    if (c.tinyValuesRefused) {
      // Read as a broken record: the saved one holds nothing of it.
      std::optional<Json> options = engine::parseJson(slurp(docs / "options.txt"));
      ASSERT_TRUE(options && options->is_object());
      EXPECT_FALSE(data->contains("x"));
      EXPECT_FALSE(options->contains("x"));
      if (!c.progressKept) {
        EXPECT_NE(data->at("level"), 5);
      }
    }
  }
  // The unknown keys stay too.
  fs::remove_all(docs);
  fs::create_directories(docs);
  plant(docs / "data.txt", manyKeys);
  Ended e = run({{"--headless", "--seconds", "6", "--documents", docs.string()}});
  EXPECT_TRUE(e.exited && e.status == 0) << describe(e);
  std::optional<Json> data = engine::parseJson(slurp(docs / "data.txt"));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->size(), 4u + 100000u);
}

// ---------------------------------------------------------------- signals

namespace {

// Whether the game's main thread is asleep (state S in its stat line: in a headless run, only while it waits
// for the network, since it otherwise runs frames as fast as it can).
bool mainThreadAsleep(pid_t pid) {
  std::string stat = slurp("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
  size_t name = stat.rfind(')');
  return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'S';
}

}  // namespace

TEST_F(HostileStart, SigtermAndSigintEndARunAsAQuitDoesWithTheSavesMade) {
  // A server that sends the other-apps list and never answers the request for its picture (the client gives
  // up after 30 s).
  const std::string picture = "/serverapis/moreapps/a.png";
  LoopbackServer stalling({{"/serverapis/moreapps/update.php?version=1", {.body = R"({"apps":[{"image":"a.png"}]})"}},
                           {picture, {.silent = true}}});
  auto pictureAsked = [&] {
    int n = 0;
    for (const LoopbackServer::Seen& seen : stalling.seen()) n += seen.path == picture;
    return n;
  };
  struct Case {
    const char* what;
    int signal;
    bool headless;
    bool requestInFlight;  // signalled while the developer splash waits on the stalling server
  };
  const Case cases[] = {
      {"SIGTERM, headless", SIGTERM, true, false},
      {"SIGINT, headless", SIGINT, true, false},
      {"SIGTERM, in a window", SIGTERM, false, false},
      {"SIGINT, in a window", SIGINT, false, false},
      {"SIGINT, headless, a request in flight", SIGINT, true, true},
      {"SIGTERM, headless, a request in flight", SIGTERM, true, true},
      {"SIGTERM, in a window, a request in flight", SIGTERM, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path docs = work / "docs";
    fs::remove_all(docs);
    // Headless with no end given, a run goes on until it is stopped.
    std::vector<std::string> args = {"--documents", docs.string()};
    if (c.headless) args.push_back("--headless");
    int asked = pictureAsked();
    if (c.requestInFlight) args.insert(args.end(), {"--scene", "scene.publisherTest", "--server", stalling.address()});
    Game g({args}, work / "stderr.txt");
    // Under way once the splash has saved the first settings (their play time still 0), and the picture asked.
    ASSERT_TRUE(g.waitFor([&] {
      return fs::exists(docs / "options.txt") && (!c.requestInFlight || pictureAsked() > asked);
    })) << describe(g.end());
    // Headless, then waiting for the answer: asleep at each look for a third of a second.
    int asleep = 0;
    if (c.requestInFlight && c.headless) {
      ASSERT_TRUE(g.waitFor([&] { return (asleep = mainThreadAsleep(g.pid()) ? asleep + 1 : 0) >= 30; }))
          << describe(g.end());
    }
    double signalled = g.seconds();
    ASSERT_EQ(kill(g.pid(), c.signal), 0);
    Ended e = g.end();
    EXPECT_TRUE(e.exited && e.status == 0) << describe(e);
    // A stop waits for no server: well within the client's own 30 s.
    EXPECT_LT(e.seconds - signalled, 10) << describe(e);
    std::optional<Json> options = engine::parseJson(slurp(docs / "options.txt"));
    ASSERT_TRUE(options && options->is_object());
    EXPECT_GT(options->value("onlineTime", 0.0), 0) << "the exit saved the play time";
    for (const std::string& name : namesIn(docs)) EXPECT_NE(name.front(), '.') << "a part file left: " << name;
  }
}
