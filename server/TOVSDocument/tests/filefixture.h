// The fixture of the search, import and export tests: the document fixture with a folder of
// files to import from, documents made by importing generated files, and the runs of the
// searches as lists of document names.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "docfixture.h"
#include "platform/ado/recordset.h"

namespace doctest {

// Document files holding known words: "quarterly budget review" as a phrase in the docx and the
// pdf, both words apart in the html, none of them in the txt (which holds "smørrebrød", written
// in Windows-1252).
QByteArray budgetDocx();
QByteArray budgetPdf();
QByteArray budgetHtml();
QByteArray plainTxt();

// The values of one field in every row of a recordset, from its first row, as text.
QStringList columnValues(ado::Recordset rs, const char* field);

class FileTest : public DocTest {
 public:
  // A file outside the document folder, to import from.
  QString source(const QString& name, const QByteArray& bytes);
  // A new draft row named `name` in `folder` (0: the root) whose file is imported from bytes.
  int importedDocument(const QString& name, int folder, const QString& fileName, const QByteArray& bytes);
  void import(int seq, const QString& fileName, const QByteArray& bytes);

  static QStringList names(const ado::Recordset& rs) { return columnValues(rs, "Name"); }

 private:
  fixture::TempDir sources_;
  int ids_ = 0;
};

}  // namespace doctest
