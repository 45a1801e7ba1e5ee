// The PostgreSQL server that tests and benchmarks use, named by the environment
// (SORVANI_PG_HOST, SORVANI_PG_PORT, SORVANI_PG_USER, SORVANI_PG_PASSWORD). Header-only, so
// that the benchmarks can use it without the test library and its gtest main.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace fixture {

struct PgServerAddress {
  QString host;
  int port = 5432;
  QString user;
  QString password;
};

// The server, or nothing when SORVANI_PG_HOST is not set.
inline std::optional<PgServerAddress> pgServerFromEnvironment() {
  const QString host = qEnvironmentVariable("SORVANI_PG_HOST");
  if (host.isEmpty()) return std::nullopt;
  PgServerAddress s;
  s.host = host;
  s.port = qEnvironmentVariableIntValue("SORVANI_PG_PORT");
  if (s.port == 0) s.port = 5432;
  s.user = qEnvironmentVariable("SORVANI_PG_USER", QStringLiteral("postgres"));
  s.password = qEnvironmentVariable("SORVANI_PG_PASSWORD");
  return s;
}

}  // namespace fixture
