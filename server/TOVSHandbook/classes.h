// The classes of TOVSHandbook: Folder (path, row, save, delete), Folders (subfolders, the
// handbooks of a user or of a document), HandbookCopy, HandbookCopys (the copies of a folder)
// and Application (the global search, or the handbooks of a user).
#pragma once

#include <QObject>

#include "server/TOVSHandbook/policy.h"

namespace TOVSHandbook {

class Folder : public QObject, public server::Folder<Policy> {
  Q_OBJECT
 public:
  Folder() = default;
};

class Folders : public QObject, public server::Folders<Policy> {
  Q_OBJECT
 public:
  Folders() = default;
  // The stored query sSQL (View_User_Handbooks, View_Document_Handbooks) with Number = the number.
  ado::Recordset ViewUserHandbooks(std::int32_t lUserNumber, const QString& sSQL, const QString& sConnectionString);
  ado::Recordset ViewDocumentHandbooks(std::int32_t lDocumentNumber, const QString& sSQL,
                                       const QString& sConnectionString);
};

class HandbookCopy : public QObject, public server::Entity<Policy> {
  Q_OBJECT
 public:
  HandbookCopy() = default;
};

class HandbookCopys : public QObject {
  Q_OBJECT
 public:
  HandbookCopys() = default;
  // The stored query sSQL with Number = lFolder, neither filtered nor sorted.
  ado::Recordset View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString);
};

class Application : public QObject {
  Q_OBJECT
 public:
  Application() = default;
  // With iSearchContext 0 the copies whose columns contain the text (or, for a user-relation
  // search, whose stamps do), limited by modification date; otherwise the handbooks of the user
  // whose number sSearchText holds (13 when it is no whole number). bSQLServer is not needed.
  ado::Recordset Search(const QString& sConnectionString, const QString& sSearchText,
                        const server::ModifiedRange& modified, bool bMatchCase, bool bSQLServer,
                        bool bUserRelationSearch, std::int16_t iSearchContext);
};

}  // namespace TOVSHandbook
