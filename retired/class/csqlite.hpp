// csqlite: a thin wrapper over an SQLite database file, with a small score store, and the initialiser that
// lays down "data.db" with seven tables and seed rows from the older player file "player.txt". Nothing in
// the game opens it: the settings and progress live in "options.txt" and "data.txt".
//
// Index: the seven tables · Value · ScoreRecord · Database (createTable, insertRow, getData, close, the score
// store, the initialiser's helpers) · open · initialise.
//
// Safety: every value goes to SQLite as a bound parameter, never into the statement's text. Table and column
// names are the module's own: createTable and insertRow accept only the seven tables below, and getData
// runs one statement that only reads, and only the module's tables and columns (anything else is refused
// before it runs, with the reason in lastError()). Every statement that changes the database says whether
// it did.
#pragma once

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/json.hpp"

namespace csqlite {

// A table of "data.db": its name and its column definitions, as the initialiser creates it.
struct TableDefinition {
  std::string name;
  std::string columns;               // "id INTEGER PRIMARY KEY,fb TEXT,gg TEXT,name TEXT"
  std::vector<std::string> columnNames;  // "id", "fb", "gg", "name"
};
// "tb_user", "tb_score", "tb_challenge", "tb_achivement", "tb_object", "tb_options", "tb_version", in the
// order the initialiser creates them.
const std::vector<TableDefinition>& tables();
// The module's definition of a table, or nullptr for a name that is not one of them.
const TableDefinition* findTable(const std::string& name);

// A value to store: null (NULL), text, a number or a boolean. Records and lists are refused.
using Value = engine::Json;

// The score store as get() reads it: one entry per level, keyed by the level, and the highest level read
// (0 when there is none).
struct LevelScore {
  int64_t level = 0;
  engine::Json score;
};
struct ScoreRecord {
  std::map<int64_t, LevelScore> levels;
  int64_t currentLevel = 0;
};

class Database {
 public:
  explicit Database(sqlite3* connection) : db_(connection) {}
  ~Database() { close(); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Creates one of the module's tables unless it exists. columns must be that table's own definition
  // (spaces aside); any other name or definition is refused. True when the table is there.
  bool createTable(const std::string& name, const std::string& columns);
  // Inserts one row into one of the module's tables, values in column order, each bound as a parameter:
  // null as NULL, text as itself, a number as its text ("3", "2.5"), a boolean as the text "true" or
  // "false". True when the row was added.
  bool insertRow(const std::string& name, const std::vector<Value>& values);
  // Runs one query that reads the module's tables, with the values bound to its "?" parameters in order,
  // and returns its rows in the order SQLite yields them, each a record from column name to value. Nothing
  // when the query was refused or failed.
  std::optional<std::vector<engine::Json>> getData(const std::string& query, const std::vector<Value>& params = {});
  // Closes the connection; later calls fail. Idempotent.
  void close();

  // The score store, in "tb_score": sets the score of every row of the level, or adds the row (a new id,
  // level, value) when the level has none. True when stored.
  bool insert(int64_t level, const Value& value);
  // Every row of "tb_score" as a ScoreRecord (empty, currentLevel 0, on failure).
  ScoreRecord get();
  // Deletes every row of "tb_score". True when done.
  bool clearScore();

  // What the initialiser uses: the version stored last in "tb_version"; a row of "tb_user"; a row of
  // "tb_score" for a level; a row of "tb_version".
  std::optional<double> getVersion();
  bool insertUser(const Value& id, const Value& fb, const Value& gg, const Value& name);
  bool insertScore(int64_t level, const Value& score);
  bool insertVersion(const Value& version, const Value& date);

  bool isOpen() const { return db_ != nullptr; }
  sqlite3* connection() const { return db_; }
  // Why the last call that failed or was refused did so; empty after a call that worked.
  const std::string& lastError() const { return error_; }

 private:
  bool fail(std::string why);
  bool run(const std::string& sql, const std::vector<Value>& params, bool valuesAsText);

  sqlite3* db_;
  std::string error_;
};

// What open gives: the database object and the connection itself; on failure no object, and the reason.
struct Opened {
  std::shared_ptr<Database> db;
  sqlite3* connection = nullptr;
  std::string error;
};
// Opens the database file fileName in baseDir (the documents folder by default), creating it when missing.
// fileName follows the folder's name rule (a plain name outside the resources).
Opened open(const std::string& fileName, engine::files::Base baseDir = engine::files::Base::documents);

// The initialiser of "data.db" in the documents folder, which nothing in the game calls. When the database
// holds tables, it reads the stored version (and does nothing with it). Otherwise (no file, an empty one, or
// one whose seed was cut short) it creates the seven tables and seeds them in one transaction: one user
// (id 1, fb the older player file's "playerID" when that reads as a number above 0, else "0", gg "0", name
// "Me"), one score row per entry of its "levelData" (level 1 upwards), and the version row (1, "20140310");
// without "player.txt", the user (1, "0", "0", "Me") and the version row. True when it worked; error (when
// given) gets the reason.
bool initialise(std::string* error = nullptr);

}  // namespace csqlite
