#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace server {

/// A failure of the storage file: it cannot be opened, or a statement failed.
class DatabaseError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// One open SQLite file. Other processes may have the same file open: writes wait for each
/// other (a busy time-out) instead of failing, and readers see what a writer committed.
class Database {
public:
  /// Opens (creating if needed) the file; throws DatabaseError when it cannot.
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Runs statements that take no parameters (schema, pragmas, transactions).
  void Execute(const std::string& sql);
  /// The raw handle, for Statement.
  sqlite3* Handle() const { return db_; }
  /// The last error text of the connection.
  std::string LastError() const;

private:
  sqlite3* db_ = nullptr;
};

/// Runs a block inside one transaction: commits when Commit() was called, rolls back otherwise.
class Transaction {
public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

private:
  Database& db_;
  bool done_ = false;
};

}  // namespace server
