// Writes a page template: every element <WC@Name>contents</WC@Name> (names matched without
// regard to case) is replaced by what the web item's ProcessTag gives for it. The tags named
// first (the workspace) are filled before the others, whatever their place in the template,
// so that the panels can read what the workspace left; the page keeps the template's order.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "Source/Web/host/html.h"

namespace web {

class TemplateWriter {
 public:
  // Gets the tag's name as written and its contents; returns the tag's HTML. Returning the
  // contents unchanged leaves the tag "as in the template".
  using ProcessTag = std::function<Html(const QString& tagName, const Html& contents)>;

  // A template read once: its literal pieces (UTF-8) and its tags with their contents.
  struct Piece {
    QByteArray literal;  // the template's text before the tag (or after the last one)
    QString tag;         // empty for the last piece
    Html contents;
  };
  using Parsed = std::vector<Piece>;
  static Parsed parse(const QString& templateText);

  // The template's text, with its tags; `first` names the tags filled before the others.
  static Html write(const QString& templateText, const ProcessTag& processTag, const QStringList& first = {});
  static Html write(const Parsed& pieces, const ProcessTag& processTag, const QStringList& first = {});
  // The same page as its pieces in order (the template's text and each tag's HTML), none copied:
  // the template's text as views of the kept template, which `owners` holds with the owners of
  // the tags' pieces (Html::appendPieces).
  struct Written {
    std::vector<QByteArray> parts;
    Html::Owners owners;
  };
  static Written writeParts(std::shared_ptr<const Parsed> pieces, const ProcessTag& processTag,
                            const QStringList& first = {});
};

}  // namespace web
