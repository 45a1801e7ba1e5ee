// Document files made by the tests: small packages, PDFs and texts holding known words in
// the six languages, and damaged or password-protected variants of them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

namespace samples {

struct Part {
  QString name;
  QByteArray data;
  bool encrypted = false;  // zip-level password protection (traditional PKWARE)
};

// A zip package with the parts in this order; the first part is stored uncompressed when
// it is ODF's "mimetype".
QByteArray zipPackage(const std::vector<Part>& parts);

std::vector<Part> docxParts(const QByteArray& documentXml);
QByteArray docx();
QByteArray xlsx();
QByteArray pptx();
std::vector<Part> odtParts(bool encryptedManifest);
QByteArray odt();

// A PDF with one Helvetica text object per page (WinAnsi bytes, one line per entry) and a
// correct cross-reference table. With a user password, it is encrypted with the standard
// security handler (RC4, 40 bits) and cannot be read without the password.
QByteArray pdf(const std::vector<std::vector<QByteArray>>& pages, const QByteArray& userPassword = {});
QByteArray samplePdf();

QByteArray html();
QByteArray rtf();
QByteArray windows1252Text();

// The old binary Office formats, in a compound file of 512-byte sectors whose streams are
// each at least 4096 bytes long (so none lives in the mini stream):
// a Word 97 document whose text is one piece, of 8-bit (Windows-1252) or of UTF-16
// characters, paragraphs ending in '\r'; an Excel 97 workbook of one sheet, text cells
// through the shared string table and numbers as numbers; a PowerPoint stream of text atoms.
QByteArray compoundFile(const std::vector<std::pair<QString, QByteArray>>& streams);
QByteArray doc(const QString& text, bool utf16 = false);
QByteArray xls(const std::vector<QVariantList>& rows);
QByteArray ppt(const QStringList& texts);

// The words of Word's document.xml wrapped around the given body XML.
QByteArray wordDocument(const QByteArray& body);

}  // namespace samples
