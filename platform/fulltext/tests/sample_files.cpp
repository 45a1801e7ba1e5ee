// The test documents, written byte by byte: packages through libzip, PDFs by hand.
#include "sample_files.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QFile>
#include <QStringEncoder>
#include <algorithm>
#include <stdexcept>
#include <zip.h>

namespace samples {
namespace {

// Declares the two file extensions alone, with no entry for a single part, which is why docx(),
// xlsx() and pptx() can share it. The main part is named by rootRels() instead.
const QByteArray kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>)";

// The target is a path from the package root without a leading slash, and must equal the name of a
// part in the same package, such as "word/document.xml".
QByteArray rootRels(const char* target) {
  return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target=")") +
         target + R"("/></Relationships>)";
}

// The two literals join into one string; the space that ends the first keeps the attributes apart.
constexpr const char* kWordNs =
    R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")";

// The root is a local name without its prefix, used for both the start and the end tag: "hdr"
// gives <w:hdr ...> and </w:hdr>. The body goes in as XML, unescaped.
QByteArray wordPart(const char* root, const QByteArray& body) {
  return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + "\n<w:" + root + " " + kWordNs +
         ">" + body + "</w:" + root + ">";
}

// RC4 is its own inverse, so the same call encrypts and decrypts, and the output is as long as the
// input. The key must not be empty, because its size is the divisor in the key schedule.
QByteArray rc4(const QByteArray& key, const QByteArray& data) {
  unsigned char s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xFF;
    std::swap(s[i], s[j]);
  }
  QByteArray out(data.size(), '\0');
  // Both indices start again from 0 here, but the permutation left by the key schedule is kept and
  // goes on changing with each output byte.
  for (int n = 0, i = 0, j = 0; n < data.size(); ++n) {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    std::swap(s[i], s[j]);
    out[n] = static_cast<char>(data[n] ^ s[(s[i] + s[j]) & 0xFF]);
  }
  return out;
}

QByteArray md5(const QByteArray& data) { return QCryptographicHash::hash(data, QCryptographicHash::Md5); }

// The standard security handler, revision 2 (the PDF reference's algorithms 2 to 4).
struct PdfSecurity {
  // The owner and user entries are 32 bytes each, the file key 5 and the id 16. All are set once
  // by the constructor.
  QByteArray owner, user, fileKey, id;
  // This value is hashed into the file key and also printed as /P by pdf(). Both must come from
  // this constant, or a reader would derive another key.
  static constexpr int permissions = -44;

  // Brings a password to exactly 32 bytes: six characters are followed by the first 26 padding
  // bytes, a longer password is cut at 32, and an empty one gives the padding itself.
  static QByteArray padded(const QByteArray& password) {
    static const QByteArray padding = QByteArray::fromHex(
        "28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A");
    return (password + padding).left(32);
  }

  // The order matters: the file key hashes the owner entry, and the user entry is encrypted with
  // the file key.
  explicit PdfSecurity(const QByteArray& userPassword) {
    id = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
    // The owner password is the user password with a prefix, so the two differ. Its hash, cut to 5
    // bytes, encrypts the padded user password.
    owner = rc4(md5(padded("owner-" + userPassword)).left(5), padded(userPassword));
    QByteArray p(4, '\0');
    // Lowest byte first, as the key derivation expects: -44 is 0xFFFFFFD4 and becomes D4 FF FF FF.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((static_cast<unsigned>(permissions) >> (8 * i)) & 0xFF);
    fileKey = md5(padded(userPassword) + owner + p + id).left(5);
    // This is what a reader checks a password against: it derives the file key from the password,
    // encrypts the same padding and compares the result with /U.
    user = rc4(fileKey, padded({}));
  }

  // Each object has its own key: the file key, three bytes of the object number and two zero bytes
  // for generation 0, hashed and cut to 5 + 5 = 10 bytes. The number must be the one the stream
  // carries in the file; object 5 appends 05 00 00 00 00.
  QByteArray encrypt(int object, const QByteArray& data) const {
    QByteArray k = fileKey;
    k.append(static_cast<char>(object & 0xFF)).append(static_cast<char>((object >> 8) & 0xFF));
    k.append(static_cast<char>((object >> 16) & 0xFF)).append('\0').append('\0');
    return rc4(md5(k).left(10), data);
  }
};

// Lines go between the parentheses as they are, so a caller must escape parentheses and
// backslashes itself. That also lets samplePdf() pass octal escapes through.
QByteArray pdfText(const std::vector<QByteArray>& lines) {
  QByteArray s = "BT /F1 12 Tf 72 760 Td";
  // Td moves relative to the start of the current line, so the baselines are at 760, 742, 724 and
  // so on. Nothing wraps or starts a new page.
  for (const QByteArray& line : lines) s += " (" + line + ") Tj 0 -18 Td";
  return s + " ET";
}

}  // namespace

// libzip works on a file here, so the archive is built in a temporary directory, which is removed
// when dir goes out of scope, and its bytes are read back. Failures are thrown as
// std::runtime_error.
QByteArray zipPackage(const std::vector<Part>& parts) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("package.zip")));
  int error = 0;
  zip_t* z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) throw std::runtime_error("cannot create a zip file");
  for (const Part& part : parts) {
    // The final 0 leaves the buffer with the caller. libzip does not copy it and reads it as late
    // as zip_close(), so the parts must stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(z, part.data.constData(), static_cast<zip_uint64_t>(part.data.size()), 0);
    // Without the overwrite flag a second part of the same name is refused, and the negative index
    // leads to the exception.
    const zip_int64_t index = zip_file_add(z, part.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error("cannot add a zip entry");
    // Matched by name, not by position: putting this part first is left to whoever builds the
    // list, as odtParts() does.
    if (part.name == u"mimetype") zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    // Encryption is set per entry, so one package can mix readable and protected parts.
    if (part.encrypted &&
        zip_file_set_encryption(z, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, "secret") != 0)
      throw std::runtime_error("cannot encrypt a zip entry");
  }
  // The entries are compressed, encrypted and written only now, so the file cannot be read back
  // before this call.
  if (zip_close(z) != 0) throw std::runtime_error("cannot write the zip file");
  QFile f(QString::fromUtf8(path));
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the zip file back");
  return f.readAll();
}

// The body is XML, not plain text: an ampersand must arrive as &amp;, as it does in docx().
QByteArray wordDocument(const QByteArray& body) { return wordPart("document", "<w:body>" + body + "</w:body>"); }

// Returns the parts unzipped, so a caller can change, drop or encrypt some before zipPackage().
// There is no word/_rels part, so the header and footer are found by their paths, not through a
// relationship.
std::vector<Part> docxParts(const QByteArray& documentXml) {
  return {
      {QStringLiteral("[Content_Types].xml"), kContentTypes},
      {QStringLiteral("_rels/.rels"), rootRels("word/document.xml")},
      {QStringLiteral("word/document.xml"), documentXml},
      {QStringLiteral("word/header1.xml"), wordPart("hdr", "<w:p><w:r><w:t>Kopfzeile mit Tõnis</w:t></w:r></w:p>")},
      {QStringLiteral("word/footer1.xml"), wordPart("ftr", "<w:p><w:r><w:t>Pied de page déjà vu</w:t></w:r></w:p>")},
  };
}

QByteArray docx() {
  // The w:tab inside w:tabs defines a tab stop and is no character, unlike the w:tab between
  // "first" and "second". The runs of the second paragraph join to "Grüße aus München"; xml:space
  // keeps the spaces at their edges.
  const QByteArray body =
      // Paragraphs end words: "fløde" and "Grüße" must not run together.
      "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>"
      "<w:r><w:t>Rødgrød med fløde</w:t></w:r></w:p>"
      // One word over several runs, a phrase over formatted runs.
      "<w:p><w:r><w:t xml:space=\"preserve\">Grüße </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>aus</w:t></w:r>"
      "<w:r><w:t xml:space=\"preserve\"> Mün</w:t></w:r><w:r><w:t>chen</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>first</w:t><w:tab/><w:t>second</w:t><w:br/><w:t>third</w:t></w:r></w:p>"
      // Deleted text and field codes are not text of the document.
      "<w:p><w:del w:id=\"1\"><w:r><w:delText>verworfen</w:delText></w:r></w:del>"
      "<w:r><w:instrText xml:space=\"preserve\"> HYPERLINK \"http://feldcode.example\" </w:instrText></w:r>"
      "<w:r><w:t>el niño &amp; mañana</w:t></w:r></w:p>"
      // A text box comes twice, as the drawing and as its fallback.
      "<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:t>Tekstboks</w:t></mc:Choice>"
      "<mc:Fallback><w:t>Tekstboks</w:t></mc:Fallback></mc:AlternateContent></w:r></w:p>";
  return zipPackage(docxParts(wordDocument(body)));
}

QByteArray xlsx() {
  // Cells refer to these entries by position, from 0. Entry 1 is split over two formatted runs.
  // Entry 2 has a phonetic reading beside its text, and no cell of the sheet refers to it.
  const QByteArray sst = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">
<si><t>Ærø kommune</t></si>
<si><r><t xml:space="preserve">mañana </t></r><r><rPr><b/></rPr><t>temprano</t></r></si>
<si><t>東京</t><rPh sb="0" eb="2"><t>とうきょう</t></rPh></si>
</sst>)";
  // With t="s" the value is an index into the shared strings, so A1 is "Ærø kommune" and not 0. C1
  // has no type and is the number 4711. Row 2 carries its text inline, and C2 has a formula next
  // to its stored result.
  const QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1"><v>4711</v></c></row>
<row r="2"><c r="A2" t="inlineStr"><is><t>šokolaad</t></is></c><c r="B2" t="inlineStr"><is><t>jäätis</t></is></c>
<c r="C2"><f>SUM(C1:C1)</f><v>4711</v></c></row>
</sheetData></worksheet>)";
  // The sheet has no relationship id and the package no xl/_rels, so the worksheet is found by its
  // path.
  const QByteArray workbook = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets><sheet name="Ark1" sheetId="1"/></sheets></workbook>)";
  return zipPackage({{QStringLiteral("[Content_Types].xml"), kContentTypes},
                     {QStringLiteral("_rels/.rels"), rootRels("xl/workbook.xml")},
                     {QStringLiteral("xl/workbook.xml"), workbook},
                     {QStringLiteral("xl/sharedStrings.xml"), sst},
                     {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}});
}

// The presentation part is an empty root element without a slide list, so the order of the slides
// can come only from the numbers in their file names. Sorted as text, slide10 would come before
// slide2.
QByteArray pptx() {
  auto slide = [](const QByteArray& text) {
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<p:sld xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main">
<p:cSld><p:spTree><p:sp><p:txBody><a:p><a:r><a:rPr lang="da-DK"/><a:t>)") +
           text + "</a:t></a:r></a:p></p:txBody></p:sp></p:spTree></p:cSld></p:sld>";
  };
  // Stored out of order: slide 10 comes after slide 2 by number, not by name.
  return zipPackage({{QStringLiteral("[Content_Types].xml"), kContentTypes},
                     {QStringLiteral("_rels/.rels"), rootRels("ppt/presentation.xml")},
                     {QStringLiteral("ppt/presentation.xml"), "<p:presentation xmlns:p=\"x\"/>"},
                     {QStringLiteral("ppt/slides/slide10.xml"), slide("tiende dias")},
                     {QStringLiteral("ppt/slides/slide1.xml"), slide("første dias")},
                     {QStringLiteral("ppt/slides/slide2.xml"), slide("anden dias")}});
}

// The flag changes the manifest alone: content.xml stays readable XML and no part gets zip-level
// encryption. A reader has to look at the manifest to see the document declared as encrypted.
std::vector<Part> odtParts(bool encryptedManifest) {
  const QByteArray encryption =
      encryptedManifest ? R"(<manifest:encryption-data manifest:checksum-type="SHA1/1K" manifest:checksum="x">
<manifest:algorithm manifest:algorithm-name="Blowfish CFB" manifest:initialisation-vector="x"/>
</manifest:encryption-data>)"
                        : "";
  const QByteArray manifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>
<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml">)" +
                              encryption + "</manifest:file-entry></manifest:manifest>";
  // Some word breaks exist only as elements: text:s stands for two spaces here, text:tab for a
  // tab. Joining the character data alone would give "Tõnissõijäätist" and "Zeilezwei". The word
  // "gelöscht" belongs to a tracked deletion, "Stilname" is an attribute value, and the annotation
  // has an author and a date besides its text.
  const QByteArray content = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/">
<office:automatic-styles><style:style xmlns:style="s" style:name="Stilname"/></office:automatic-styles>
<office:body><office:text>
<text:tracked-changes><text:changed-region><text:deletion><text:p>gelöscht</text:p></text:deletion></text:changed-region></text:tracked-changes>
<text:h text:outline-level="1">Überschrift</text:h>
<text:p>Tõnis<text:s text:c="2"/>sõi<text:tab/>jäätist, <text:span>l’élève</text:span> était là</text:p>
<text:p>Zeile<text:line-break/>zwei<office:annotation><dc:creator>Anna Autorin</dc:creator><dc:date>2024-01-01</dc:date><text:p>Randbemerkung</text:p></office:annotation></text:p>
</office:text></office:body></office:document-content>)";
  // The mimetype part has to stay first, since zipPackage() keeps the order of the list.
  return {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
          {QStringLiteral("META-INF/manifest.xml"), manifest},
          {QStringLiteral("content.xml"), content}};
}

QByteArray odt() { return zipPackage(odtParts(false)); }

// An object's number is its index in the vector plus one, so the order of the push_back calls is
// the numbering that the references rely on. An empty password gives a plain file.
QByteArray pdf(const std::vector<std::vector<QByteArray>>& pages, const QByteArray& userPassword) {
  const bool encrypted = !userPassword.isEmpty();
  // Built in both cases; without a password its values are not written anywhere.
  const PdfSecurity security(userPassword.isEmpty() ? QByteArray("unused") : userPassword);
  const int pageCount = static_cast<int>(pages.size());
  // Objects: 1 catalogue, 2 page tree, 3 font, then a page and its contents for each page,
  // then the encryption dictionary.
  std::vector<QByteArray> objects;
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  QByteArray kids;
  // Page i is object 4 + 2i and its contents 5 + 2i. Two pages are objects 4 and 6 with contents 5
  // and 7, and the encryption dictionary, if there is one, is object 8.
  for (int i = 0; i < pageCount; ++i) kids += QByteArray::number(4 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageCount) + " >>");
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (int i = 0; i < pageCount; ++i) {
    const int contents = 5 + 2 * i;
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
                      "/Contents " + QByteArray::number(contents) + " 0 R >>");
    QByteArray stream = pdfText(pages[static_cast<size_t>(i)]);
    // Encrypted under the number of the contents object, not of the page. It must happen before
    // the stream is written out below, because the plain text would otherwise end up in the file.
    if (encrypted) stream = security.encrypt(contents, stream);
    objects.push_back("<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
  }
  // Pushed last, so that its number equals objects.size(), which the trailer uses. /Length 40 is
  // in bits and matches the 5-byte file key.
  if (encrypted)
    objects.push_back("<< /Filter /Standard /V 1 /R 2 /Length 40 /P " + QByteArray::number(PdfSecurity::permissions) +
                      " /O <" + security.owner.toHex() + "> /U <" + security.user.toHex() + "> >>");

  // The four bytes above 0x7F in the comment line tell programs that the file is binary.
  QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<qsizetype> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so the offset points at the first digit of its "N 0
    // obj" line.
    offsets.push_back(out.size());
    out += QByteArray::number(static_cast<int>(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = out.size();
  // One entry more than there are objects: entry 0 is the head of the list of free objects.
  out += "xref\n0 " + QByteArray::number(static_cast<int>(objects.size() + 1)) + "\n0000000000 65535 f \n";
  // An entry must be exactly 20 bytes, because readers compute its position: 10 digits, then 10
  // more characters including the space before the line feed.
  for (const qsizetype offset : offsets) out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<< /Size " + QByteArray::number(static_cast<int>(objects.size() + 1)) + " /Root 1 0 R";
  // The id must be the one hashed into the file key; with another, the right password would no
  // longer open the file.
  if (encrypted)
    out += " /Encrypt " + QByteArray::number(static_cast<int>(objects.size())) + " 0 R /ID [<" + security.id.toHex() +
           "> <" + security.id.toHex() + ">]";
  out += " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

// The doubled backslashes leave the escapes to the PDF reader: the stream holds the four
// characters \370, which stand for byte 0xF8, the ø of the font's encoding.
QByteArray samplePdf() {
  // WinAnsi bytes in octal: \370 ø, \346 æ, \345 å, \374 ü, \337 ß, \361 ñ, \351 é, \365 õ.
  return pdf({{"Quality manual", "R\\370dgr\\370d med fl\\370de", "Gr\\374\\337e aus M\\374nchen"},
              {"ma\\361ana el ni\\361o", "l'\\351l\\350ve d\\351j\\340 vu", "T\\365nis s\\365i j\\344\\344tist"}});
}

// The words in style and script are not visible text, and "a < b && c" inside the script is not
// markup. "Hel" and "lo" form one word across the bold tag, while "one" and "two" are separated
// only by their div elements.
QByteArray html() {
  // Written in UTF-8 although it claims another charset: the bytes decide.
  return QByteArray(R"(<!DOCTYPE html>
<html><head><meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">
<title>Titelwort</title><style>p { font-family: stilwort; }</style>
<script>var skriptwort = "a < b && c";</script></head>
<body><h1>Caf&eacute; &amp; cr&egrave;me br&ucirc;l&eacute;e</h1>
<p>Bl&aring;b&aelig;r fra &AElig;r&oslash;, 10&nbsp;&euro;</p>
<p>Tõnis sõi jäätist</p>
<p>Hel<b>lo</b> <i>world</i></p><div>one</div><div>two</div>
<script type="text/javascript">document.write("skriptzwei");</script>
</body></html>)");
}

QByteArray rtf() {
  return QByteArray(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fnil\fcharset186 Arial Baltic;}}
{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}}{\info{\title Geheimtitel}{\author Forfatter}}
{\*\generator Riched20 10.0.19041;}\viewkind4\uc1
\pard R\'f8dgr\'f8d med fl\'f8de, bl\'e5b\'e6r\par
Gr\u252?\u223?e aus M\u252?nchen\par
{\f1 \'f0okolaad ja T\'f5nis}\par
{\field{\*\fldinst HYPERLINK "http://feldcode.example"}{\fldrslt Linktekst}}\par
{\pict\wmetafile8\picw100\pich100 0a0b0c0d0e0f}\par
{\uc2 \u8364\'80\'80 Euro}\par
caf\'e9 cr\'e8me\tab br\'fbl\'e9e\par
el ni\u241\'f1o \{literal\}\par
})");
}

// The literals are split where a hex digit follows an escape: "\x93c" would be read as one longer
// escape. The bytes are not valid UTF-8, so decodeTextFile() falls back to Windows-1252.
QByteArray windows1252Text() {
  return QByteArray("Sm\xF6rg\xE5s caf\xE9 \x80 \x93" "citat\x94 Stra\xDF" "e ma\xF1" "ana \xC6r\xF8\r\n");
}

namespace {

// Markers at the top of the 32-bit range, not sector numbers. kFreeSector and kNoStream share a
// value, but the first stands in sector tables and the second in directory links.
constexpr quint32 kEndOfChain = 0xFFFFFFFE, kFreeSector = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD, kNoStream = 0xFFFFFFFF;

// Writes in place, lowest byte first, so the array must already reach past at + 1: 0xA5EC becomes
// EC A5.
void put16(QByteArray& b, qsizetype at, quint16 v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}
void put32(QByteArray& b, qsizetype at, quint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
QByteArray le16(quint16 v) {
  QByteArray b(2, '\0');
  put16(b, 0, v);
  return b;
}
QByteArray le32(quint32 v) {
  QByteArray b(4, '\0');
  put32(b, 0, v);
  return b;
}
// No terminator is added. The size counts UTF-16 units, so a character outside the basic plane
// takes 4 bytes.
QByteArray utf16(const QString& s) { return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2); }
// Rounds up to whole sectors: 512 bytes take 1, 513 take 2.
qsizetype sectors(qsizetype bytes) { return (bytes + 511) / 512; }

// A BIFF record.
QByteArray record(quint16 type, const QByteArray& body) { return le16(type) + le16(static_cast<quint16>(body.size())) + body; }

}  // namespace

// The file is the header, then the FAT sectors, the directory and the streams, in this order
// without gaps. Sector numbers start after the header, so sector n is at byte (n + 1) * 512.
QByteArray compoundFile(const std::vector<std::pair<QString, QByteArray>>& streams) {
  std::vector<QByteArray> data;
  // The padded size is also the one the directory records, so a short stream reads back as 4096
  // bytes with zeros at its end. The formats inside must mark their own end.
  for (const auto& [name, bytes] : streams) data.push_back(bytes.size() < 4096 ? bytes + QByteArray(4096 - bytes.size(), '\0') : bytes);
  // One 128-byte entry per stream plus the root: three streams fill one sector, a fourth needs a
  // second.
  const qsizetype dirSectors = sectors((static_cast<qsizetype>(data.size()) + 1) * 128);
  qsizetype used = dirSectors;
  for (const QByteArray& d : data) used += sectors(d.size());
  // The FAT also describes its own sectors, at 128 entries each, so it grows until it covers them
  // too. One small stream uses 1 + 8 sectors and one FAT sector is enough; 128 used sectors need
  // two.
  qsizetype fatSectors = 1;
  while (fatSectors * 128 < used + fatSectors) ++fatSectors;
  std::vector<quint32> fat(static_cast<size_t>(fatSectors), kFatSector);
  // The next free sector is always fat.size(), so a chain is a run of neighbours: three sectors
  // starting at 2 get the entries 3, 4 and end of chain.
  const auto chain = [&fat](qsizetype count) {
    const auto start = static_cast<quint32>(fat.size());
    for (qsizetype i = 0; i < count; ++i) fat.push_back(i + 1 < count ? static_cast<quint32>(fat.size() + 1) : kEndOfChain);
    return start;
  };
  // Chains are allocated in the order in which the data is appended at the end of the function;
  // changing one order without the other would make the sector numbers wrong.
  const quint32 dirStart = chain(dirSectors);
  std::vector<quint32> starts;
  for (const QByteArray& d : data) starts.push_back(chain(sectors(d.size())));
  fat.resize(static_cast<size_t>(fatSectors * 128), kFreeSector);

  QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  header += QByteArray(16, '\0') + le16(0x3E) + le16(3) + le16(0xFFFE) + le16(9) + le16(6) + QByteArray(6, '\0');
  for (quint32 v : {0u, static_cast<quint32>(fatSectors), dirStart, 0u, 4096u, kEndOfChain, 0u, kEndOfChain, 0u}) header += le32(v);
  // These 109 slots complete the header: 76 + 109 * 4 = 512 bytes. They are the only place that
  // lists FAT sectors, which limits the file to 109 * 128 = 13952 sectors.
  for (qsizetype i = 0; i < 109; ++i) header += le32(i < fatSectors ? static_cast<quint32>(i) : kFreeSector);

  // The directory: the root, then the streams as a chain of right siblings.
  const auto entry = [](const QString& name, quint8 type, quint32 child, quint32 right, quint32 start, quint32 size) {
    // The name and its two-byte terminator must fit in 64 bytes, which allows 31 UTF-16 units.
    QByteArray e = utf16(name) + QByteArray(2, '\0');
    // Taken before the padding and with the terminator: "1Table" counts 14 bytes.
    const auto nameBytes = static_cast<quint16>(e.size());
    e += QByteArray(64 - e.size(), '\0');
    e += le16(nameBytes) + char(type) + char(1) + le32(kNoStream) + le32(right) + le32(child) + QByteArray(16 + 4 + 16, '\0');
    return e + le32(start) + le32(size) + le32(0);
  };
  // Directory entries are numbered from 0, the root. Its child is entry 1, the first stream, or
  // none if there are no streams.
  QByteArray directory = entry(QStringLiteral("Root Entry"), 5, data.empty() ? kNoStream : 1, kNoStream, kEndOfChain, 0);
  // Stream i is entry i + 1, so its right sibling is i + 2, and the last has none.
  for (size_t i = 0; i < data.size(); ++i)
    directory += entry(streams[i].first, 2, kNoStream, i + 1 < data.size() ? static_cast<quint32>(i + 2) : kNoStream, starts[i],
                       static_cast<quint32>(data[i].size()));
  directory += QByteArray(dirSectors * 512 - directory.size(), '\0');

  QByteArray out = header;
  for (quint32 v : fat) out += le32(v);
  out += directory;
  for (const QByteArray& d : data) out += d + QByteArray(sectors(d.size()) * 512 - d.size(), '\0');
  return out;
}

QByteArray doc(const QString& text, bool wide) {
  constexpr qsizetype kTextAt = 0x800;
  const QByteArray bytes = wide ? utf16(text) : QStringEncoder(QStringEncoder::Latin1).encode(text);
  // Starts as zeros, so fields not set below are 0, and is long enough for the put calls, which do
  // not extend it.
  QByteArray word(kTextAt, '\0');
  put16(word, 0x00, 0xA5EC);                 // wIdent
  put16(word, 0x02, 0x00C1);                 // nFib: Word 97
  put16(word, 0x06, 0x0409);                 // lid
  put16(word, 0x0A, 0x0200 | 0x1000);        // the table stream is 1Table; extended characters
  put16(word, 0x0C, 0x00BF);                 // nFibBack
  put32(word, 0x18, kTextAt);                // fcMin
  put32(word, 0x1C, kTextAt + bytes.size()); // fcMac
  put16(word, 0x20, 14);                     // csw
  put16(word, 0x3E, 22);                     // cslw
  put32(word, 0x40, kTextAt + bytes.size()); // cbMac
  // Counted in characters, unlike the byte positions above; the two differ when the text is wide.
  put32(word, 0x4C, text.size());            // ccpText
  put16(word, 0x98, 93);                     // cbRgFcLcb
  // The piece table: one piece of all the text; an 8-bit piece is marked in its file position.
  const quint32 fc = wide ? kTextAt : (kTextAt * 2) | 0x40000000;
  // The 16 bytes announced are two character positions and one 8-byte piece descriptor. For 8-bit
  // text the position is stored doubled with the mark added, 0x40001000 for 0x800, and a reader
  // halves it again.
  const QByteArray clx = QByteArray(1, '\x02') + le32(16) + le32(0) + le32(text.size()) + le16(0) + le32(fc) + le16(0);
  put32(word, 0x1A2, 0);                     // fcClx
  // The real 21 bytes, since compoundFile() pads the table stream to 4096.
  put32(word, 0x1A6, clx.size());            // lcbClx
  return compoundFile({{QStringLiteral("WordDocument"), word + bytes}, {QStringLiteral("1Table"), clx}});
}

QByteArray xls(const std::vector<QVariantList>& rows) {
  QStringList strings;
  qsizetype columns = 0;
  // Collects each distinct text once, in order of first appearance; its index is what the text
  // cells store later.
  for (const QVariantList& r : rows) {
    columns = std::max(columns, r.size());
    for (const QVariant& v : r)
      if (v.typeId() == QMetaType::QString && !strings.contains(v.toString())) strings << v.toString();
  }
  const auto bof = [](quint16 kind) { return record(0x0809, le16(0x0600) + le16(kind) + le16(0x0DBB) + le16(0x07CC) + le32(0) + le32(6)); };
  QByteArray sst = le32(static_cast<quint32>(strings.size())) + le32(static_cast<quint32>(strings.size()));
  // A length in characters, a flag byte for 16-bit characters, then the text. The whole table goes
  // into one record with a 16-bit length, so it must stay below 65536 bytes.
  for (const QString& s : strings) sst += le16(static_cast<quint16>(s.size())) + char(1) + utf16(s);
  const QByteArray sheetName("Ark1");
  const auto globals = [&](quint32 sheetAt) {
    return bof(0x0005) + record(0x0085, le32(sheetAt) + char(0) + char(0) + char(sheetName.size()) + char(0) + sheetName) +
           record(0x00FC, sst) + record(0x000A, {});
  };
  // The globals contain the position of the sheet, which begins right after them. The offset takes
  // four bytes whatever its value, so a first pass with 0 gives the size to put into the second.
  const QByteArray head = globals(static_cast<quint32>(globals(0).size()));
  // The ranges give the first row and column and one past the last: two rows of three columns are
  // 0, 2, 0, 3.
  QByteArray sheet = bof(0x0010) + record(0x0200, le32(0) + le32(static_cast<quint32>(rows.size())) + le16(0) +
                                                      le16(static_cast<quint16>(columns)) + le16(0));
  for (size_t i = 0; i < rows.size(); ++i)
    for (qsizetype j = 0; j < rows[i].size(); ++j) {
      const QVariant& v = rows[i][j];
      const QByteArray cell = le16(static_cast<quint16>(i)) + le16(static_cast<quint16>(j)) + le16(15);
      if (v.typeId() == QMetaType::QString) {
        sheet += record(0x00FD, cell + le32(static_cast<quint32>(strings.indexOf(v.toString()))));
      } else {
        // Anything that is not a string becomes a number, and a value that cannot be converted
        // becomes 0.
        const double d = v.toDouble();
        sheet += record(0x0203, cell + QByteArray(reinterpret_cast<const char*>(&d), sizeof d));
      }
    }
  // Ends the sheet explicitly, because zeros may follow from the padding of the stream.
  sheet += record(0x000A, {});
  return compoundFile({{QStringLiteral("Workbook"), head + sheet}});
}

// The atoms follow one another without a container around them. The length in each header is in
// bytes, two per UTF-16 unit, and a short stream has padding zeros after the last atom.
QByteArray ppt(const QStringList& texts) {
  QByteArray stream;
  for (const QString& t : texts) {
    const QByteArray chars = utf16(t);
    stream += le16(0) + le16(0x0FA0) + le32(static_cast<quint32>(chars.size())) + chars;  // TextCharsAtom
  }
  return compoundFile({{QStringLiteral("PowerPoint Document"), stream}});
}

}  // namespace samples
