// The case-folding functions and collation of the system's SQLite files. This one source is
// compiled into the data layer and into the loadable extension (sorvani_sqlite), so that the
// tools fold, compare and order exactly as the data layer does: an index built by one is valid
// for the other.
#ifdef SORVANI_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include "platform/ado/sqlite_functions.h"
#include "platform/ado/internal.h"

namespace ado {
namespace {

QString textArg(sqlite3_value* v) {
  const auto* p = static_cast<const char*>(static_cast<const void*>(sqlite3_value_text(v)));
  return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
  const QByteArray u = s.toUtf8();
  sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void ufoldFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
    sqlite3_result_value(ctx, argv[0]);
    return;
  }
  resultText(ctx, textArg(argv[0]).toCaseFolded());
}

// like(pattern, text [, escape]) as SQLite calls it for "text LIKE pattern".
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const bool caseSensitive = sqlite3_user_data(ctx) != nullptr;
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  QChar escape;
  if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
    // The escape is read on every row: one ASCII byte, the usual one, is taken as it stands,
    // without making a string of it.
    const auto* p = sqlite3_value_text(argv[2]);
    if (sqlite3_value_bytes(argv[2]) == 1 && p[0] < 0x80) {
      escape = QChar(p[0]);
    } else {
      const QString e = textArg(argv[2]);
      if (e.size() != 1) {
        sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        return;
      }
      escape = e.at(0);
    }
  }
  const auto bytes = [](sqlite3_value* v) {
    const auto* p = static_cast<const char*>(static_cast<const void*>(sqlite3_value_text(v)));
    return std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)));
  };
  // The pattern is read once for the statement's rows when SQLite keeps it with the statement
  // (a bound or literal pattern).
  const std::string_view patternBytes = bytes(argv[0]);
  auto* prepared = static_cast<detail::AsciiLikePattern*>(sqlite3_get_auxdata(ctx, 0));
  if (!prepared || !prepared->is(patternBytes, escape)) {
    prepared = new detail::AsciiLikePattern(patternBytes, escape);
    sqlite3_set_auxdata(ctx, 0, prepared, [](void* p) { delete static_cast<detail::AsciiLikePattern*>(p); });
    prepared = static_cast<detail::AsciiLikePattern*>(sqlite3_get_auxdata(ctx, 0));
  }
  const std::optional<bool> ascii = prepared ? prepared->matchAscii(bytes(argv[1]), !caseSensitive)
                                             : detail::likeMatchAscii(bytes(argv[1]), patternBytes, !caseSensitive, escape);
  if (ascii) {
    sqlite3_result_int(ctx, *ascii ? 1 : 0);
    return;
  }
  const QString pattern = textArg(argv[0]);
  const QString text = textArg(argv[1]);
  sqlite3_result_int(ctx, detail::likeMatch(text, pattern, !caseSensitive, escape, false) ? 1 : 0);
}

// Whether the text is a valid 'YYYY-MM-DD HH:MM:SS' (years 1 to 9999), which strftime would
// give back unchanged.
bool canonicalDateText(const unsigned char* p, int n) {
  if (n != 19 || p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':' || p[16] != ':') return false;
  int parts[6] = {};
  const int at[6][2] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}};
  for (int i = 0; i < 6; ++i)
    for (int k = at[i][0]; k < at[i][0] + at[i][1]; ++k) {
      if (p[k] < '0' || p[k] > '9') return false;
      parts[i] = parts[i] * 10 + (p[k] - '0');
    }
  const auto [y, mo, d, h, mi, se] = parts;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || se > 59) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[mo - 1] + (mo == 2 && leap ? 1 : 0);
}

// date_text(x): strftime('%Y-%m-%d %H:%M:%S', x), the text a search compares a date by. A
// stored date is that text already, and is given back as it stands; any other value goes
// through strftime itself.
void dateTextFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int type = sqlite3_value_type(argv[0]);
  if (type == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  if (type == SQLITE_TEXT && canonicalDateText(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]))) {
    sqlite3_result_value(ctx, argv[0]);
    return;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(sqlite3_context_db_handle(ctx), "SELECT strftime('%Y-%m-%d %H:%M:%S', ?1)", -1, &st, nullptr) !=
      SQLITE_OK) {
    sqlite3_result_error(ctx, "date_text: strftime is not there", -1);
    return;
  }
  sqlite3_bind_value(st, 1, argv[0]);
  if (sqlite3_step(st) == SQLITE_ROW) sqlite3_result_value(ctx, sqlite3_column_value(st, 0));
  else sqlite3_result_null(ctx);
  sqlite3_finalize(st);
}

int foldCollation(void*, int n1, const void* s1, int n2, const void* s2) {
  const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
  const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
  const int c = QString::compare(a, b, Qt::CaseInsensitive);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int registerSqliteFunctions(sqlite3* db) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  static int caseSensitive = 1;
  struct Function {
    const char* name;
    int args;
    void* data;
  };
  const Function functions[] = {{"like", 2, nullptr}, {"like", 3, nullptr}, {"like_case", 2, &caseSensitive},
                                {"like_case", 3, &caseSensitive}};
  int rc = sqlite3_create_function_v2(db, "ufold", 1, flags, nullptr, ufoldFunction, nullptr, nullptr, nullptr);
  // Not deterministic: strftime of 'now' is not.
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function_v2(db, "date_text", 1, SQLITE_UTF8, nullptr, dateTextFunction, nullptr, nullptr, nullptr);
  for (const Function& f : functions)
    if (rc == SQLITE_OK) rc = sqlite3_create_function_v2(db, f.name, f.args, flags, f.data, likeFunction, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_create_collation_v2(db, "UFOLD", SQLITE_UTF8, nullptr, foldCollation, nullptr);
  return rc;
}

}  // namespace ado
