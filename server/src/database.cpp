/*
 * Gives the server one SQL interface over SQLite and PostgreSQL, with pooled connections, prepared
 * statements and schema migration. Constructing a Database opens a first connection and migrates
 * the schema before anything else can use it. Connect lends a connection as a Lease, which puts it
 * back into the pool when destroyed; a Transaction on it rolls back unless Commit succeeded. Write
 * runs a piece of work in a transaction: on PostgreSQL at once, on SQLite batched with the work of
 * other waiting callers. Both connection kinds return values as text or null, which Rows converts
 * on reading.
 */
#include "database.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <cstring>
#include <unordered_map>

namespace qvs {
namespace {

// The schema, one step per version, written for SQLite. PostgreSQL runs the same steps with its
// names for the same column types (PostgresDdl), so both stores hold the same tables.
//
// Version 1: accounts, sessions, cloud copies, level results and the served content.
constexpr const char* kSchemaV1 = R"sql(
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  auth_type INTEGER NOT NULL,
  facebook_id TEXT UNIQUE,
  name TEXT NOT NULL DEFAULT '',
  first_name TEXT NOT NULL DEFAULT '',
  last_name TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  picture TEXT NOT NULL DEFAULT '',
  team_id INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS cloud_copies (
  user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  document TEXT NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS level_results (
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  level INTEGER NOT NULL,
  stars INTEGER NOT NULL,
  total_stars INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, level)
);
CREATE TABLE IF NOT EXISTS wallpapers (
  id INTEGER PRIMARY KEY,
  record TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS level_packs (
  vid INTEGER PRIMARY KEY,
  content TEXT NOT NULL
);
)sql";

// Version 2: sessions remember their last use (they expire after a quiet spell), and cloud copies
// carry a version so an upload made from an older copy cannot replace a newer one. Rows of a
// version 1 file count as used at their creation, and as version 0.
constexpr const char* kSchemaV2 = R"sql(
ALTER TABLE sessions ADD COLUMN last_used_at INTEGER NOT NULL DEFAULT 0;
UPDATE sessions SET last_used_at = created_at;
ALTER TABLE cloud_copies ADD COLUMN version INTEGER NOT NULL DEFAULT 0;
)sql";

// Version 3: teams, asks for hints and the helps given to them. A player's team stays in
// users.team_id (0: none); a team keeps its member count beside it so lists need no counting.
// Names are unique by their lower-case key. Expired sessions are found by their last use.
constexpr const char* kSchemaV3 = R"sql(
CREATE INDEX sessions_last_used ON sessions (last_used_at);
ALTER TABLE users ADD COLUMN team_joined_at INTEGER NOT NULL DEFAULT 0;
CREATE INDEX users_team ON users (team_id);
CREATE TABLE teams (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,
  description TEXT NOT NULL DEFAULT '',
  is_open INTEGER NOT NULL,
  level_limit INTEGER NOT NULL,
  badge INTEGER NOT NULL,
  leader_id INTEGER NOT NULL,
  members INTEGER NOT NULL,
  max_members INTEGER NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE help_asks (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  team_id INTEGER NOT NULL,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  total_count INTEGER NOT NULL,
  help_count INTEGER NOT NULL DEFAULT 0,
  is_open INTEGER NOT NULL DEFAULT 1,
  created_at INTEGER NOT NULL
);
CREATE INDEX help_asks_team ON help_asks (team_id, is_open);
CREATE INDEX help_asks_user ON help_asks (user_id, created_at);
CREATE TABLE helps (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ask_id INTEGER NOT NULL REFERENCES help_asks(id) ON DELETE CASCADE,
  helper_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  asker_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  claimed INTEGER NOT NULL DEFAULT 0,
  UNIQUE (ask_id, helper_id)
);
CREATE INDEX helps_asker ON helps (asker_id, claimed);
CREATE INDEX helps_helper ON helps (helper_id, created_at);
)sql";

// Version 4: drift bottles and the record of which player each one was handed to.
constexpr const char* kSchemaV4 = R"sql(
CREATE TABLE bottle_messages (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  message TEXT NOT NULL,
  country TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL
);
CREATE INDEX bottle_messages_user ON bottle_messages (user_id, created_at);
CREATE TABLE bottle_deliveries (
  message_id INTEGER NOT NULL REFERENCES bottle_messages(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  delivered_at INTEGER NOT NULL,
  PRIMARY KEY (message_id, user_id)
);
CREATE INDEX bottle_deliveries_user ON bottle_deliveries (user_id, delivered_at);
)sql";

// Version 5: weekly leagues. A player's group and stars of each week, the closed weeks, and each
// player's result of a closed week with its reward's received flag.
constexpr const char* kSchemaV5 = R"sql(
CREATE TABLE league_members (
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  week INTEGER NOT NULL,
  league INTEGER NOT NULL,
  group_no INTEGER NOT NULL,
  stars INTEGER NOT NULL DEFAULT 0,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, week)
);
CREATE INDEX league_members_group ON league_members (week, league, group_no);
CREATE TABLE league_weeks (
  week INTEGER PRIMARY KEY,
  closed_at INTEGER NOT NULL
);
CREATE TABLE league_results (
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  week INTEGER NOT NULL,
  league INTEGER NOT NULL,
  ranking INTEGER NOT NULL,
  stars INTEGER NOT NULL,
  reward_coins INTEGER NOT NULL,
  winner_id TEXT NOT NULL,
  next_league INTEGER NOT NULL,
  received INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, week)
);
)sql";

// Entry n takes a database from version n to n + 1: kSteps[2] is kSchemaV3 and runs on a version 2
// database. The order is therefore fixed, and the assert below makes a new step and kSchemaVersion
// change together.
constexpr const char* kSteps[] = {kSchemaV1, kSchemaV2, kSchemaV3, kSchemaV4, kSchemaV5};
static_assert(std::size(kSteps) == Database::kSchemaVersion);

// The search resumes behind the inserted text, so a replacement that contains the searched words
// is not replaced again. `from` must not be empty, or the loop would find a match at each position
// without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The same step in PostgreSQL's words: 64-bit integers, and generated ids from a sequence.
std::string PostgresDdl(std::string sql) {
  // The long phrase goes first. Replacing INTEGER alone beforehand would leave "BIGINT PRIMARY KEY
  // AUTOINCREMENT", which this call would no longer match and PostgreSQL does not accept.
  ReplaceAll(sql, "INTEGER PRIMARY KEY AUTOINCREMENT", "BIGSERIAL PRIMARY KEY");
  ReplaceAll(sql, "INTEGER", "BIGINT");
  return sql;
}

// ?N becomes $N; no statement of ours holds a question mark inside a literal.
std::string PostgresParams(std::string_view sql) {
  std::string out(sql);
  for (char& c : out) {
    if (c == '?') c = '$';
  }
  return out;
}

// --- SQLite -------------------------------------------------------------------------------------

[[noreturn]] void FailSqlite(sqlite3* db, const std::string& what) {
  // The extended code tells a duplicate key from other constraint failures, such as a missing
  // foreign row. The flag passed to DatabaseError means the same here as in
  // PostgresConnection::Check.
  const int code = db ? sqlite3_extended_errcode(db) : 0;
  throw DatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "no database"),
                      code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY);
}

}  // namespace

// One per Database and held by its SQLite connections through a shared_ptr. Writers in another
// process do not see this mutex; against them only SQLite's own file lock and the busy timeout
// help.
struct Database::Shared {
  // Writers of one SQLite file take turns here rather than in SQLite's sleeping busy handler.
  std::mutex write_turn;
};

namespace {

// A single SQLite connection with its cache of prepared statements. It is opened without SQLite's
// connection mutex, so one thread at a time may use it; the pool sees to that by lending it to one
// Lease.
class SqliteConnection : public Connection {
 public:
  SqliteConnection(const std::string& path, std::shared_ptr<Database::Shared> shared)
      : shared_(std::move(shared)) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // SQLite usually hands out a handle even when opening fails. The message belongs to that
      // handle, so it is copied before the close.
      std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    // WAL with full syncs: an acknowledged write is on disk before the reply leaves, so a killed
    // server loses nothing it has answered; readers run beside the writer.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    // SQLite keeps this setting per connection and ignores a change inside a transaction, so it is
    // set here, before the first Begin. The schema's ON DELETE CASCADE clauses depend on it.
    Exec("PRAGMA foreign_keys=ON");
  }

  ~SqliteConnection() override {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  Rows Run(std::string_view sql, std::initializer_list<SqlValue> params) override {
    sqlite3_stmt* stmt = Prepared(sql);
    // The statement comes from the cache and may have been left part-way by an earlier failure.
    // Binding needs a reset statement, and clearing turns parameters that are not given this time
    // into NULL instead of keeping old values.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // SQLite numbers parameters from 1, so the first list entry fills ?1.
    int index = 1;
    for (const SqlValue& v : params) {
      int rc = SQLITE_OK;
      if (auto* i = std::get_if<int64_t>(&v)) {
        rc = sqlite3_bind_int64(stmt, index, *i);
      } else if (auto* s = std::get_if<std::string>(&v)) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement keeps no pointer into the
        // caller's values.
        rc = sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()),
                               SQLITE_TRANSIENT);
      } else {
        rc = sqlite3_bind_null(stmt, index);
      }
      if (rc != SQLITE_OK) FailSqlite(db_, "bind");
      ++index;
    }
    // A write outside a transaction waits for the file's turn like a transaction does.
    std::unique_lock<std::mutex> turn;
    // Inside a transaction this connection already holds the mutex through turn_, and locking it a
    // second time from the same thread would deadlock. Read-only statements skip the turn and run
    // beside a writer.
    if (!in_tx_ && !sqlite3_stmt_readonly(stmt)) {
      turn = std::unique_lock<std::mutex>(shared_->write_turn);
    }
    Rows out;
    const int columns = sqlite3_column_count(stmt);
    while (true) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        // The reset ends the failed statement so that it can be used again. It reports the step's
        // error once more, so FailSqlite still reads the right code and message.
        sqlite3_reset(stmt);
        FailSqlite(db_, "step");
      }
      auto& row = out.rows_.emplace_back();
      row.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        // Numbers are converted to text here, and Rows::Int parses them back. This call has to
        // come before sqlite3_column_bytes, which then gives the length of the text form. A null
        // pointer stands for SQL NULL and becomes an empty optional.
        const unsigned char* text = sqlite3_column_text(stmt, c);
        if (!text) {
          row.emplace_back();
        } else {
          row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                       static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
        }
      }
    }
    // sqlite3_changes keeps the count of the last write, so after a read it would report rows of
    // an earlier statement.
    out.changed_ = sqlite3_stmt_readonly(stmt) ? 0 : sqlite3_changes(db_);
    sqlite3_reset(stmt);
    return out;
  }

  // Runs several statements separated by semicolons, which the schema steps need; Run prepares
  // only one. No parameters and no rows are possible here.
  void Exec(const std::string& sql) override {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw DatabaseError(message);
    }
  }

  // The process-wide turn is taken before SQLite's own lock, so writers of this process queue on
  // the mutex. BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would take it at the
  // first write, which can fail after the transaction has already read.
  void Begin() override {
    turn_ = std::unique_lock<std::mutex>(shared_->write_turn);
    try {
      Exec("BEGIN IMMEDIATE");
    } catch (...) {
      // Without this a failed BEGIN would keep the turn, and the other writers would wait for a
      // transaction that never started.
      turn_ = {};
      throw;
    }
    in_tx_ = true;
  }
  void Commit() override { End("COMMIT"); }
  void Rollback() override { End("ROLLBACK"); }
  // SQLite has no such clause, and needs none: BEGIN IMMEDIATE already keeps other writers out of
  // the whole file.
  const char* ForUpdate() const override { return ""; }

 private:
  // Ends the transaction and then gives up the turn, also when the statement throws, because
  // `release` is destroyed after Exec has run. When a COMMIT fails, Transaction's destructor comes
  // through here again for the ROLLBACK with the turn already given up, hence the owns_lock check.
  void End(const char* sql) {
    in_tx_ = false;
    struct Release {
      std::unique_lock<std::mutex>& turn;
      ~Release() {
        if (turn.owns_lock()) turn.unlock();
      }
    } release{turn_};
    Exec(sql);
  }

  // Statements are cached by their exact SQL text and stay until the connection closes. Values
  // therefore belong in parameters: SQL with values written into it would add an entry for each
  // different value. The cache owns the returned statement.
  sqlite3_stmt* Prepared(std::string_view sql) {
    std::string key(sql);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()),
                           SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      FailSqlite(db_, "prepare");
    }
    cache_.emplace(std::move(key), stmt);
    return stmt;
  }

  sqlite3* db_ = nullptr;
  std::shared_ptr<Database::Shared> shared_;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
  // Held from Begin to End. It is declared after shared_ and so destroyed before it, which keeps
  // the mutex alive until the lock is gone.
  std::unique_lock<std::mutex> turn_;
  bool in_tx_ = false;
};

// --- PostgreSQL ---------------------------------------------------------------------------------

class PgResult {
 public:
  explicit PgResult(PGresult* r) : r_(r) {}
  ~PgResult() { PQclear(r_); }
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;
  PGresult* get() const { return r_; }

 private:
  PGresult* r_;
};

// A single PostgreSQL connection. It has no process-wide turn as SQLite has: writers run side by
// side, and code that reads before it writes must lock its rows with ForUpdate.
class PostgresConnection : public Connection {
 public:
  explicit PostgresConnection(const std::string& url) {
    conn_ = PQconnectdb(url.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      // The text belongs to the connection, so it is copied before PQfinish frees it.
      std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
      PQfinish(conn_);
      // The URL may hold a password: the message names the server, not the URL.
      throw DatabaseError("cannot connect to PostgreSQL: " + message);
    }
    Exec("SET client_min_messages = warning");
  }
  ~PostgresConnection() override { PQfinish(conn_); }

  Rows Run(std::string_view sql, std::initializer_list<SqlValue> params) override {
    const std::string& name = Prepared(sql);
    std::vector<std::string> texts;
    std::vector<const char*> values;
    texts.reserve(params.size());
    for (const SqlValue& v : params) {
      if (auto* i = std::get_if<int64_t>(&v)) {
        texts.push_back(std::to_string(*i));
      } else if (auto* s = std::get_if<std::string>(&v)) {
        texts.push_back(*s);
      } else {
        // An empty placeholder keeps the positions in `texts` in step with those in `params`; the
        // loop below passes nullptr in its place.
        texts.emplace_back();
      }
    }
    size_t k = 0;
    for (const SqlValue& v : params) {
      // The pointers refer into `texts`, so they are taken only after its last entry is in place,
      // and `texts` has to live until the statement has run.
      values.push_back(std::holds_alternative<std::nullptr_t>(v) ? nullptr : texts[k].c_str());
      ++k;
    }
    // Without lengths and formats the parameters go as text, and the final 0 asks for text
    // results, so the rows have the same form as those from SQLite.
    PgResult r(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(),
                              nullptr, nullptr, 0));
    Check(r.get(), "run");
    Rows out;
    const int n = PQntuples(r.get()), columns = PQnfields(r.get());
    out.rows_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      auto& row = out.rows_[static_cast<size_t>(i)];
      row.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(r.get(), i, c)) {
          row.emplace_back();
        } else {
          row.emplace_back(std::string(PQgetvalue(r.get(), i, c),
                                       static_cast<size_t>(PQgetlength(r.get(), i, c))));
        }
      }
    }
    const char* tuples = PQcmdTuples(r.get());
    // The count arrives as text. It is an empty string for commands that have none, and changed_
    // is then left as it was.
    if (tuples && *tuples) std::from_chars(tuples, tuples + std::strlen(tuples), out.changed_);
    return out;
  }

  void Exec(const std::string& sql) override {
    PgResult r(PQexec(conn_, sql.c_str()));
    Check(r.get(), "exec");
  }

  void Begin() override { Exec("BEGIN"); }
  void Commit() override { Exec("COMMIT"); }
  void Rollback() override { Exec("ROLLBACK"); }
  // The leading space lets callers append it directly: "... WHERE id = ?1" becomes "... WHERE id =
  // ?1 FOR UPDATE". The row stays locked until the transaction ends.
  const char* ForUpdate() const override { return " FOR UPDATE"; }

 private:
  void Check(PGresult* r, const char* what) {
    // libpq returns a null result when it could not send the command or ran out of memory; the
    // message then comes from the connection instead.
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = r ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
    // 23505 is PostgreSQL's SQLSTATE for a unique violation.
    throw DatabaseError(std::string(what) + ": " + message,
                        state && std::string_view(state) == "23505");
  }

  const std::string& Prepared(std::string_view sql) {
    std::string key(sql);
    if (auto it = names_.find(key); it != names_.end()) return it->second;
    // Names are q0, q1 and so on, from the map's size. Nothing is removed from the map, so a
    // stored name is not given out again. A name whose prepare failed is not stored and serves the
    // next statement.
    std::string name = "q" + std::to_string(names_.size());
    PgResult r(PQprepare(conn_, name.c_str(), PostgresParams(sql).c_str(), 0, nullptr));
    Check(r.get(), "prepare");
    // The caller holds this reference while it runs the statement; unordered_map keeps references
    // to its elements valid when it grows.
    return names_.emplace(std::move(key), std::move(name)).first->second;
  }

  PGconn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> names_;
};

// Null, text without leading digits and numbers beyond 64 bits give nullopt. Parsing stops at the
// first character that does not fit, so "12.5" gives 12.
std::optional<int64_t> ToInt(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc()) return std::nullopt;
  return value;
}

}  // namespace

// SQL NULL and unreadable text both read as 0, so use IsNull where the difference matters. A row
// or column out of range throws, so check empty() before reading a query that may find nothing.
int64_t Rows::Int(size_t row, size_t column) const {
  return ToInt(rows_.at(row).at(column)).value_or(0);
}

std::string Rows::Text(size_t row, size_t column) const {
  return rows_.at(row).at(column).value_or(std::string());
}

bool Rows::IsNull(size_t row, size_t column) const { return !rows_.at(row).at(column); }

bool Database::IsPostgresUrl(std::string_view where) {
  return where.starts_with("postgres://") || where.starts_with("postgresql://");
}

Database::Database(const std::string& where)
    : kind_(IsPostgresUrl(where) ? Kind::kPostgres : Kind::kSqlite),
      where_(where),
      shared_(std::make_shared<Shared>()) {
  // Each connection to ":memory:" would be a database of its own, so that one is shared.
  if (kind_ == Kind::kSqlite && (where == ":memory:" || where.empty())) max_open_ = 1;
  Lease c = Connect();
  Migrate(*c);
}

Database::~Database() = default;

std::unique_ptr<Connection> Database::Open() {
  if (kind_ == Kind::kPostgres) return std::make_unique<PostgresConnection>(where_);
  return std::make_unique<SqliteConnection>(where_, shared_);
}

// Reuses the connection returned last, or opens a new one while the limit allows. With max_open_ =
// 1 and that one lent out, the caller sleeps until ~Lease puts it back.
Database::Lease Database::Connect() {
  std::unique_lock lock(mu_);
  cv_.wait(lock, [&] { return !idle_.empty() || max_open_ == 0 || open_ < max_open_; });
  if (!idle_.empty()) {
    std::unique_ptr<Connection> c = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(c));
  }
  // The slot is counted before the lock is released, so callers arriving meanwhile cannot exceed
  // the limit. Opening can be slow and happens without the lock.
  ++open_;
  lock.unlock();
  try {
    return Lease(*this, Open());
  } catch (...) {
    lock.lock();
    // The failed open returns its slot and wakes a waiter, which may now try for itself.
    --open_;
    cv_.notify_one();
    throw;
  }
}

Database::Lease::~Lease() {
  // A Lease that was moved from holds nothing to return.
  if (!c_) return;
  std::lock_guard lock(db_->mu_);
  db_->idle_.push_back(std::move(c_));
  db_->cv_.notify_one();
}

// Returns once the work is committed, or throws what made it fail. The work receives a connection
// whose transaction is already open, so it must not begin another on it.
void Database::Write(const std::function<void(Connection&)>& work) {
  if (kind_ == Kind::kPostgres) {
    // Row locks serialize what must be; batching would only hold them longer.
    Lease c = Connect();
    Transaction tx(*c);
    work(*c);
    tx.Commit();
    return;
  }
  // Lives on this caller's stack while queued_ points to it. That holds because the loop below
  // does not end before `done` is set.
  Pending mine{&work, nullptr, false};
  std::unique_lock lock(batch_mu_);
  queued_.push_back(&mine);
  while (!mine.done) {
    if (batch_running_) {
      batch_cv_.wait(lock);
      continue;
    }
    // No batch under way: this caller runs everything queued so far, its own work among it.
    batch_running_ = true;
    std::vector<Pending*> batch;
    // Work that arrives during the run collects in the emptied queue for the next batch. If A runs
    // alone while B and C queue up, one of those two then runs both, with one commit and one disk
    // sync.
    batch.swap(queued_);
    lock.unlock();
    RunBatch(batch);
    lock.lock();
    // Set under the lock. Once it is released, the owners may return and their Pending entries
    // vanish, so the batch must not be touched after that. RunBatch stores exceptions instead of
    // throwing, so batch_running_ is cleared after a failure too.
    for (Pending* p : batch) p->done = true;
    batch_running_ = false;
    batch_cv_.notify_all();
  }
  lock.unlock();
  if (mine.error) std::rethrow_exception(mine.error);
}

// Runs the pieces in one transaction, each behind a savepoint. If the second of three throws, its
// changes are undone and its exception is kept for its caller, while the first and third still
// commit.
void Database::RunBatch(const std::vector<Pending*>& batch) {
  try {
    Lease c = Connect();
    // Declared after the Lease, so it is destroyed first: an open transaction is rolled back
    // before the connection returns to the pool.
    Transaction tx(*c);
    for (Pending* p : batch) {
      c->Exec("SAVEPOINT piece");
      try {
        (*p->work)(*c);
        c->Exec("RELEASE piece");
      } catch (...) {
        p->error = std::current_exception();
        // ROLLBACK TO undoes the piece but leaves its savepoint open; the RELEASE after it removes
        // that.
        c->Exec("ROLLBACK TO piece");
        c->Exec("RELEASE piece");
      }
    }
    tx.Commit();
  } catch (...) {
    // The batch as a whole failed (no connection, or the commit): nothing of it was kept.
    for (Pending* p : batch) {
      // A piece that failed by itself keeps its own exception; the others receive the one that
      // ended the batch.
      if (!p->error) p->error = std::current_exception();
    }
  }
}

// The steps and the new version number share one transaction, so a failure midway leaves the
// database at its old version with no half-applied step.
void Database::Migrate(Connection& c) {
  Transaction tx(c);
  int version = 0;
  if (kind_ == Kind::kSqlite) {
    // A new SQLite file reports 0, so it runs the steps from the first.
    version = static_cast<int>(c.Run("PRAGMA user_version").Int(0, 0));
  } else {
    // Several servers may start at once on one database: one of them migrates, the rest wait.
    c.Exec("SELECT pg_advisory_xact_lock(74117)");
    c.Exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    Rows v = c.Run("SELECT version FROM schema_version");
    if (v.empty()) {
      // The row must exist for the UPDATE at the end to have something to change.
      c.Exec("INSERT INTO schema_version (version) VALUES (0)");
    } else {
      version = static_cast<int>(v.Int(0, 0));
    }
  }
  if (version > kSchemaVersion) {
    throw DatabaseError("the database has schema version " + std::to_string(version) +
                        ", newer than this server's " + std::to_string(kSchemaVersion));
  }
  // A database at version 3 runs kSteps[3] and kSteps[4] and ends at 5; one already at
  // kSchemaVersion runs nothing.
  for (int step = version; step < kSchemaVersion; ++step) {
    const std::string sql = kSteps[step];
    c.Exec(kind_ == Kind::kSqlite ? sql : PostgresDdl(sql));
  }
  if (version < kSchemaVersion) {
    const std::string v = std::to_string(kSchemaVersion);
    c.Exec(kind_ == Kind::kSqlite ? "PRAGMA user_version=" + v
                                  : "UPDATE schema_version SET version = " + v);
  }
  tx.Commit();
}

// Holds only a reference, so the connection must outlive the transaction.
Transaction::Transaction(Connection& c) : c_(c) { c_.Begin(); }

Transaction::~Transaction() {
  if (!done_) {
    try {
      // An exception leaving a destructor would end the program, and one may already be under way,
      // so a failed rollback is swallowed.
      c_.Rollback();
    } catch (...) {
    }
  }
}

void Transaction::Commit() {
  c_.Commit();
  // Set only after the commit went through; when it throws, the destructor still rolls back.
  done_ = true;
}

}  // namespace qvs
