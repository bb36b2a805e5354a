#pragma once
// The server's storage: one interface over two backends, an SQLite file (the default, embedded)
// and a PostgreSQL database (shared by several server processes). Both carry the same versioned
// schema. Every statement is prepared once per connection and run with bound parameters; callers
// never build SQL from request text. SQL is written once, with numbered parameters ?1, ?2, ...,
// in the subset both backends read alike.
//
// Each request thread leases a connection of its own for the length of its work, so readers run
// beside the writer (WAL on SQLite). Writers to one SQLite file take turns in the process, so none
// of them sleeps in SQLite's busy handler; across processes the busy timeout still applies.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qvs {

class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const std::string& what, bool duplicate = false)
      : std::runtime_error(what), duplicate_(duplicate) {}
  // A UNIQUE constraint refused the write (a name taken by a concurrent request, say).
  bool duplicate() const { return duplicate_; }

 private:
  bool duplicate_;
};

using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;

// What a statement gave back: its rows (every value as text, nullopt for NULL) and, for writes,
// the number of rows it changed.
class Rows {
 public:
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  int64_t Int(size_t row, size_t column) const;
  std::string Text(size_t row, size_t column) const;
  bool IsNull(size_t row, size_t column) const;
  int64_t changed() const { return changed_; }

  std::vector<std::vector<std::optional<std::string>>> rows_;
  int64_t changed_ = 0;
};

// One connection to the store; used by one thread at a time.
class Connection {
 public:
  virtual ~Connection() = default;
  // Runs one statement with its parameters (?1 is the first). Prepared once per connection.
  virtual Rows Run(std::string_view sql, std::initializer_list<SqlValue> params = {}) = 0;
  // Fixed SQL with no parameters (schema steps).
  virtual void Exec(const std::string& sql) = 0;
  // A transaction that writes: on SQLite it takes the file's write lock at once, so two such
  // transactions never interleave; on PostgreSQL the rows a rule reads are locked with
  // ForUpdate().
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // Appended to a SELECT that reads rows a rule depends on: " FOR UPDATE" where the backend
  // locks rows, "" where the whole transaction is already serialized.
  virtual const char* ForUpdate() const = 0;
};

class Database {
 public:
  enum class Kind { kSqlite, kPostgres };

  // A "postgres://" or "postgresql://" URL opens PostgreSQL; anything else is an SQLite file
  // (":memory:" for one in memory). Brings the schema up to date.
  explicit Database(const std::string& where);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  Kind kind() const { return kind_; }
  static bool IsPostgresUrl(std::string_view where);

  // A connection held for as long as the lease lives, then handed to the next user.
  class Lease {
   public:
    Lease(Database& db, std::unique_ptr<Connection> c) : db_(&db), c_(std::move(c)) {}
    Lease(Lease&& other) noexcept = default;
    ~Lease();
    Connection* operator->() const { return c_.get(); }
    Connection& operator*() const { return *c_; }

   private:
    Database* db_;
    std::unique_ptr<Connection> c_;
  };
  Lease Connect();

  // Runs `work` in a write transaction. On SQLite the work of requests that arrive together is
  // batched into one transaction, each piece under a savepoint of its own, so a burst of writers
  // pays for one commit (one sync) rather than one each; a piece that throws is undone alone, and
  // its exception reaches its own caller. The caller must hold no lease of its own meanwhile.
  void Write(const std::function<void(Connection&)>& work);

  // The schema version this build writes.
  static constexpr int kSchemaVersion = 5;

  struct Shared;  // what the connections of one store share (the SQLite write turn)

 private:
  struct Pending {
    const std::function<void(Connection&)>* work;
    std::exception_ptr error;
    bool done = false;
  };
  void RunBatch(const std::vector<Pending*>& batch);

  std::unique_ptr<Connection> Open();
  void Migrate(Connection& c);

  Kind kind_;
  std::string where_;
  std::shared_ptr<Shared> shared_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::unique_ptr<Connection>> idle_;
  size_t open_ = 0;
  size_t max_open_ = 0;  // 0: no cap

  std::mutex batch_mu_;
  std::condition_variable batch_cv_;
  std::vector<Pending*> queued_;
  bool batch_running_ = false;
};

// Rolls back unless Commit was called.
class Transaction {
 public:
  explicit Transaction(Connection& c);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Connection& c_;
  bool done_ = false;
};

}  // namespace qvs
