#pragma once
// A small layer over SQLite for the database form of datasets: a connection,
// prepared statements with bound parameters (never SQL built from data) and
// a transaction that rolls back unless committed. Every failure raises
// dberror with SQLite's message.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vt::db {

struct dberror : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class columnkind { integer, real, text, blob, null };

class connection;

class statement {
 public:
  statement(connection& c, const std::string& sql);
  ~statement();
  statement(const statement&) = delete;
  statement& operator=(const statement&) = delete;

  // Parameters are numbered from 1.
  statement& bind(int i, std::int64_t v);
  statement& bind(int i, double v);
  statement& bind(int i, const std::string& v);
  statement& bindblob(int i, const std::vector<unsigned char>& v);
  statement& bindnull(int i);
  // True while a row is there; false when done.
  bool step();
  // Runs to the end (an insert or a definition).
  void run();
  void reset();

  // Columns of the current row, numbered from 0.
  columnkind kind(int c) const;
  bool isnull(int c) const { return kind(c) == columnkind::null; }
  std::int64_t getint(int c) const;
  double getreal(int c) const;
  std::string gettext(int c) const;
  std::vector<unsigned char> getblob(int c) const;
  std::int64_t bytes(int c) const;  // length of a text or blob

 private:
  connection& c_;
  sqlite3_stmt* s_ = nullptr;
  void check(int rc) const;
};

class connection {
 public:
  enum openmode { readonly, readwrite, create };
  // Opens path: readonly and readwrite need the file to exist, create makes
  // it when it does not. A file that is not a database fails at the first
  // statement.
  connection(const std::string& path, openmode mode);
  ~connection();
  connection(const connection&) = delete;
  connection& operator=(const connection&) = delete;

  void exec(const std::string& sql);  // fixed SQL without parameters
  // Closes the file; failures raise.
  void close();
  std::string lasterror() const;
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// BEGIN at creation; ROLLBACK at destruction unless commit ran.
class transaction {
 public:
  explicit transaction(connection& c);
  ~transaction();
  transaction(const transaction&) = delete;
  transaction& operator=(const transaction&) = delete;
  void commit();

 private:
  connection& c_;
  bool done_ = false;
};

}  // namespace vt::db
