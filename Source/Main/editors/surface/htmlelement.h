// One element of the edit surface's document as the surface's last state saw it: its tag, its
// attributes and its chain of parents up to the HTML element, and the handle by which a later
// write names it. Reading it never waits for the page; it is a picture of one moment.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class QJsonArray;

namespace editors {

class HtmlElement {
 public:
  HtmlElement() = default;
  bool isNull() const { return !d_; }

  // The tag name in upper case ("TD", "INPUT"), as the editors compare it.
  QString tagName() const;
  QString id() const { return getAttribute(QStringLiteral("id")); }
  // The surface's number for the element; 0 for a null element.
  qint64 handle() const;
  // Attributes in the document's order, names as the parser gives them (lower case).
  const QList<QPair<QString, QString>>& attributes() const;
  // An attribute by name without regard to case; the empty text when it is absent.
  QString getAttribute(const QString& name) const;
  bool hasAttribute(const QString& name) const;
  // The size an IMG is shown at in pixels (0 when it is not shown), the index of the option a
  // SELECT starts on (-1 for none) and the text a TEXTAREA starts with; 0, -1 and "" elsewhere.
  int renderedWidth() const;
  int renderedHeight() const;
  int selectedIndex() const;
  QString defaultText() const;
  // The value of one property of the style attribute ("width"), "" when it has none.
  QString styleProperty(const QString& name) const;
  // The parent; null above the HTML element.
  HtmlElement parentElement() const;

  // The chain of a state: the element first, then each parent, as the kernel sends it.
  static HtmlElement fromChain(const QJsonArray& chain);

 private:
  struct Data;
  explicit HtmlElement(std::shared_ptr<const Data> d) : d_(std::move(d)) {}
  std::shared_ptr<const Data> d_;
};

}  // namespace editors
