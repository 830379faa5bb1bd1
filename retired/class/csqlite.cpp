/*
 * Wraps one SQLite connection and fills a new database with its first rows. Writes go through
 * Database::run and reads through getData; both prepare a statement, bind the values, step it to
 * the end and record the outcome in error_. The list in tables() is the common source for
 * createTable, insertRow, the read gate and seed. initialise ties these together: it opens the
 * file, counts its tables, then either reads the version or seeds inside a transaction.
 */
#include "retired/class/csqlite.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "class/classFunction/table_files.hpp"
#include "class/init.hpp"

namespace csqlite {
namespace {

// Splits at commas and keeps the first word of each part: "key, value" gives "key" and "value",
// and "id INTEGER PRIMARY KEY" gives "id". Blank parts are skipped. A type with a comma inside its
// brackets would be split too, so definitions must not use one.
std::vector<std::string> columnNamesOf(const std::string& columns) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at <= columns.size()) {
    size_t comma = columns.find(',', at);
    std::string part = columns.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    size_t b = part.find_first_not_of(' ');
    if (b != std::string::npos) names.push_back(part.substr(b, part.find(' ', b) - b));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return names;
}

TableDefinition define(std::string name, std::string columns) {
  // Taken before columns is moved from in the next statement.
  auto names = columnNamesOf(columns);
  return {std::move(name), std::move(columns), std::move(names)};
}

std::string withoutSpaces(const std::string& s) {
  std::string out;
  // The cast matters because isspace is undefined for negative char values, which bytes above 127
  // can be.
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

// A number as its text: whole numbers without a fraction ("3"), others with up to 14 digits ("2.5").
std::string numberText(const engine::Json& v) {
  if (v.is_number_integer()) return v.dump();
  char buf[32];
  // %.14g drops trailing zeros and rounding noise: 3.0 becomes "3", and 0.1 + 0.2 becomes "0.3".
  std::snprintf(buf, sizeof buf, "%.14g", v.get<double>());
  return buf;
}

// Binds value i (from 1). Text mode stores every number as its text; otherwise numbers keep their kind.
bool bind(sqlite3_stmt* stmt, int i, const Value& v, bool asText, std::string& error) {
  int rc;
  if (v.is_null()) {
    rc = sqlite3_bind_null(stmt, i);
  } else if (v.is_boolean()) {
    // The literals live as long as the program, so SQLite may keep the pointer without copying.
    rc = sqlite3_bind_text(stmt, i, v.get<bool>() ? "true" : "false", -1, SQLITE_STATIC);
  } else if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    // The length is passed, so text holding a zero byte is not cut short there.
    rc = sqlite3_bind_text(stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  } else if (v.is_number() && asText) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once; the temporary string is gone when this
    // statement ends.
    rc = sqlite3_bind_text(stmt, i, numberText(v).c_str(), -1, SQLITE_TRANSIENT);
  } else if (v.is_number_integer()) {
    rc = sqlite3_bind_int64(stmt, i, v.get<int64_t>());
  } else if (v.is_number()) {
    rc = sqlite3_bind_double(stmt, i, v.get<double>());
  } else {
    error = "value " + std::to_string(i) + " is a record or a list, which cannot be stored";
    return false;
  }
  if (rc != SQLITE_OK) error = "cannot bind value " + std::to_string(i);
  return rc == SQLITE_OK;
}

// Goes by the kind of the stored value, not the column's declared type, so one column can give
// numbers in some rows and text in others. Blobs take the default branch and come back as strings.
engine::Json columnValue(sqlite3_stmt* stmt, int c) {
  switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(stmt, c);
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, c);
    case SQLITE_NULL:
      return nullptr;
    default: {
      // The text is fetched before the byte count, because converting a value to text can change
      // its length.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
      return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
    }
  }
}

// Finalizes the statement on every return path; finalizing null does nothing. A copy would
// finalize the same statement twice, so keep it as a local.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// getData's gate: a statement may read the module's own tables and columns, call functions, and nothing else.
int readOnlyModuleTables(void* refused, int action, const char* a, const char* b, const char*, const char*) {
  auto* why = static_cast<std::string*>(refused);
  if (action == SQLITE_SELECT || action == SQLITE_FUNCTION) return SQLITE_OK;
  if (action == SQLITE_READ && a && b) {
    const TableDefinition* t = findTable(a);
    std::string column = b;
    std::string lower = column;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // An empty column name is what SQLite reports when a query uses a table without taking a
    // column from it, as a bare count(*) does. The row id is matched in any case; getVersion sorts
    // by it.
    if (t && (column.empty() || lower == "rowid" ||
              std::find(t->columnNames.begin(), t->columnNames.end(), column) != t->columnNames.end()))
      return SQLITE_OK;
    *why = "getData reads only the module's tables and columns, not " + std::string(a) + "." + column;
    return SQLITE_DENY;
  }
  *why = "getData runs only queries that read";
  return SQLITE_DENY;
}

}  // namespace

const std::vector<TableDefinition>& tables() {
  // Built once and never changed, so pointers from findTable stay valid. Changing a definition
  // here does not alter a table that already exists, because createTable uses IF NOT EXISTS.
  static const std::vector<TableDefinition> t = {
      define("tb_user", "id INTEGER PRIMARY KEY,fb TEXT,gg TEXT,name TEXT"),
      define("tb_score", "score_id INTEGER PRIMARY KEY,level INTEGER,score INTEGER"),
      define("tb_challenge", "challenge_id INTEGER PRIMARY KEY,level INTEGER,score INTEGER"),
      define("tb_achivement", "achivement_id INTEGER PRIMARY KEY,name,unlock"),
      define("tb_object", "object_id TEXT PRIMARY KEY,name,number"),
      define("tb_options", "key, value"),
      define("tb_version", "version, date"),
  };
  return t;
}

// The match is exact, so "TB_USER" is not found, although SQLite itself ignores case in table
// names.
const TableDefinition* findTable(const std::string& name) {
  for (const auto& t : tables())
    if (t.name == name) return &t;
  return nullptr;
}

// Returns false so that callers can report and leave in one statement.
bool Database::fail(std::string why) {
  error_ = "csqlite: " + std::move(why);
  print(error_);
  return false;
}

// Prepares, binds and steps one statement to its end.
bool Database::run(const std::string& sql, const std::vector<Value>& params, bool valuesAsText) {
  if (!db_) return fail("the database is closed");
  Statement s;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db_));
  std::string why;
  // SQLite numbers parameters from 1, hence i + 1. The first value that cannot be bound ends the
  // call before anything is executed.
  for (size_t i = 0; i < params.size(); ++i)
    if (!bind(s.stmt, static_cast<int>(i + 1), params[i], valuesAsText, why)) return fail(why);
  int rc;
  // Rows are thrown away, but stepping goes on until SQLite reports done or an error.
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
  error_.clear();
  return true;
}

bool Database::createTable(const std::string& name, const std::string& columns) {
  const TableDefinition* t = findTable(name);
  if (!t) return fail("createTable refuses \"" + name + "\": it is not one of the module's tables");
  if (withoutSpaces(columns) != withoutSpaces(t->columns))
    return fail("createTable refuses the columns \"" + columns + "\" for " + name + ": its columns are \"" +
                t->columns + "\"");
  // The statement is built from the module's own definition, not the caller's text, which has only
  // been compared with it.
  return run("CREATE TABLE IF NOT EXISTS " + t->name + " (" + t->columns + ");", {}, true);
}

bool Database::insertRow(const std::string& name, const std::vector<Value>& values) {
  const TableDefinition* t = findTable(name);
  if (!t) return fail("insertRow refuses \"" + name + "\": it is not one of the module's tables");
  if (values.empty()) return fail("insertRow needs at least one value");
  std::string marks;
  // Three values give "?,?,?". A count that does not match the table's columns makes the prepare
  // in run fail, so no partial row is stored.
  for (size_t i = 0; i < values.size(); ++i) marks += i ? ",?" : "?";
  // Numbers go in as text, and the column decides what is kept: "1" becomes the integer 1 in
  // tb_user's id, but stays text in tb_version, whose columns have no type. That is why getVersion
  // also parses strings.
  return run("INSERT INTO " + t->name + " VALUES (" + marks + ");", values, true);
}

std::optional<std::vector<engine::Json>> Database::getData(const std::string& query, const std::vector<Value>& params) {
  if (!db_) {
    fail("the database is closed");
    return std::nullopt;
  }
  std::string refused;
  // The gate is on only during the prepare. It must come off before this function returns, because
  // it points at the local refused and would also block the writes made by run.
  sqlite3_set_authorizer(db_, readOnlyModuleTables, &refused);
  Statement s;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db_, query.c_str(), -1, &s.stmt, &tail);
  sqlite3_set_authorizer(db_, nullptr, nullptr);
  // A query that is empty or only a comment prepares without error but gives no statement.
  if (rc != SQLITE_OK || !s.stmt) {
    // The gate's own reason comes first, as SQLite's message for a denial is only a general one.
    fail(!refused.empty() ? refused : rc != SQLITE_OK ? sqlite3_errmsg(db_) : "getData was given no query");
    return std::nullopt;
  }
  // Prepare compiles the first statement and points tail at the rest. "SELECT 1; " leaves a blank
  // and passes; "SELECT 1; SELECT 2" leaves an S and is refused.
  for (const char* c = tail; c && *c; ++c)
    if (!std::isspace(static_cast<unsigned char>(*c)) && *c != ';') {
      fail("getData runs one statement, and the query holds more");
      return std::nullopt;
    }
  std::string why;
  for (size_t i = 0; i < params.size(); ++i)
    if (!bind(s.stmt, static_cast<int>(i + 1), params[i], false, why)) {
      fail(why);
      return std::nullopt;
    }
  std::vector<engine::Json> rows;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    engine::Json row = engine::Json::object();
    // Rows are keyed by column name, so of two result columns with the same name the later one
    // wins; AS gives them separate names.
    for (int c = 0; c < sqlite3_column_count(s.stmt); ++c) row[sqlite3_column_name(s.stmt, c)] = columnValue(s.stmt, c);
    rows.push_back(std::move(row));
  }
  // An error partway through drops the rows already collected, so a caller never gets a partial
  // result.
  if (rc != SQLITE_DONE) {
    fail(sqlite3_errmsg(db_));
    return std::nullopt;
  }
  error_.clear();
  return rows;
}

void Database::close() {
  if (!db_) return;
  // Setting db_ to null after this makes a second close, and the one in the destructor, do
  // nothing.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Database::insert(int64_t level, const Value& value) {
  auto found = getData("SELECT count(*) AS n FROM tb_score WHERE level = ?", {level});
  if (!found) return false;
  // count(*) yields one row even for an empty table, so front() is valid here. Level is not unique
  // in tb_score, so the update can touch several rows.
  if (found->front()["n"].get<int64_t>() > 0)
    return run("UPDATE tb_score SET score = ? WHERE level = ?;", {value, level}, false);
  return run("INSERT INTO tb_score (level, score) VALUES (?, ?);", {level, value}, false);
}

ScoreRecord Database::get() {
  ScoreRecord record;
  auto rows = getData("SELECT level, score FROM tb_score ORDER BY score_id");
  if (!rows) return record;
  for (const auto& row : *rows) {
    if (!row["level"].is_number_integer()) continue;
    int64_t level = row["level"].get<int64_t>();
    // Rows come in score_id order, so the latest row of a level wins: scores 50 and then 70 for
    // level 2 leave 70.
    record.levels[level] = {level, row["score"]};
    record.currentLevel = std::max(record.currentLevel, level);
  }
  return record;
}

bool Database::clearScore() { return run("DELETE FROM tb_score;", {}, false); }

std::optional<double> Database::getVersion() {
  auto rows = getData("SELECT version FROM tb_version ORDER BY rowid DESC LIMIT 1");
  // An empty table returns nothing but leaves lastError() empty, which is how initialise tells a
  // missing version from a failed query.
  if (!rows || rows->empty()) return std::nullopt;
  const engine::Json& v = rows->front()["version"];
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    try {
      return std::stod(v.get<std::string>());
    } catch (...) {
    }
  }
  return std::nullopt;
}

bool Database::insertUser(const Value& id, const Value& fb, const Value& gg, const Value& name) {
  return insertRow("tb_user", {id, fb, gg, name});
}

// Adds a row without looking for an existing one, unlike insert, so calling it twice for a level
// gives two rows.
bool Database::insertScore(int64_t level, const Value& score) {
  return run("INSERT INTO tb_score (level, score) VALUES (?, ?);", {level, score}, false);
}

bool Database::insertVersion(const Value& version, const Value& date) { return insertRow("tb_version", {version, date}); }

Opened open(const std::string& fileName, engine::files::Base baseDir) {
  Opened result;
  auto path = engine::files::pathIn(baseDir, fileName);
  if (!path) {
    result.error = "csqlite: open refuses the file name \"" + fileName + "\"";
    return result;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path->string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails; it holds the message, so it
    // is read first and closed after. It is null only when memory ran out.
    result.error = std::string("csqlite: cannot open ") + fileName + ": " + (db ? sqlite3_errmsg(db) : "no memory");
    sqlite3_close_v2(db);
    return result;
  }
  result.db = std::make_shared<Database>(db);
  // A borrowed pointer to the connection that db owns; it is valid until db closes.
  result.connection = db;
  return result;
}

namespace {

// The older player file's id, kept when it reads as a number above 0 (any text that does not is no id).
std::optional<Value> playerId(const engine::Json& player) {
  if (!player.contains("playerID")) return std::nullopt;
  const engine::Json& id = player["playerID"];
  double n = 0;
  if (id.is_number()) {
    n = id.get<double>();
  } else if (id.is_string()) {
    const std::string& s = id.get_ref<const std::string&>();
    if (s == "0") return std::nullopt;
    try {
      size_t used = 0;
      n = std::stod(s, &used);
      // stod stops at the first character it cannot use, so "12abc" reads 2 of 5 characters and is
      // rejected.
      if (used != s.size()) return std::nullopt;
    } catch (...) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  // Written as a negation so that NaN, which stod accepts as text, is rejected along with zero and
  // negative numbers.
  if (!(n > 0)) return std::nullopt;
  return id;
}

// How many tables the database holds; nothing when it cannot be read (a file that is not a database), with the
// reason in why.
std::optional<int64_t> tableCount(sqlite3* db, std::string& why) {
  Statement s;
  const char* query = "SELECT count(*) FROM sqlite_schema WHERE type = 'table'";
  // Asks SQLite directly because getData's gate would refuse sqlite_schema. Opening does not read
  // the file's contents, so a file that is not a database is first noticed here.
  if (sqlite3_prepare_v2(db, query, -1, &s.stmt, nullptr) != SQLITE_OK || sqlite3_step(s.stmt) != SQLITE_ROW) {
    why = std::string("csqlite: ") + sqlite3_errmsg(db);
    return std::nullopt;
  }
  return sqlite3_column_int64(s.stmt, 0);
}

// Stops at the first failure and leaves the undoing to initialise, which must have begun the
// transaction.
bool seed(Database& db) {
  for (const auto& t : tables())
    if (!db.createTable(t.name, t.columns)) return false;
  std::optional<engine::Json> player = classFunction::loadTableFromFile("player.txt");
  std::optional<Value> id = player ? playerId(*player) : std::nullopt;
  if (!db.insertUser(1, id ? *id : Value("0"), "0", "Me")) return false;
  if (player && player->contains("levelData") && (*player)["levelData"].is_array()) {
    int64_t level = 0;
    for (const auto& entry : (*player)["levelData"]) {
      ++level;
      // An entry without a score still takes up its level: scores 10, none and 30 are stored as
      // level 1 with 10, level 2 with NULL and level 3 with 30.
      Value score = entry.is_object() && entry.contains("score") ? entry["score"] : Value();
      if (!db.insertScore(level, score)) return false;
    }
  }
  return db.insertVersion(1, "20140310");
}

}  // namespace

bool initialise(std::string* error) {
  auto report = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  Opened opened = open("data.db");
  if (!opened.db) return report(opened.error);
  Database& db = *opened.db;
  // A database holding tables was laid down before; one holding none (a new file, an empty one, or one whose
  // seed was rolled back) is seeded now.
  std::string why;
  std::optional<int64_t> tables = tableCount(db.connection(), why);
  if (!tables) return report(why);
  if (*tables > 0) {
    std::optional<double> version = db.getVersion();
    if (!version) return report(db.lastError().empty() ? "csqlite: data.db holds no version" : db.lastError());
    print("data.db version", *version, *version == 1 ? "is current" : "differs");
    return true;
  }
  // All or nothing, so that a seed cut short leaves a database without tables, which the next run seeds.
  sqlite3_exec(db.connection(), "BEGIN", nullptr, nullptr, nullptr);
  if (!seed(db)) {
    std::string why = db.lastError();
    sqlite3_exec(db.connection(), "ROLLBACK", nullptr, nullptr, nullptr);
    return report(why);
  }
  // A failed commit needs no rollback here: opened closes the connection on return, and SQLite
  // then discards what was not committed.
  if (sqlite3_exec(db.connection(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    return report(std::string("csqlite: ") + sqlite3_errmsg(db.connection()));
  return true;
}

}  // namespace csqlite
