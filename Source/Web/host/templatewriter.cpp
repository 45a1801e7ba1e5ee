// Template tags and their replacement.
#include "Source/Web/host/templatewriter.h"
#include "Source/Web/host/values.h"

#include <QRegularExpression>
#include <vector>

namespace web {

namespace {

// Cuts a page template into literal text and tags, asks a callback for each tag's HTML and puts
// the page together in template order. parse() makes the pieces and fill() runs the callback in
// two passes; write() then joins the result into one buffer, while writeParts() hands out the list
// with the owners that keep its views alive.
bool named(const QStringList& names, const QString& tag) {
  for (const QString& n : names)
    if (sameNameNoCase(n, tag)) return true;
  return false;
}

}  // namespace

TemplateWriter::Parsed TemplateWriter::parse(const QString& text) {
  // \1 ties the closing tag to the opening name, and the lazy match ends at the first such closing
  // tag. A tag of another name inside stays part of the contents and is not replaced on its own.
  static const QRegularExpression tag(QStringLiteral("<WC@([A-Za-z0-9_]+)\\s*>(.*?)</WC@\\1\\s*>"),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::DotMatchesEverythingOption);
  Parsed pieces;
  qsizetype at = 0;
  for (auto it = tag.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    // "a<WC@X>b</WC@X>c" gives the piece "a", X, "b" here and the piece "c" without a tag after
    // the loop.
    pieces.push_back({text.mid(at, m.capturedStart() - at).toUtf8(), m.captured(1), Html::trusted(m.captured(2))});
    at = m.capturedEnd();
  }
  // Added even when no text is left, so a template without tags still yields one piece.
  pieces.push_back({text.mid(at).toUtf8(), {}, {}});
  return pieces;
}

Html TemplateWriter::write(const QString& templateText, const ProcessTag& processTag, const QStringList& first) {
  return write(parse(templateText), processTag, first);
}

namespace {

// The tags filled, the workspace first, and the page's pieces in order: the template's text
// as views of `owner`'s bytes when there is one, else shared.
void fill(const TemplateWriter::Parsed& pieces, std::shared_ptr<const void> owner,
          const TemplateWriter::ProcessTag& processTag, const QStringList& first, TemplateWriter::Written& out) {
  std::vector<Html> filled(pieces.size());
  // Marks the tags filled in the first pass, so that the second skips them and the callback runs
  // once for each tag.
  std::vector<char> early(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (!pieces[i].tag.isEmpty() && (early[i] = named(first, pieces[i].tag)))
      filled[i] = processTag(pieces[i].tag, pieces[i].contents);
  // With `first` naming Work and the template holding Menu, Work, Foot, the calls run Work, Menu,
  // Foot, while the output loop below keeps Menu, Work, Foot.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (!pieces[i].tag.isEmpty() && !early[i]) filled[i] = processTag(pieces[i].tag, pieces[i].contents);
  std::size_t count = pieces.size();
  for (const Html& f : filled) count += f.pieceCount();
  out.parts.reserve(count);
  out.owners.reserve(8);  // the template, the kept parts
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const QByteArray& literal = pieces[i].literal;
    // fromRawData neither copies nor owns the bytes, so this part is valid only while the owner,
    // added to out.owners at the end, is held.
    if (owner) out.parts.push_back(QByteArray::fromRawData(literal.constData(), literal.size()));
    else out.parts.push_back(literal);
    std::move(filled[i]).appendPieces(out.parts, out.owners);
  }
  if (owner) out.owners.push_back(std::move(owner));
}

}  // namespace

Html TemplateWriter::write(const Parsed& pieces, const ProcessTag& processTag, const QStringList& first) {
  Written written;
  fill(pieces, nullptr, processTag, first, written);
  qsizetype size = 0;
  for (const QByteArray& p : written.parts) size += p.size();
  QByteArray page;
  page.reserve(size);
  for (const QByteArray& p : written.parts) page += p;
  return Html::trustedUtf8(std::move(page));
}

TemplateWriter::Written TemplateWriter::writeParts(std::shared_ptr<const Parsed> pieces, const ProcessTag& processTag,
                                                   const QStringList& first) {
  Written written;
  // The reference is taken before the pointer is moved: arguments are evaluated in no fixed order,
  // and *pieces inside the call could read an emptied pointer.
  const Parsed& parsed = *pieces;
  fill(parsed, std::move(pieces), processTag, first, written);
  return written;
}

}  // namespace web
