// Helpers shared by the schema tests.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include "platform/adox/catalog.h"
#include "platform/com/error.h"
#include "platform/schema/schema.h"
#include "platform/testing/fixtures.h"

namespace schematest {

// The error a call raises, or a failure when it raises none.
template <typename F>
com::Error errorOf(F&& f) {
  try {
    f();
  } catch (const com::Error& e) {
    return e;
  }
  ADD_FAILURE() << "no error was raised";
  return com::Error(0, QString());
}

inline std::string text(const QString& s) { return s.toStdString(); }

// A copy of the source tree's schema folder, for tests that break a file.
inline QString copySchema(const fixture::TempDir& dir) {
  const QString to = dir.file(QStringLiteral("schema"));
  QDir().mkpath(to);
  const QDir from(fixture::resourceDir() + QStringLiteral("/schema"));
  for (const QString& f : from.entryList(QDir::Files)) QFile::copy(from.filePath(f), QDir(to).filePath(f));
  return to;
}

inline void writeFile(const QString& path, const QByteArray& content) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(content);
}

inline QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares a table as the catalogue reads it with its definition: names, order, types, sizes,
// nullability, defaults, auto-numbering, keys and indexes.
inline void expectSameTable(const adox::TableDef& want, const adox::TableDef& have, const std::string& where) {
  ASSERT_EQ(want.columns.size(), have.columns.size()) << where << " " << text(want.name);
  for (std::size_t i = 0; i < want.columns.size(); ++i) {
    const adox::ColumnDef& w = want.columns[i];
    const adox::ColumnDef& h = have.columns[i];
    const std::string at = where + " " + text(want.name) + "." + text(w.name);
    EXPECT_EQ(text(w.name), text(h.name)) << at;
    EXPECT_EQ(w.type, h.type) << at;
    EXPECT_EQ(w.size, h.size) << at;
    EXPECT_EQ(w.nullable, h.nullable) << at;
    EXPECT_EQ(w.autoIncrement, h.autoIncrement) << at;
    EXPECT_EQ(w.defaultValue.isValid(), h.defaultValue.isValid()) << at;
    if (w.defaultValue.isValid() && h.defaultValue.isValid()) {
      EXPECT_EQ(text(w.defaultValue.toString()), text(h.defaultValue.toString())) << at;
    }
  }
  ASSERT_EQ(want.indexes.size(), have.indexes.size()) << where << " " << text(want.name);
  for (const adox::IndexDef& w : want.indexes) {
    bool found = false;
    for (const adox::IndexDef& h : have.indexes) {
      if (h.name.compare(w.name, Qt::CaseInsensitive) != 0) continue;
      found = true;
      EXPECT_EQ(text(w.columns.join(u',')), text(h.columns.join(u','))) << where << " " << text(want.name) << " " << text(w.name);
      EXPECT_EQ(w.unique, h.unique) << where << " " << text(w.name);
      EXPECT_EQ(w.primaryKey, h.primaryKey) << where << " " << text(w.name);
    }
    EXPECT_TRUE(found) << where << " " << text(want.name) << " lacks the index " << text(w.name);
  }
}

}  // namespace schematest
