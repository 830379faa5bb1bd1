// The write observer of the documents folder: it sees every write with its text and result, and goes with
// the runtime it was set in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/runtime.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// The observer is handed string views, so the name and text are copied into strings here and can
// be checked after the write has returned.
struct Seen {
  std::string name, text;
  engine::files::Base base;
  bool ok;
};

TEST(WriteObserver, SeesEveryWriteWithItsTextAndResult) {
  TempFolder dir;
  // Declared outside the inner block because both observers capture it by reference and it is
  // still read after the first runtime is gone.
  std::vector<Seen> seen;
  {
    engine::Runtime rt;
    engine::files::setFolder(engine::files::Base::documents, dir.path());
    engine::files::setWriteObserver([&](std::string_view n, engine::files::Base b, std::string_view t, bool ok) {
      seen.push_back({std::string(n), std::string(t), b, ok});
    });
    EXPECT_TRUE(engine::files::write("a.txt", "{}"));
    // A refused write is reported too, with ok false: here a path that climbs out of the folder,
    // next a write to the resources base. One success and two refusals make the three records.
    EXPECT_FALSE(engine::files::write("../escape.txt", "x"));
    EXPECT_FALSE(engine::files::write("r.txt", "y", engine::files::Base::resources));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].name, "a.txt");
    EXPECT_EQ(seen[0].text, "{}");
    EXPECT_TRUE(seen[0].ok);
    EXPECT_EQ(seen[0].base, engine::files::Base::documents);
    EXPECT_FALSE(seen[1].ok);
    EXPECT_FALSE(seen[2].ok);
    EXPECT_EQ(seen[2].base, engine::files::Base::resources);
    // An empty function removes the observer: the next write still succeeds, but the count stays
    // at 3.
    engine::files::setWriteObserver({});
    EXPECT_TRUE(engine::files::write("b.txt", "1"));
    EXPECT_EQ(seen.size(), 3u);
    // Still set when the block ends. If it outlived its runtime, writing c.txt below would add a
    // fourth record.
    engine::files::setWriteObserver([&](std::string_view n, engine::files::Base, std::string_view, bool) {
      seen.push_back({std::string(n), "", engine::files::Base::documents, true});
    });
  }
  // The runtime that set it has gone, and so has the observer.
  engine::Runtime next;
  engine::files::setFolder(engine::files::Base::documents, dir.path());
  EXPECT_TRUE(engine::files::write("c.txt", "2"));
  EXPECT_EQ(seen.size(), 3u);
}

TEST(WriteObserver, MayRemoveItselfWhileItRuns) {
  TempFolder dir;
  engine::Runtime rt;
  engine::files::setFolder(engine::files::Base::documents, dir.path());
  int calls = 0;
  // The callback replaces the observer while it is itself being called, so the first write counts
  // 1 and the second finds no observer to call.
  engine::files::setWriteObserver([&](std::string_view, engine::files::Base, std::string_view, bool) {
    ++calls;
    engine::files::setWriteObserver({});
  });
  EXPECT_TRUE(engine::files::write("a.txt", "1"));
  EXPECT_TRUE(engine::files::write("a.txt", "2"));
  EXPECT_EQ(calls, 1);
}

}  // namespace
