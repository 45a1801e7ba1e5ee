// The layout of an installation: the system databases in appl/, one folder per data database
// in data/ (its database file and its documents, attachments and temporary documents), the
// export template in resources/templates/, and the help and logs folders.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/schema/database.h"

namespace schema {

// The folders of a data database below data/<Name>/, in one spelling (lower case) everywhere.
inline constexpr const char* kDatabaseFolder = "database";
inline constexpr const char* kDocumentsFolder = "documents";
inline constexpr const char* kAttachmentsFolder = "attachments";
inline constexpr const char* kTemporaryDocumentsFolder = "temporary documents";

// <prefix>/data/<name>, and the connection string of its SQLite database file.
QString dataFolder(const QString& prefix, const QString& name);
QString dataConnectionString(const QString& prefix, const QString& name);
// <prefix>/appl/<file> or, for the export template, <prefix>/resources/templates/<file>.
QString systemConnectionString(const QString& prefix, Kind kind);

// A database name is the name of its data folder (and of the server database): not empty, at
// most 100 characters, none of / \ : * ' . , - ? " < > | ( ) and no control character.
bool isValidDatabaseName(const QString& name);

// Copies an SQLite database file to a new file through the engine (not as bytes), so that the
// copy is whole even while the source is open and written. Raises com::Error
// (ado::err::ConnectionFailed) when either file cannot be opened or written.
void copyDatabaseFile(const QString& source, const QString& destination);

// Enters a data database in the catalogue of databases (a connection string) unless a row of
// that name, in any letter case, is there; returns whether it did.
bool registerDatabase(const QString& catalogue, const QString& name);

struct InstallationOptions {
  QStringList dataDatabases{QStringLiteral("Standard")};
  CreateOptions create;
};

// Makes the folders, creates each database that is missing (or brings the one there up to the
// schema), enters every data database in the catalogue, writes the server engine's scripts
// into SQLScripts/ (scripts.h), and writes the installation's folder
// as InstallDir into its own machine settings (<prefix>/settings). Returns one line per thing done,
// warnings included. Raises com::Error as createDatabase and upgradeDatabase do, and
// ado::err::InvalidArgument for an invalid database name (nothing is made then).
QStringList layOutInstallation(const QString& prefix, const InstallationOptions& options = {});

}  // namespace schema
