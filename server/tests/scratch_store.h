#pragma once
// The server's store for one test case: an SQLite file in the case's folder, or a schema of its
// own in the PostgreSQL database named by QUORVEL_TEST_POSTGRES (tools/test.sh starts a throw-away
// cluster), so cases can run side by side. Without that variable the PostgreSQL cases skip.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "database.h"

namespace qvs::test {

class ScratchStore {
 public:
  static bool Available(const std::string& kind) {
    const char* url = std::getenv("QUORVEL_TEST_POSTGRES");
    return kind != "postgres" || (url && *url);
  }

  // "sqlite" or "postgres"; call Available first.
  ScratchStore(const std::string& kind, const std::string& folder) {
    if (kind != "postgres") {
      db_ = std::make_unique<Database>(folder + "/server.sqlite");
      return;
    }
    base_url_ = std::getenv("QUORVEL_TEST_POSTGRES");
    static std::atomic<int> cases{0};
    schema_ = "case_" + std::to_string(::getpid()) + "_" + std::to_string(++cases);
    Admin("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE; CREATE SCHEMA " + schema_);
    db_ = std::make_unique<Database>(base_url_ +
                                     (base_url_.find('?') == std::string::npos ? "?" : "&") +
                                     "options=-csearch_path%3D" + schema_);
  }
  ~ScratchStore() {
    db_.reset();
    if (!schema_.empty()) Admin("DROP SCHEMA " + schema_ + " CASCADE");
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  Database& db() { return *db_; }
  bool is_sqlite() const { return schema_.empty(); }

 private:
  // Fixed SQL on the test database itself, outside any case's schema.
  void Admin(const std::string& sql) {
    PGconn* conn = PQconnectdb(base_url_.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
      ADD_FAILURE() << PQerrorMessage(conn);
    } else {
      PQsetNoticeProcessor(
          conn, [](void*, const char*) {}, nullptr);
      PGresult* r = PQexec(conn, sql.c_str());
      if (PQresultStatus(r) != PGRES_COMMAND_OK) ADD_FAILURE() << PQresultErrorMessage(r);
      PQclear(r);
    }
    PQfinish(conn);
  }

  std::string base_url_, schema_;
  std::unique_ptr<Database> db_;
};

}  // namespace qvs::test
