/*
 * Wraps SQLite's C handles in objects that own them and turns failing result codes into dberror. A
 * connection opens the file, statements are prepared on it, bound, stepped and read, and a
 * transaction brackets work with plain SQL sent through exec. Statements and transactions keep a
 * reference to their connection and take error texts from it, so it must outlive their use.
 */
#include "platform/database/sqlite.h"

#include <sqlite3.h>

namespace vt::db {

connection::connection(const std::string& path, openmode mode) {
  // SQLite does no locking for the handle in this mode, so two threads must not use one connection
  // at the same time.
  int flags = SQLITE_OPEN_NOMUTEX;
  switch (mode) {
    case readonly:
      flags |= SQLITE_OPEN_READONLY;
      break;
    case readwrite:
      flags |= SQLITE_OPEN_READWRITE;
      break;
    case create:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      break;
  }
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still leave a handle, which holds the message and has to be closed; the
    // text is copied first.
    std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw dberror(why);
  }
  sqlite3_extended_result_codes(db_, 1);
}

connection::~connection() {
  if (db_) sqlite3_close_v2(db_);
}

void connection::exec(const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string why = err ? err : lasterror();
    sqlite3_free(err);
    throw dberror(why);
  }
}

void connection::close() {
  if (!db_) return;
  const int rc = sqlite3_close(db_);
  // sqlite3_close refuses while statements are unfinalized and leaves the handle open, so db_ is
  // kept for the message and a later retry.
  if (rc != SQLITE_OK) throw dberror(lasterror());
  db_ = nullptr;
}

std::string connection::lasterror() const { return db_ ? sqlite3_errmsg(db_) : "database closed"; }

statement::statement(connection& c, const std::string& sql) : c_(c) {
  check(sqlite3_prepare_v2(c.handle(), sql.c_str(), static_cast<int>(sql.size()), &s_, nullptr));
}

statement::~statement() { sqlite3_finalize(s_); }

void statement::check(int rc) const {
  if (rc != SQLITE_OK) throw dberror(c_.lasterror());
}

statement& statement::bind(int i, std::int64_t v) {
  check(sqlite3_bind_int64(s_, i, v));
  return *this;
}
statement& statement::bind(int i, double v) {
  check(sqlite3_bind_double(s_, i, v));
  return *this;
}
statement& statement::bind(int i, const std::string& v) {
  check(sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
  return *this;
}
statement& statement::bindblob(int i, const std::vector<unsigned char>& v) {
  // A zero-length blob stays a blob, not a null.
  if (v.empty()) check(sqlite3_bind_zeroblob(s_, i, 0));
  else check(sqlite3_bind_blob64(s_, i, v.data(), v.size(), SQLITE_TRANSIENT));
  return *this;
}
statement& statement::bindnull(int i) {
  check(sqlite3_bind_null(s_, i));
  return *this;
}

bool statement::step() {
  const int rc = sqlite3_step(s_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw dberror(c_.lasterror());
}

void statement::run() {
  while (step()) {
  }
}

void statement::reset() {
  // The code returned here only repeats an error step already raised. Resetting alone would keep
  // the old values bound.
  sqlite3_reset(s_);
  sqlite3_clear_bindings(s_);
}

columnkind statement::kind(int c) const {
  switch (sqlite3_column_type(s_, c)) {
    case SQLITE_INTEGER:
      return columnkind::integer;
    case SQLITE_FLOAT:
      return columnkind::real;
    case SQLITE_TEXT:
      return columnkind::text;
    case SQLITE_BLOB:
      return columnkind::blob;
    default:
      return columnkind::null;
  }
}

std::int64_t statement::getint(int c) const { return sqlite3_column_int64(s_, c); }
double statement::getreal(int c) const { return sqlite3_column_double(s_, c); }

std::string statement::gettext(int c) const {
  // The text must be fetched before its length: the fetch may convert the value to UTF-8, and the
  // length then counts the converted bytes, embedded zeros included.
  const unsigned char* t = sqlite3_column_text(s_, c);
  const int n = sqlite3_column_bytes(s_, c);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n)) : std::string();
}

std::vector<unsigned char> statement::getblob(int c) const {
  const void* p = sqlite3_column_blob(s_, c);
  const int n = sqlite3_column_bytes(s_, c);
  if (!p || n <= 0) return {};
  const auto* b = static_cast<const unsigned char*>(p);
  return std::vector<unsigned char>(b, b + n);
}

std::int64_t statement::bytes(int c) const { return sqlite3_column_bytes(s_, c); }

// Takes the write lock at once instead of at the first write, so a busy database fails here,
// before work is done.
transaction::transaction(connection& c) : c_(c) { c_.exec("BEGIN IMMEDIATE"); }

transaction::~transaction() {
  if (done_) return;
  try {
    c_.exec("ROLLBACK");
  } catch (...) {
    // nothing more can be done for a rollback that fails
  }
}

void transaction::commit() {
  c_.exec("COMMIT");
  // Reached only when COMMIT succeeded; after a failed one the destructor still tries to roll
  // back.
  done_ = true;
}

}  // namespace vt::db
