// The fixture of the client components' tests, on both engines: the data database on the engine
// under test, an SQLite application settings database beside it, one session logged on as a
// test user (language 5000, logging on), and helpers for list views and entry objects.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/com/session.h"
#include "server/common/template/testing/datatest.h"

namespace clienttest {

class ClientTest : public servertest::DataTest {
 protected:
  void SetUp() override;

  com::Session& session() { return session_; }
  const QString& applCs() const { return applCs_; }
  std::int32_t userNumber() const { return user_; }
  static QString userId() { return QStringLiteral("tu"); }
  static QString userName() { return QStringLiteral("Test User"); }
  // The log-on values of the session, as the program writes them.
  com::LogonValues logon() const;

  // A TOVView row of `module` for `owner` (1: the default views) naming a stored query.
  std::int32_t addView(int module, int owner, int position, const QString& name, const QString& objectSql);
  // A stored query of the test that lists the rows of `table` in folder :Number.
  static void addFolderQuery(const QString& name, const QString& table);
  // Runs a statement of the test's own on a database.
  static void exec(const QString& cs, const QString& sql, const ado::Params& p = {});
  // An entry object by ProgID in the test's session, whose Views is read.
  std::unique_ptr<QObject> entry(const QString& progId);
  // The error number that f raises, 0 when it raises none.
  template <class F>
  static std::int32_t numberOf(F&& f) {
    try {
      f();
    } catch (const com::Error& e) {
      return e.number();
    }
    return 0;
  }

 private:
  com::Session session_;
  QString applCs_;
  std::int32_t user_ = 0;
};

}  // namespace clienttest
