// Template tags and their replacement.
#include "Source/Web/host/templatewriter.h"

#include <QRegularExpression>
#include <vector>

namespace web {

namespace {

struct Piece {
  QString literal;  // template text before the tag (or after the last one)
  QString tag;      // empty for the last piece
  QString contents;
  Html filled;
};

std::vector<Piece> split(const QString& text) {
  static const QRegularExpression tag(QStringLiteral("<WC@([A-Za-z0-9_]+)\\s*>(.*?)</WC@\\1\\s*>"),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::DotMatchesEverythingOption);
  std::vector<Piece> pieces;
  qsizetype at = 0;
  for (auto it = tag.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    pieces.push_back({text.mid(at, m.capturedStart() - at), m.captured(1), m.captured(2), {}});
    at = m.capturedEnd();
  }
  pieces.push_back({text.mid(at), {}, {}, {}});
  return pieces;
}

bool named(const QStringList& names, const QString& tag) {
  for (const QString& n : names)
    if (n.compare(tag, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

Html TemplateWriter::write(const QString& templateText, const ProcessTag& processTag, const QStringList& first) {
  std::vector<Piece> pieces = split(templateText);
  for (Piece& p : pieces)
    if (!p.tag.isEmpty() && named(first, p.tag)) p.filled = processTag(p.tag, Html::trusted(p.contents));
  for (Piece& p : pieces)
    if (!p.tag.isEmpty() && !named(first, p.tag)) p.filled = processTag(p.tag, Html::trusted(p.contents));
  Html page;
  for (const Piece& p : pieces) {
    page += Html::trusted(p.literal);
    page += p.filled;
  }
  return page;
}

}  // namespace web
