#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace server {

class Database;

/// One prepared statement. Values only ever enter through Bind, never through the SQL text.
class Statement {
public:
  Statement(Database& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  /// Binds parameter `index` (1-based).
  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, std::int64_t number);
  /// Binds bytes as a blob.
  Statement& BindBlob(int index, std::string_view bytes);

  /// Advances to the next row; false when there is none. Throws DatabaseError on failure.
  bool Step();
  /// Runs a statement that returns no rows.
  void Run();

  std::string Text(int column) const;
  std::int64_t Int(int column) const;
  /// A blob column's bytes.
  std::string Blob(int column) const;

private:
  Database& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace server
