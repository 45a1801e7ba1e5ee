// Word, Excel and PowerPoint files (OOXML packages): the text parts of each, in reading order.
#include "platform/fulltext/formats.h"
#include "platform/fulltext/xml_text.h"
#include "platform/fulltext/zip_package.h"

#include <QRegularExpression>
#include <algorithm>

namespace fulltext::detail {
namespace {

using Reason = Extraction::Reason;

// Word: runs of text in paragraphs. Deleted text (w:delText) and field codes (w:instrText)
// are other elements, so they stay out; mc:Fallback repeats what mc:Choice holds.
const XmlTextRules kWordRules{.textElements = {"t"},
                              .blockElements = {"p"},
                              .tabElements = {"tab"},
                              .breakElements = {"br", "cr"},
                              .skippedElements = {"Fallback", "pPr", "rPr"}};

// Excel shared strings: one string per si; phonetic guides (rPh) repeat the reading of it.
const XmlTextRules kSharedStringRules{.textElements = {"t"}, .blockElements = {"si"}, .skippedElements = {"rPh"}};

// Excel worksheets: only inline strings hold text (<c t="inlineStr"><is><t>..</t></is></c>);
// numbers and formulas are in other elements.
const XmlTextRules kSheetRules{.textElements = {"t"}, .blockElements = {"c"}, .skippedElements = {"rPh", "f"}};

const XmlTextRules kSlideRules{.textElements = {"t"},
                               .blockElements = {"p"},
                               .breakElements = {"br"},
                               .skippedElements = {"Fallback", "pPr", "rPr"}};

// The parts whose names match, in the order of the number in their names (slide2 before
// slide10).
QStringList numberedParts(const QStringList& names, const QString& pattern) {
  const QRegularExpression re(QLatin1Char('^') + pattern + QLatin1Char('$'));
  QList<std::pair<qlonglong, QString>> found;
  for (const QString& name : names) {
    const QRegularExpressionMatch m = re.match(name);
    if (m.hasMatch()) found.append({m.captured(1).toLongLong(), name});
  }
  std::sort(found.begin(), found.end());
  QStringList ordered;
  for (const auto& f : found) ordered.append(f.second);
  return ordered;
}

void appendPart(ZipPackage& package, const QString& name, const XmlTextRules& rules, TextCollector& out) {
  if (out.full()) return;
  if (std::optional<QByteArray> part = package.read(name)) appendXmlText(std::move(*part), name, rules, out);
}

void appendParts(ZipPackage& package, const QStringList& names, const XmlTextRules& rules, TextCollector& out) {
  for (const QString& name : names) appendPart(package, name, rules, out);
}

bool requirePart(const ZipPackage& package, const QString& name, TextCollector& out) {
  if (package.contains(name)) return true;
  out.problem(Reason::Damaged, QStringLiteral("the package has no %1").arg(name));
  return false;
}

void word(ZipPackage& package, TextCollector& out) {
  const QStringList names = package.names();
  if (requirePart(package, QStringLiteral("word/document.xml"), out))
    appendPart(package, QStringLiteral("word/document.xml"), kWordRules, out);
  for (const char* kind : {"header", "footer"})
    appendParts(package, numberedParts(names, QStringLiteral("word/%1(\\d*)\\.xml").arg(QLatin1String(kind))), kWordRules, out);
  for (const char* notes : {"word/footnotes.xml", "word/endnotes.xml"})
    if (package.contains(QLatin1String(notes))) appendPart(package, QLatin1String(notes), kWordRules, out);
}

void excel(ZipPackage& package, TextCollector& out) {
  if (!requirePart(package, QStringLiteral("xl/workbook.xml"), out)) return;
  if (package.contains(QStringLiteral("xl/sharedStrings.xml")))
    appendPart(package, QStringLiteral("xl/sharedStrings.xml"), kSharedStringRules, out);
  for (const QString& sheet : numberedParts(package.names(), QStringLiteral("xl/worksheets/sheet(\\d+)\\.xml"))) {
    if (out.full()) return;
    std::optional<QByteArray> part = package.read(sheet);
    // Most sheets hold numbers and shared-string references only: no need to parse them.
    if (part && part->contains("inlineStr")) appendXmlText(std::move(*part), sheet, kSheetRules, out);
  }
}

void powerPoint(ZipPackage& package, TextCollector& out) {
  if (!requirePart(package, QStringLiteral("ppt/presentation.xml"), out)) return;
  appendParts(package, numberedParts(package.names(), QStringLiteral("ppt/slides/slide(\\d+)\\.xml")), kSlideRules, out);
}

}  // namespace

void extractOoxml(const Input& in, OfficeKind kind, const Limits& limits, TextCollector& out) {
  ZipPackage package(in, limits, out);
  if (!package.isOpen()) return;
  switch (kind) {
    case OfficeKind::Word: word(package, out); break;
    case OfficeKind::Excel: excel(package, out); break;
    case OfficeKind::PowerPoint: powerPoint(package, out); break;
  }
}

}  // namespace fulltext::detail
