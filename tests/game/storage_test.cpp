// The storage modules no screen opens: the SQLite wrapper with its score store and the initialiser of
// "data.db", and the dataTable plug-in's JSON tables with their folder permissions.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "class/init.hpp"
#include "retired/class/csqlite.hpp"
#include "retired/plugin/dataTable.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using engine::Json;
using engine::files::Base;

namespace {

// Shares two helpers among the database tests: one lays down an empty database, the other runs a
// query that has to succeed. Both return a value, so they use EXPECT checks; googletest's ASSERT
// macros work only in functions that return void.
class Storage : public GameTest {
 protected:
  // A fresh database in the documents folder with the seven tables.
  std::shared_ptr<csqlite::Database> fresh(const std::string& name = "test.db") {
    auto opened = csqlite::open(name);
    EXPECT_TRUE(opened.db) << opened.error;
    // A null result is why the tests follow fresh with ASSERT_TRUE(db) before they use the
    // pointer.
    if (!opened.db) return nullptr;
    EXPECT_EQ(opened.connection, opened.db->connection());
    for (const auto& t : csqlite::tables()) EXPECT_TRUE(opened.db->createTable(t.name, t.columns)) << t.name;
    return opened.db;
  }
  std::vector<Json> rows(csqlite::Database& db, const std::string& query) {
    auto r = db.getData(query);
    EXPECT_TRUE(r) << query << ": " << db.lastError();
    // A failed query is reported above and then gives an empty list, so the caller's comparison
    // can go on without reading an empty optional.
    return r ? *r : std::vector<Json>{};
  }
};

TEST_F(Storage, AFreshDatabaseIsCreatedFilledAndQueriedWithValuesStoredAsText) {
  auto db = fresh();
  ASSERT_TRUE(db);
  EXPECT_TRUE(fs::exists(documents / "test.db"));
  // A number and a boolean go in as their text, an absent value as NULL.
  ASSERT_TRUE(db->insertRow("tb_user", {1, nullptr, 2.5, true})) << db->lastError();
  ASSERT_TRUE(db->insertRow("tb_user", {2, "fb2", "gg2", false}));
  // typeof(fb) tells a real NULL from a text that merely reads like one, which the value alone
  // might hide.
  auto got = rows(*db, "SELECT id, fb, typeof(fb) AS fbType, gg, name FROM tb_user ORDER BY id");
  ASSERT_EQ(got.size(), 2u);
  // The id is an INTEGER PRIMARY KEY, so SQLite turns it back into the number 1. The columns gg
  // and name are TEXT and keep "2.5" and "true" as they were written.
  EXPECT_EQ(got[0], (Json{{"id", 1}, {"fb", nullptr}, {"fbType", "null"}, {"gg", "2.5"}, {"name", "true"}}));
  EXPECT_EQ(got[1]["name"], "false");
  // Parameters of a query are bound too.
  auto one = db->getData("SELECT name FROM tb_user WHERE gg = ?", {"gg2"});
  ASSERT_TRUE(one);
  EXPECT_EQ(*one, (std::vector<Json>{Json{{"name", "false"}}}));
  // A second createTable of a table that exists changes nothing.
  EXPECT_TRUE(db->createTable("tb_user", "id INTEGER PRIMARY KEY, fb TEXT, gg TEXT, name TEXT"));
  // Both rows are still there, so the repeated createTable neither failed nor emptied the table.
  EXPECT_EQ(rows(*db, "SELECT id FROM tb_user").size(), 2u);
  // A statement that fails says so.
  EXPECT_FALSE(db->insertRow("tb_user", {1, "again", "0", "Me"})) << "a second row with id 1";
  EXPECT_NE(db->lastError().find("UNIQUE"), std::string::npos) << db->lastError();
  db->close();
  // After close the object stays usable in the sense that calls return failure and give "closed"
  // as the reason.
  EXPECT_FALSE(db->insertRow("tb_user", {3, "0", "0", "Me"}));
  EXPECT_NE(db->lastError().find("closed"), std::string::npos) << db->lastError();
  EXPECT_FALSE(db->getData("SELECT id FROM tb_user"));
}

TEST_F(Storage, TheGateLetsEveryReadOfTheModulesOwnTablesThrough) {
  auto db = fresh();
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->insertRow("tb_user", {1, "0", "0", "Me"}));
  ASSERT_TRUE(db->insert(1, 30));
  ASSERT_TRUE(db->insertVersion(1, "20140310"));
  // One query that must pass the gate, the values bound to its placeholders and the exact rows
  // expected back.
  struct Case {
    const char* query;
    std::vector<csqlite::Value> params;
    std::vector<Json> rows;
  };
  // The rows follow from the three inserts above. The join, for example, matches user id 1 with
  // level 1 and gives "Me" with 30, and the row id of tb_version is 1 because that table holds a
  // single row.
  const Case cases[] = {
      // Reading no column of a table, as count(*) does.
      {"SELECT count(*) AS n FROM tb_score", {}, {Json{{"n", 1}}}},
      // The row id of a table without its own key, in any case, and closing semicolons and spaces.
      {"SELECT ROWID AS r, version FROM tb_version ;  \n", {}, {Json{{"r", 1}, {"version", "1"}}}},
      {"SELECT rowid AS r FROM tb_version; ;", {}, {Json{{"r", 1}}}},
      // Functions, parameters, and two tables joined.
      {"SELECT upper(name) AS u FROM tb_user WHERE id = ?", {1}, {Json{{"u", "ME"}}}},
      {"SELECT u.name, s.score FROM tb_user u JOIN tb_score s ON s.level = u.id", {},
       {Json{{"name", "Me"}, {"score", 30}}}},
      {"SELECT level FROM tb_score WHERE level IN (SELECT id FROM tb_user)", {}, {Json{{"level", 1}}}},
  };
  for (const Case& c : cases) {
    auto got = db->getData(c.query, c.params);
    ASSERT_TRUE(got) << c.query << ": " << db->lastError();
    EXPECT_EQ(*got, c.rows) << c.query;
    // A query that succeeds must leave the error text empty, so that a caller does not read the
    // reason of an earlier failure.
    EXPECT_EQ(db->lastError(), "") << c.query;
  }
  // The gate is the query's own: the statements of the store still change the database after it.
  EXPECT_TRUE(db->createTable("tb_user", csqlite::tables()[0].columns));
  // A write straight after the gated reads would be refused if the gate stayed on the connection.
  // Level 2 joins level 1, which makes the two levels counted next.
  EXPECT_TRUE(db->insert(2, 50));
  EXPECT_EQ(db->get().levels.size(), 2u);
}

TEST_F(Storage, ATableMadeElsewhereShowsOnlyTheModulesOwnColumns) {
  // A "data.db" another program made, whose user table holds a column the module does not know.
  auto opened = csqlite::open("elsewhere.db");
  ASSERT_TRUE(opened.db);
  // The table is made through the raw connection because createTable accepts only the module's own
  // column list and would refuse the extra column.
  ASSERT_EQ(sqlite3_exec(opened.connection,
                         "CREATE TABLE tb_user (id INTEGER PRIMARY KEY, fb, gg, name, secret);"
                         "INSERT INTO tb_user VALUES (1, '0', '0', 'Me', 'password');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto& db = *opened.db;
  // The unknown column is reached in three ways: by name, through the star, and in a WHERE clause
  // that does not return it. All three are refused, so the gate covers columns that are merely
  // read.
  for (const char* query :
       {"SELECT secret FROM tb_user", "SELECT * FROM tb_user", "SELECT id FROM tb_user WHERE secret = 'x'"}) {
    EXPECT_FALSE(db.getData(query)) << query;
    EXPECT_NE(db.lastError().find("not tb_user.secret"), std::string::npos) << query << ": " << db.lastError();
  }
  // The same table is still readable when the query keeps to columns the module knows.
  EXPECT_EQ(rows(db, "SELECT id, name FROM tb_user"), (std::vector<Json>{Json{{"id", 1}, {"name", "Me"}}}));
}

TEST_F(Storage, QueryParametersKeepTheirKindAndRowsKeepEveryValueExactly) {
  auto db = fresh();
  ASSERT_TRUE(db);
  // The length 3 is needed: built from the literal alone, the string would end at the zero byte
  // and hold just "a".
  const std::string withNul("a\0b", 3);
  // One value followed along two routes. As a query parameter it keeps its SQLite type, while
  // insertRow turns numbers into text first. Booleans become text on both routes and null stays
  // NULL on both.
  struct Case {
    csqlite::Value value;
    const char* kind;    // as a query's parameter
    Json asParameter;    // read back from the query
    Json asRow;          // stored by insertRow into a column of no type, read back
  };
  // 1e20 shows the difference well: as a parameter it comes back as a real number, as a stored
  // value it comes back as the text "1e+20". The long integer has more digits than a double can
  // hold exactly, so a detour through floating point would show.
  const Case cases[] = {
      {3, "integer", 3, "3"},
      {int64_t{123456789012345678}, "integer", int64_t{123456789012345678}, "123456789012345678"},
      {2.5, "real", 2.5, "2.5"},
      {1e20, "real", 1e20, "1e+20"},
      {"text", "text", "text", "text"},
      {withNul, "text", withNul, withNul},
      {true, "text", "true", "true"},
      {false, "text", "false", "false"},
      {nullptr, "null", nullptr, nullptr},
  };
  int64_t key = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    // The value is bound twice, once for typeof and once to be returned, because each question
    // mark is a placeholder of its own.
    auto got = db->getData("SELECT typeof(?) AS kind, ? AS v", {c.value, c.value});
    ASSERT_TRUE(got) << db->lastError();
    EXPECT_EQ(got->at(0), (Json{{"kind", c.kind}, {"v", c.asParameter}}));
    ASSERT_TRUE(db->insertRow("tb_options", {++key, c.value})) << db->lastError();
    // The key is looked up as text because insertRow stored it as text. A query parameter keeps
    // its kind, and in a column without a type SQLite does not treat the integer 1 and the text
    // '1' as equal.
    auto stored = db->getData("SELECT value FROM tb_options WHERE key = ?", {std::to_string(key)});
    // The size is read only when the query succeeded, since the left side of the && is tested
    // first.
    ASSERT_TRUE(stored && stored->size() == 1) << db->lastError();
    EXPECT_EQ(stored->at(0)["value"], c.asRow);
  }
}

TEST_F(Storage, TheScoreStoreKeepsOneScoreALevelAndTheHighestLevel) {
  auto db = fresh();
  ASSERT_TRUE(db);
  // An empty store is a valid state and gives no levels and a current level of 0, not a failure.
  auto empty = db->get();
  EXPECT_TRUE(empty.levels.empty());
  EXPECT_EQ(empty.currentLevel, 0);
  ASSERT_TRUE(db->insert(1, 30));
  ASSERT_TRUE(db->insert(3, 70));
  ASSERT_TRUE(db->insert(1, 40));  // the level's row is updated, not added
  EXPECT_EQ(rows(*db, "SELECT level FROM tb_score").size(), 2u);
  auto record = db->get();
  ASSERT_EQ(record.levels.size(), 2u);
  EXPECT_EQ(record.levels.at(1).level, 1);
  EXPECT_EQ(record.levels.at(1).score, 40);
  EXPECT_EQ(record.levels.at(3).score, 70);
  // Level 1 was the last one saved, yet the current level is 3, the highest in the table.
  EXPECT_EQ(record.currentLevel, 3);
  ASSERT_TRUE(db->clearScore());
  EXPECT_TRUE(db->get().levels.empty());
  EXPECT_EQ(db->get().currentLevel, 0);
}

TEST_F(Storage, TheCurrentLevelIsTheHighestReachedNotTheLastSaved) {
  auto db = fresh();
  ASSERT_TRUE(db);
  // The levels go in as 4, 2, 3, so the last saved (3) and the highest (4) differ and cannot be
  // mistaken for each other.
  ASSERT_TRUE(db->insert(4, 10));
  ASSERT_TRUE(db->insert(2, 20));
  ASSERT_TRUE(db->insert(3, 30));
  EXPECT_EQ(db->get().currentLevel, 4);
  // Rows an older file left without a whole level are passed over, and count for no level.
  ASSERT_TRUE(db->insertRow("tb_score", {10, nullptr, 99}));
  ASSERT_TRUE(db->insertRow("tb_score", {11, "nine", 99}));
  ASSERT_TRUE(db->insertRow("tb_score", {12, 7.5, 99}));
  auto record = db->get();
  // 7.5 is greater than 4, so it would have become the current level if it had not been passed
  // over. The three levels counted next are 2, 3 and 4.
  EXPECT_EQ(record.currentLevel, 4);
  EXPECT_EQ(record.levels.size(), 3u);
  // Every row of a level takes the new score.
  ASSERT_TRUE(db->insertScore(2, 21));
  // insertScore has just added a second row for level 2, where insert would have updated the
  // first. The insert here sets both rows to 25 and leaves level 3 at 30.
  ASSERT_TRUE(db->insert(2, 25));
  EXPECT_EQ(rows(*db, "SELECT score FROM tb_score WHERE level = 2"),
            (std::vector<Json>{Json{{"score", 25}}, Json{{"score", 25}}}));
  EXPECT_EQ(rows(*db, "SELECT score FROM tb_score WHERE level = 3"), (std::vector<Json>{Json{{"score", 30}}}));
}

TEST_F(Storage, HostileValuesAreStoredAndReadBackAsData) {
  auto db = fresh();
  ASSERT_TRUE(db);
  // Each text would change the statement if it were pasted into the SQL: some close a quote, some
  // carry a statement of their own. Bound as values they have to come back letter for letter.
  const std::vector<std::string> hostile = {"Robert'); DROP TABLE tb_user;--", "a\"b'c;d", "1; DROP TABLE tb_score",
                                            "' OR '1'='1", "DROP TABLE tb_version"};
  int64_t id = 1;
  for (const auto& h : hostile) ASSERT_TRUE(db->insertRow("tb_user", {id++, h, h, h})) << h;
  ASSERT_TRUE(db->insert(2, hostile[0]));
  auto got = rows(*db, "SELECT fb, name FROM tb_user ORDER BY id");
  ASSERT_EQ(got.size(), hostile.size());
  for (size_t i = 0; i < hostile.size(); ++i) EXPECT_EQ(got[i]["name"], hostile[i]);
  // The score column gives back numbers for numeric scores elsewhere in these tests, but text that
  // is no number is kept as text.
  EXPECT_EQ(db->get().levels.at(2).score, hostile[0]);
  // A hostile value of a query's parameter is only compared.
  auto none = db->getData("SELECT id FROM tb_user WHERE name = ?", {"' OR '1'='1' --"});
  ASSERT_TRUE(none);
  // Pasted into the query, the value would make the condition true for all rows; bound, it is
  // compared with the names and matches none.
  EXPECT_TRUE(none->empty());
  // Every table is still there.
  for (const auto& t : csqlite::tables()) EXPECT_TRUE(db->getData("SELECT count(*) FROM " + t.name)) << t.name;
}

TEST_F(Storage, NamesAndStatementsThatAreNotTheModulesOwnAreRefusedWithTheReason) {
  auto db = fresh();
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->insertRow("tb_user", {1, "0", "0", "Me"}));
  // A call that must return false and a piece of the error text it must leave. Only a piece is
  // compared, so the rest of the message can change freely.
  struct Case {
    std::function<bool()> call;
    std::string reason;
  };
  // The lambdas capture db by reference and run only in the loop below, one after another on the
  // same database. Those that would delete or add rows therefore also count towards the checks
  // after the loop.
  std::vector<Case> cases = {
      {[&] { return db->createTable("tb_user; DROP TABLE tb_score", "x"); }, "not one of the module's tables"},
      {[&] { return db->createTable("tb_new", "id INTEGER"); }, "not one of the module's tables"},
      {[&] { return db->createTable("tb_user", "id INTEGER); DROP TABLE tb_score; --"); }, "its columns are"},
      {[&] { return db->insertRow("sqlite_master", {"table", "x", "x", 0, ""}); }, "not one of the module's tables"},
      {[&] { return db->insertRow("tb_user(id) SELECT 9;--", {1}); }, "not one of the module's tables"},
      {[&] { return bool(db->getData("SELECT * FROM sqlite_master")); }, "module's tables and columns"},
      {[&] { return bool(db->getData("DELETE FROM tb_user")); }, "only queries that read"},
      {[&] { return bool(db->getData("DROP TABLE tb_score")); }, "only queries that read"},
      {[&] { return bool(db->getData("SELECT id FROM tb_user; DROP TABLE tb_user")); }, "one statement"},
      {[&] { return bool(db->getData("SELECT secret FROM tb_user")); }, "no such column"},
      {[&] { return bool(db->insertRow("tb_user", {2, Json::object(), "0", "Me"})); }, "record or a list"},
      {[&] { return db->insertRow("tb_user", {}); }, "at least one value"},
      // Statements that read nothing of the module's, or change the database or the connection.
      {[&] { return bool(db->getData("PRAGMA table_info(tb_user)")); }, "only queries that read"},
      {[&] { return bool(db->getData("PRAGMA user_version = 7")); }, "only queries that read"},
      {[&] { return bool(db->getData("SELECT name FROM pragma_table_info('tb_user')")); }, "only queries that read"},
      {[&] { return bool(db->getData("ATTACH DATABASE '" + (documents / "other.db").string() + "' AS other")); },
       "only queries that read"},
      {[&] { return bool(db->getData("INSERT INTO tb_user VALUES (2, '0', '0', 'You')")); }, "only queries that read"},
      {[&] { return bool(db->getData("UPDATE tb_user SET name = 'You'")); }, "only queries that read"},
      {[&] { return bool(db->getData("CREATE TABLE tb_new (a)")); }, "only queries that read"},
      {[&] { return bool(db->getData("SELECT sql FROM sqlite_schema")); }, "module's tables and columns"},
      {[&] { return bool(db->getData("SELECT name FROM sqlite_temp_master")); }, "module's tables and columns"},
      {[&] { return bool(db->getData("")); }, "no query"},
      {[&] { return bool(db->getData("  ;  ")); }, "no query"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_FALSE(cases[i].call()) << "case " << i;
    // The reason is read straight after its own call, because the next case replaces it. The index
    // names the case, since the entries have no names.
    EXPECT_NE(db->lastError().find(cases[i].reason), std::string::npos) << "case " << i << ": " << db->lastError();
  }
  // One row with the old name shows that the refused DELETE, INSERT, UPDATE and DROP statements
  // had no effect on the users.
  EXPECT_EQ(rows(*db, "SELECT id, name FROM tb_user"), (std::vector<Json>{Json{{"id", 1}, {"name", "Me"}}}));
  EXPECT_TRUE(db->getData("SELECT count(*) FROM tb_score"));
  // The refused pragma changed nothing, and nothing was attached.
  sqlite3_stmt* version = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db->connection(), "PRAGMA user_version", -1, &version, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(version, 0), 0);
  // A prepared statement has to be finalized before its connection can be closed properly.
  sqlite3_finalize(version);
  EXPECT_FALSE(fs::exists(documents / "other.db"));
  // A file name that leaves its folder is refused.
  auto escaped = csqlite::open("../escape.db");
  EXPECT_FALSE(escaped.db);
  // The refusal comes from open itself, so there is no database object to ask and the reason is in
  // the returned record.
  EXPECT_NE(escaped.error.find("refuses"), std::string::npos);
  EXPECT_FALSE(fs::exists(documents.path().parent_path() / "escape.db"));
}

TEST_F(Storage, TheInitialiserSeedsFromThePlayerFileOnceAndKeepsOneSetOfRows) {
  // The scores carry no level number. Their place in the list decides it, counted from 1, so 12,
  // 30 and 7 become levels 1, 2 and 3.
  writeDocument("player.txt", R"({"playerID": "100042", "levelData": [{"score": 12}, {"score": 30}, {"score": 7}]})");
  std::string why;
  ASSERT_TRUE(csqlite::initialise(&why)) << why;
  // The second run finds a version in the database and adds nothing. Without that check the rows
  // compared below would clash or appear twice.
  ASSERT_TRUE(csqlite::initialise(&why)) << why;
  // The returned record is a temporary, but its shared pointer is copied out and keeps the
  // database open.
  auto db = csqlite::open("data.db").db;
  ASSERT_TRUE(db);
  for (const auto& t : csqlite::tables()) EXPECT_TRUE(db->getData("SELECT * FROM " + t.name)) << t.name;
  EXPECT_EQ(rows(*db, "SELECT id, fb, gg, name FROM tb_user"),
            (std::vector<Json>{Json{{"id", 1}, {"fb", "100042"}, {"gg", "0"}, {"name", "Me"}}}));
  EXPECT_EQ(rows(*db, "SELECT level, score FROM tb_score ORDER BY level"),
            (std::vector<Json>{Json{{"level", 1}, {"score", 12}}, Json{{"level", 2}, {"score", 30}},
                               Json{{"level", 3}, {"score", 7}}}));
  EXPECT_EQ(rows(*db, "SELECT version, date FROM tb_version"),
            (std::vector<Json>{Json{{"version", "1"}, {"date", "20140310"}}}));
  // The version is stored as the text "1" and read back as a number.
  EXPECT_EQ(db->getVersion(), 1.0);
  EXPECT_EQ(db->get().currentLevel, 3);
}

TEST_F(Storage, TheInitialisersUserIdIsKeptOnlyWhenItReadsAsANumberAboveNothing) {
  // A player file and the text expected in the fb column of the seeded user.
  struct Case {
    const char* player;  // "player.txt", or nullptr for none
    Json fb;
  };
  // A missing file, a missing id, zero, a word and a negative number all fall back to "0". The ids
  // 1 and 987654 are kept, whether a test writes them as numbers or, as in the test above, as
  // text.
  const Case cases[] = {{nullptr, "0"},
                        {R"({"playerID": "0"})", "0"},
                        {R"({"playerID": "abc"})", "0"},
                        {R"({"playerID": -5})", "0"},
                        {R"({"playerID": 1})", "1"},  // the id 1 is an id too
                        {R"({"playerID": 987654})", "987654"},
                        {R"({"levelData": [{"score": 5}]})", "0"}};
  for (const auto& c : cases) {
    // The old database has to go as well as the player file, because one that already holds a
    // version is not seeded again.
    fs::remove(documents / "data.db");
    fs::remove(documents / "player.txt");
    if (c.player) writeDocument("player.txt", c.player);
    ASSERT_TRUE(csqlite::initialise());
    auto db = csqlite::open("data.db").db;
    auto user = rows(*db, "SELECT fb FROM tb_user");
    // A fatal check, because the next line reads the first row.
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0]["fb"], c.fb) << (c.player ? c.player : "no player file");
    EXPECT_EQ(rows(*db, "SELECT version FROM tb_version").size(), 1u);
  }
}

TEST_F(Storage, ACorruptDatabaseFileIsReportedNotCrashedOn) {
  // SQLite expects its own header at the start of the file, so 4096 letters are refused as a
  // database.
  writeDocument("data.db", std::string(4096, 'x'));
  std::string why;
  EXPECT_FALSE(csqlite::initialise(&why));
  EXPECT_NE(why.find("not a database"), std::string::npos) << why;
  EXPECT_EQ(fs::file_size(documents / "data.db"), 4096u) << "the file is left as it was";
  auto opened = csqlite::open("data.db");
  // Opening succeeds even here, because SQLite does not read the file until the first statement.
  // The damage therefore shows in the calls that follow, not in open.
  ASSERT_TRUE(opened.db);
  auto& db = *opened.db;
  EXPECT_FALSE(db.createTable("tb_user", csqlite::tables()[0].columns));
  EXPECT_NE(db.lastError().find("not a database"), std::string::npos);
  EXPECT_FALSE(db.insert(1, 5));
  EXPECT_FALSE(db.getData("SELECT id FROM tb_user"));
  // get has no failure value of its own and falls back to the empty record, while getVersion
  // returns nothing at all.
  EXPECT_EQ(db.get().currentLevel, 0);
  EXPECT_FALSE(db.getVersion());
}

TEST_F(Storage, ASeedThatFailsLeavesNoTableAndTheNextRunSeedsTheDatabase) {
  // The second level's score is a record, which cannot be stored: the seed stops there.
  writeDocument("player.txt", R"({"playerID": 5, "levelData": [{"score": 12}, {"score": {"stars": 3}}]})");
  std::string why;
  // The user and the first score can be stored, so the failure comes part way through the seed and
  // there is something to undo.
  EXPECT_FALSE(csqlite::initialise(&why));
  EXPECT_NE(why.find("record or a list"), std::string::npos) << why;
  {
    // The inner block lets go of this connection before initialise works on the same file again.
    auto db = csqlite::open("data.db").db;
    ASSERT_TRUE(db);
    for (const auto& t : csqlite::tables()) {
      // The queries must fail because the tables are missing, not because they are empty: the
      // seed's tables and rows are undone together. A half-laid database without a version would
      // be refused on the next run.
      EXPECT_FALSE(db->getData("SELECT count(*) FROM " + t.name)) << t.name << " was left behind";
      EXPECT_NE(db->lastError().find("no such table"), std::string::npos) << db->lastError();
    }
  }
  // With the player file mended, the file left empty is seeded like a new one.
  writeDocument("player.txt", R"({"playerID": 5, "levelData": [{"score": 12}, {"score": 30}]})");
  ASSERT_TRUE(csqlite::initialise(&why)) << why;
  auto db = csqlite::open("data.db").db;
  EXPECT_EQ(rows(*db, "SELECT id, fb FROM tb_user"), (std::vector<Json>{Json{{"id", 1}, {"fb", "5"}}}));
  EXPECT_EQ(db->get().levels.size(), 2u);
  EXPECT_EQ(db->getVersion(), 1.0);
  // An empty file (a database cut short before its first table) is seeded too.
  db->close();
  fs::remove(documents / "data.db");
  writeDocument("data.db", "");
  // SQLite reads a file of zero bytes as a database without tables, so the seed can go ahead as
  // for a new one.
  ASSERT_TRUE(csqlite::initialise(&why)) << why;
  EXPECT_EQ(csqlite::open("data.db").db->getVersion(), 1.0);
}

TEST_F(Storage, ALaidDownDatabaseWithoutAVersionIsReportedAndLeftAsItIs) {
  // fresh creates the seven tables and no rows, which gives exactly the state in question: tables
  // present, version missing.
  auto db = fresh("data.db");
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->insertUser(1, "0", "0", "Me"));
  std::string why;
  EXPECT_FALSE(csqlite::initialise(&why));
  EXPECT_NE(why.find("no version"), std::string::npos) << why;
  EXPECT_EQ(rows(*db, "SELECT id FROM tb_user").size(), 1u);
  // A seed would have added a version row, so an empty table shows that initialise stopped before
  // writing.
  EXPECT_EQ(rows(*db, "SELECT version FROM tb_version").size(), 0u) << "no seed over a laid-down database";
  // Any version is read and kept.
  ASSERT_TRUE(db->insertVersion(2, "20150101"));
  // With a version present initialise succeeds and leaves the data alone: the version stays 2
  // instead of the seed's 1, and there is still one user.
  EXPECT_TRUE(csqlite::initialise(&why)) << why;
  EXPECT_EQ(db->getVersion(), 2.0);
  EXPECT_EQ(rows(*db, "SELECT id FROM tb_user").size(), 1u);
}

// In a child process as an ordinary user (the superuser writes anywhere): exits 0 when every change was
// refused with a read-only report and the reads still worked.
[[noreturn]] void writeReadOnlyAsOrdinaryUser() {
  // The group is changed before the user, because the process may no longer change its group once
  // it has given up the superuser. Exit codes 2 and 3 mark a failed set-up, 1 a wrong result.
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
  auto db = csqlite::open("data.db").db;
  if (!db) std::_Exit(3);
  // The error text is read straight after the first refused change, before clearScore and insert
  // can replace it. The && keeps that order and stops at the first change that got through.
  bool refused = !db->insertRow("tb_user", {2, "0", "0", "You"}) &&
                 db->lastError().find("readonly") != std::string::npos && !db->clearScore() && !db->insert(1, 99);
  auto kept = db->get();
  // _Exit ends the child without running destructors or exit handlers, so it does not clean up
  // folders that the parent test still uses. The score is looked up only when the level matched,
  // since at throws for a missing key.
  std::_Exit(refused && kept.currentLevel == 1 && kept.levels.at(1).score == 10 ? 0 : 1);
}

TEST_F(Storage, AReadOnlyDatabaseFileReportsEveryChangeAsRefused) {
  writeDocument("player.txt", R"({"levelData": [{"score": 10}]})");
  ASSERT_TRUE(csqlite::initialise());
  // Other users may list and enter the folder but not write in it, so the child cannot create
  // SQLite's journal file beside the database either.
  fs::permissions(documents.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(documents / "data.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The child process gives up its rights for good, which must not happen to the test process
  // itself. The empty pattern accepts any error output.
  EXPECT_EXIT(writeReadOnlyAsOrdinaryUser(), ::testing::ExitedWithCode(0), "");
}

// ---- the dataTable plug-in

TEST_F(Storage, TablesAreSavedAtomicallyAndLoadedBackInTheAllowedFolders) {
  const auto& d = dataTable::defaults();
  EXPECT_EQ(d.loadDir, Base::documents);
  EXPECT_EQ(d.saveDir, Base::documents);
  // The two sets differ only in the resource folder, which may be read but not written.
  EXPECT_EQ(d.readPermissions, (std::set<Base>{Base::resources, Base::documents, Base::caches, Base::temporary}));
  EXPECT_EQ(d.writePermissions, (std::set<Base>{Base::documents, Base::caches, Base::temporary}));

  Json table = {{"level", 3}, {"names", {"a", "b"}}, {"nested", {{"deep", true}}}};
  ASSERT_TRUE(dataTable::saveTable(table, "scores.json"));
  EXPECT_EQ(dataTable::loadTable("scores.json"), table);
  EXPECT_EQ(readDocument("scores.json"), table);
  // Saving goes through a temporary file, and none may be left once the save has succeeded.
  EXPECT_TRUE(temporariesIn(documents.path()).empty());
  // The second save replaces an existing file and passes the default folder explicitly. A list
  // counts as a table too.
  ASSERT_TRUE(dataTable::saveTable(Json::array({1, 2}), "scores.json", Base::documents));
  EXPECT_EQ(dataTable::loadTable("scores.json", Base::documents), Json::array({1, 2}));
  // Resources may be read, with their folders.
  fs::create_directories(resources / "data");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is loaded.
  std::ofstream(resources / "data" / "table.json") << R"({"shipped": 1})";
  EXPECT_EQ(dataTable::loadTable("data/table.json", Base::resources), (Json{{"shipped", 1}}));
  // A missing file or text that is not JSON gives nothing.
  EXPECT_FALSE(dataTable::loadTable("missing.json"));
  writeDocument("broken.json", "{\"cut\": ");
  EXPECT_FALSE(dataTable::loadTable("broken.json"));
}

// In a child process: a save where no file may grow past 64 bytes; exits 0 when it reported failure.
[[noreturn]] void saveWithFileSizeLimit(const Json& table) {
  // Going past the limit raises this signal, which would kill the process by default. Ignored, it
  // lets the write fail with an error that saveTable can report.
  signal(SIGXFSZ, SIG_IGN);
  // The two values are the soft and the hard limit, both in bytes.
  rlimit lim{64, 64};
  setrlimit(RLIMIT_FSIZE, &lim);
  // The result is turned round: a save that claims success exits 1, a reported failure exits 0.
  std::_Exit(dataTable::saveTable(table, "scores.json") ? 1 : 0);
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory entries come in no fixed order, so two listings can be compared only after sorting.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(Storage, ASaveCutShortReportsFailureAndLeavesTheOldTableWholeWithNothingBeside) {
  ASSERT_TRUE(dataTable::saveTable(Json{{"level", 3}}, "scores.json"));
  const auto before = namesIn(documents.path());
  Json big = Json::object();
  // Even the shortest of the 200 entries takes about ten characters, so the text is far longer
  // than the 64 bytes allowed.
  for (int i = 0; i < 200; ++i) big["level" + std::to_string(i)] = i;
  EXPECT_EXIT(saveWithFileSizeLimit(big), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(dataTable::loadTable("scores.json"), (Json{{"level", 3}}));
  // The same names as before mean that no cut-off or temporary file stayed behind in the folder.
  EXPECT_EQ(namesIn(documents.path()), before);
}

TEST_F(Storage, TheCachesAndTemporaryFoldersAreReadAndWrittenByName) {
  TempFolder caches, temporary;
  engine::files::setFolder(Base::caches, caches.path());
  engine::files::setFolder(Base::temporary, temporary.path());
  for (Base base : {Base::caches, Base::temporary}) {
    // The folder's number goes into the table, so the two files differ and a load from the wrong
    // folder would not compare equal.
    Json table = {{"folder", int(base)}};
    EXPECT_TRUE(dataTable::saveTable(table, "table.json", base));
    EXPECT_EQ(dataTable::loadTable("table.json", base), table);
  }
  EXPECT_TRUE(fs::exists(caches / "table.json"));
  EXPECT_TRUE(fs::exists(temporary / "table.json"));
  EXPECT_FALSE(fs::exists(documents / "table.json"));
}

TEST_F(Storage, BadArgumentsFailTheCallBeforeAnyFileIsTouched) {
  // True only when the call throws the plug-in's own error with exactly this message. A call that
  // returns normally gives false, and an exception of another type is not caught and fails the
  // test.
  auto throwsWith = [](const std::function<void()>& call, const std::string& message) {
    try {
      call();
    } catch (const dataTable::Error& e) {
      return std::string(e.what()) == message;
    }
    return false;
  };
  Json table = {{"a", 1}};
  // Names that try to leave their folder, or hold one where only plain names go.
  for (const char* name : {"../escape.json", "sub/table.json", "..", "", "/etc/passwd"}) {
    EXPECT_TRUE(throwsWith([&] { dataTable::loadTable(name); }, "'loadTable' invalid filename")) << name;
    EXPECT_TRUE(throwsWith([&] { dataTable::saveTable(table, name); }, "'saveTable' invalid filename")) << name;
  }
  // Resource names may contain folders, as in "data/table.json", but a step up to the parent is
  // refused there too.
  EXPECT_TRUE(throwsWith([&] { dataTable::loadTable("../x.json", Base::resources); }, "'loadTable' invalid filename"));
  EXPECT_FALSE(fs::exists(documents.path().parent_path() / "escape.json"));
  // The resource folder is not a folder saveTable may write.
  EXPECT_TRUE(throwsWith([&] { dataTable::saveTable(table, "table.json", Base::resources); },
                         "'saveTable' invalid baseDir"));
  // The name is tested before the folder.
  EXPECT_TRUE(throwsWith([&] { dataTable::saveTable(table, "../table.json", Base::resources); },
                         "'saveTable' invalid filename"));
  EXPECT_FALSE(fs::exists(resources / "table.json"));
  // The table is tested first.
  EXPECT_TRUE(throwsWith([&] { dataTable::saveTable(Json(5), "../x", Base::resources); }, "'saveTable' invalid table"));
  // The first argument is judged before the others: in the case above the name and the folder are
  // wrong as well, and still the table is reported.
  EXPECT_TRUE(throwsWith([&] { dataTable::saveTable(Json("text"), "t.json"); }, "'saveTable' invalid table"));
  EXPECT_FALSE(fs::exists(documents / "t.json"));
  // A plain pair rather than a structured binding, which clang 14's lambdas cannot capture.
  for (const auto& c : std::vector<std::pair<Json, std::string>>{
           {Json(5), "number"}, {Json("x"), "string"}, {Json(true), "boolean"}, {Json(), "nil"}})
    EXPECT_TRUE(throwsWith([&] { dataTable::printTable(c.first); },
                           "Bad argument 1 to 'printTable' (table expected, got " + c.second + ")"));
}

TEST_F(Storage, PrintTableListsNestedTablesToAnyDepthOnlyWithDebugOn) {
  Json table = {{"a", {{"b", 1}}}, {"c", {{"d", {{"e", {{"f", {{"g", "deep"}}}}}}}}}};
  // With DEBUG off the call returns without logging, not even the label.
  dataTable::printTable(table, "label");
  EXPECT_TRUE(logLines().empty());
  DEBUG = true;
  dataTable::printTable(table, "label");
  // Without a label no heading line is logged, and the 2 starts the entries at two tabs instead of
  // one.
  dataTable::printTable(Json{{"a", {{"b", 1}}}}, std::nullopt, 2);
  DEBUG = false;
  // A nested table takes its key line and its braces at one depth and its contents one tab deeper,
  // so g, five levels down, has five tabs. The last four lines belong to the second call.
  std::vector<std::string> expected = {"label",         "\t[a] = table", "\t{",  "\t\t[b] = 1",
                                       "\t}",           "\t[c] = table", "\t{",  "\t\t[d] = table",
                                       "\t\t{",         "\t\t\t[e] = table",     "\t\t\t{",
                                       "\t\t\t\t[f] = table",                    "\t\t\t\t{",
                                       "\t\t\t\t\t[g] = deep",                   "\t\t\t\t}",
                                       "\t\t\t}",       "\t\t}",        "\t}",   "\t\t[a] = table",
                                       "\t\t{",         "\t\t\t[b] = 1",         "\t\t}"};
  EXPECT_EQ(logLines(), expected);
}

}  // namespace
