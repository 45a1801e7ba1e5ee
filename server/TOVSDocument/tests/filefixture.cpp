// The fixture of the search, import and export tests.
#include "filefixture.h"

#include "platform/fulltext/tests/sample_files.h"
#include "server/TOVSDocument/document.h"

namespace doctest {

// Generates small documents with known words, writes them to a temporary folder and runs them
// through the component's own Import, so a test starts from a row and file made by the real code.
// importedDocument() adds the row first; import() then loads it by its number and has source()
// write the file to read.
QByteArray budgetDocx() {
  return samples::zipPackage(samples::docxParts(samples::wordDocument(
      "<w:p><w:r><w:t>The quarterly budget review</w:t></w:r></w:p><w:p><w:r><w:t>Ærø kommune</w:t></w:r></w:p>")));
}

QByteArray budgetPdf() { return samples::pdf({{"Minutes: the quarterly budget review was held."}}); }

QByteArray budgetHtml() {
  return "<html><body><p>Budget <b>for</b> the quarterly meeting</p><img src=\"logo.png\"></body></html>";
}

// The literal is split before the final "d" because a hex escape takes every hex digit after it:
// "\xF8d" would be one escape, out of range.
QByteArray plainTxt() { return "Nothing of interest in here: sm\xF8" "rrebr\xF8" "d.\r\n"; }

QString FileTest::source(const QString& name, const QByteArray& bytes) {
  const QString path = sources_.file(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  // Leaving the function closes f, so the bytes are on disk before Import opens the path.
  return path;
}

int FileTest::importedDocument(const QString& name, int folder, const QString& fileName, const QByteArray& bytes) {
  Row r;
  r.name_ = name;
  r.id_ = QStringLiteral("F%1").arg(++ids_);
  r.folder(folder);
  const int seq = addRow(r);
  import(seq, fileName, bytes);
  return seq;
}

void FileTest::import(int seq, const QString& fileName, const QByteArray& bytes) {
  fake::Document d(cs(), docs(), seq);
  TOVSDocument::Document().Import(&d, source(fileName, bytes), 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"));
}

QStringList columnValues(ado::Recordset rs, const char* field) {
  QStringList out;
  // MoveFirst on an empty ADO recordset raises an error, so no rows gives an empty list here.
  if (rs.Bof() && rs.Eof()) return out;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.value(QLatin1String(field)).toString();
  return out;
}

}  // namespace doctest
