// Document files made by the tests: small packages, PDFs and texts holding known words in
// the six languages, and damaged or password-protected variants of them.
#pragma once

#include <QByteArray>
#include <QString>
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

// The words of Word's document.xml wrapped around the given body XML.
QByteArray wordDocument(const QByteArray& body);

}  // namespace samples
