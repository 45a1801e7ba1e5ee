// Where the pictures of a registration form's import file go in the document folder: never over
// a document file, never over another picture, and each written once.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

#include "platform/ado/connection.h"

namespace TOVSDocument {

struct Picture {
  QString path;
  QByteArray bytes;
};

// A name that would replace a document file (the system's names "TOV", a number and ".", and any
// name a document row of the database names), or a picture of the same name with other content,
// gets a fresh name, and the form's img elements follow it (renamed()); a picture already there
// with the same content is left as it is. A stored name must be a plain file name (no separator,
// no ".."): any other raises 52 naming it, before anything is written. A picture shown several
// times stands in the file several times under one name: the first is the one placed.
class PicturePlan {
 public:
  PicturePlan(const QString& documentPath, const ado::Connection& target) : path_(documentPath), t_(target) {}

  void add(const QString& name, const QByteArray& bytes);

  // The names that changed: name in the import file -> name in the folder.
  const QHash<QString, QString>& renamed() const { return renamed_; }
  // The files to write, once the rows that name the form are stored.
  const std::vector<Picture>& writes() const { return writes_; }

 private:
  bool fits(const QString& name, const QByteArray& bytes) const;
  QString freshName(const QString& name, const QByteArray& bytes) const;

  QString path_;
  ado::Connection t_;
  QSet<QString> placed_;  // names of the import file already seen
  QHash<QString, QString> renamed_;
  QSet<QString> taken_;   // names in the folder given out
  std::vector<Picture> writes_;
};

}  // namespace TOVSDocument
