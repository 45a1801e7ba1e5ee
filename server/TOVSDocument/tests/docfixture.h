// The fixture of the document server's tests: a data database on the engine under test, a
// document folder beside it, and small writers of rows and files.
#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include "clients.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/testing/errors.h"
#include "platform/testing/fixtures.h"
#include "server/common/tests/datadb.h"

namespace doctest {

// A document row to add: Row().version(2).stage(4) ...
struct Row {
  int folder_ = 0;  // 0: the root folder
  QString id_ = QStringLiteral("D1");
  QString name_ = QStringLiteral("Plan");
  int version_ = 1;
  int issue_ = 1;
  int stage_ = 1;
  int parent_ = 0;  // 0: its own
  int documentType_ = 0;
  QString file_;    // "" none; "*" gives TOV<n>.txt with a file of that name

  Row& folder(int v) { folder_ = v; return *this; }
  Row& id(const QString& v) { id_ = v; return *this; }
  Row& version(int v) { version_ = v; return *this; }
  Row& issue(int v) { issue_ = v; return *this; }
  Row& stage(int v) { stage_ = v; return *this; }
  Row& parent(int v) { parent_ = v; return *this; }
  Row& documentType(int v) { documentType_ = v; return *this; }
  Row& file(const QString& v) { file_ = v; return *this; }
};

class DocTest : public fixture::EngineTest {
 public:
  void SetUp() override;

  const QString& cs() const { return connectionString(); }
  QString docs() const { return docs_; }
  QString docFile(const QString& name) const { return QDir(docs_).filePath(name); }
  // A file in the document folder with the given content.
  void writeDoc(const QString& name, const QByteArray& content = "content");
  QByteArray readDoc(const QString& name) const;

  int addFolder(const QString& name, int parent = 0, int type = 0);
  // A document row; its file is written when Row::file is "*".
  int addRow(const Row& r);
  int count(const QString& table, const QString& where = QStringLiteral("1 = 1"), const ado::Params& p = {}) const {
    return fake::count(cs(), table, where, p);
  }
  QVariant value(const QString& sql, const ado::Params& p = {}) const { return fake::scalar(cs(), sql, p); }
  void exec(const QString& sql, const ado::Params& p = {}) const { ado::Connection(cs()).Execute(sql, p); }
  int logCount(int operation) const { return count(QStringLiteral("TOVLog"), QStringLiteral("Operation = ?"), {operation}); }

  int root_ = 0;

 private:
  fixture::TempDir dir_;
  QString docs_;
};

using fixture::errorOf;

inline std::int32_t objectError(int code) { return com::vbObjectError + code; }

}  // namespace doctest
