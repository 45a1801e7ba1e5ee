// Template tags and their replacement.
#include "Source/Web/host/templatewriter.h"

#include <QRegularExpression>
#include <vector>

namespace web {

namespace {

bool named(const QStringList& names, const QString& tag) {
  for (const QString& n : names)
    if (n.compare(tag, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

TemplateWriter::Parsed TemplateWriter::parse(const QString& text) {
  static const QRegularExpression tag(QStringLiteral("<WC@([A-Za-z0-9_]+)\\s*>(.*?)</WC@\\1\\s*>"),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::DotMatchesEverythingOption);
  Parsed pieces;
  qsizetype at = 0;
  for (auto it = tag.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    pieces.push_back({text.mid(at, m.capturedStart() - at).toUtf8(), m.captured(1), Html::trusted(m.captured(2))});
    at = m.capturedEnd();
  }
  pieces.push_back({text.mid(at).toUtf8(), {}, {}});
  return pieces;
}

Html TemplateWriter::write(const QString& templateText, const ProcessTag& processTag, const QStringList& first) {
  return write(parse(templateText), processTag, first);
}

Html TemplateWriter::write(const Parsed& pieces, const ProcessTag& processTag, const QStringList& first) {
  const std::vector<QByteArray> parts = writeParts(pieces, processTag, first);
  qsizetype size = 0;
  for (const QByteArray& p : parts) size += p.size();
  QByteArray page;
  page.reserve(size);
  for (const QByteArray& p : parts) page += p;
  return Html::trustedUtf8(std::move(page));
}

std::vector<QByteArray> TemplateWriter::writeParts(const Parsed& pieces, const ProcessTag& processTag,
                                                   const QStringList& first) {
  std::vector<Html> filled(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (!pieces[i].tag.isEmpty() && named(first, pieces[i].tag)) filled[i] = processTag(pieces[i].tag, pieces[i].contents);
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (!pieces[i].tag.isEmpty() && !named(first, pieces[i].tag)) filled[i] = processTag(pieces[i].tag, pieces[i].contents);
  std::size_t count = pieces.size();
  for (const Html& f : filled) count += f.pieceCount();
  std::vector<QByteArray> parts;
  parts.reserve(count);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    parts.push_back(pieces[i].literal);
    std::move(filled[i]).appendPieces(parts);
  }
  return parts;
}

}  // namespace web
