// The element picture of the edit surface, built from the chain a state carries.
#include "Source/Main/editors/surface/htmlelement.h"

#include <QJsonArray>
#include <QJsonObject>

namespace editors {

// Holds one element as an immutable record that HtmlElement objects share, so copying an element
// copies a pointer. fromChain turns the JSON chain of a state into linked records, and the getters
// read them without asking the page. A null element answers each getter with an empty value, so
// callers can walk up through parentElement() without testing every step.
struct HtmlElement::Data {
  QString tag;
  qint64 handle = 0;
  QList<QPair<QString, QString>> attributes;
  int width = 0, height = 0, selectedIndex = -1;
  QString text;
  std::shared_ptr<const Data> parent;
};

QString HtmlElement::tagName() const { return d_ ? d_->tag : QString(); }

qint64 HtmlElement::handle() const { return d_ ? d_->handle : 0; }

const QList<QPair<QString, QString>>& HtmlElement::attributes() const {
  // The return type is a reference, so a null element needs a list that outlives the call.
  static const QList<QPair<QString, QString>> none;
  return d_ ? d_->attributes : none;
}

QString HtmlElement::getAttribute(const QString& name) const {
  for (const auto& [n, v] : attributes())
    if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
  return {};
}

// Tells an attribute that is present but empty, such as nowrap, from one that is absent;
// getAttribute gives the empty text for both.
bool HtmlElement::hasAttribute(const QString& name) const {
  for (const auto& a : attributes())
    if (a.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

int HtmlElement::renderedWidth() const { return d_ ? d_->width : 0; }
int HtmlElement::renderedHeight() const { return d_ ? d_->height : 0; }
int HtmlElement::selectedIndex() const { return d_ ? d_->selectedIndex : -1; }
QString HtmlElement::defaultText() const { return d_ ? d_->text : QString(); }

QString HtmlElement::styleProperty(const QString& name) const {
  for (const QString& declaration : getAttribute(QStringLiteral("style")).split(u';')) {
    const qsizetype colon = declaration.indexOf(u':');
    // In "width: 50px; color: red" the name WIDTH gives "50px". A piece without a colon, or with
    // nothing before it, is passed over, and the first match wins.
    if (colon > 0 && declaration.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return declaration.mid(colon + 1).trimmed();
  }
  return {};
}

HtmlElement HtmlElement::parentElement() const { return d_ ? HtmlElement(d_->parent) : HtmlElement(); }

HtmlElement HtmlElement::fromChain(const QJsonArray& chain) {
  // Built from the top down, so that each element holds its parent.
  std::shared_ptr<const Data> parent;
  // For the chain TD, TR, HTML the loop makes HTML with no parent, then TR, then TD, and TD is
  // what is returned. An empty chain gives a null element.
  for (qsizetype i = chain.size() - 1; i >= 0; --i) {
    const QJsonObject o = chain.at(i).toObject();
    auto d = std::make_shared<Data>();
    d->tag = o.value(QLatin1String("tag")).toString().toUpper();
    d->handle = static_cast<qint64>(o.value(QLatin1String("h")).toDouble());
    for (const auto& a : o.value(QLatin1String("attrs")).toArray()) {
      const QJsonArray pair = a.toArray();
      d->attributes.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    d->width = o.value(QLatin1String("width")).toInt();
    d->height = o.value(QLatin1String("height")).toInt();
    // The fallback is -1, as 0 would name the first option.
    d->selectedIndex = o.value(QLatin1String("selectedIndex")).toInt(-1);
    d->text = o.value(QLatin1String("text")).toString();
    d->parent = parent;
    parent = std::move(d);
  }
  return HtmlElement(parent);
}

}  // namespace editors
