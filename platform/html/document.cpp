// The HTML document on libxml2: parsing, the tree walk and the properties written as attributes.
#include "platform/html/document.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <mutex>

#include "platform/com/error.h"
#include "platform/html/serialise.h"

namespace html {
namespace {

QByteArray utf8(const QString& s) { return s.toUtf8(); }
// Borrows the array's bytes. A temporary passed as x(utf8(s)) lives until the end of the full
// expression, long enough for a libxml2 call that copies the string.
const xmlChar* x(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }
QString text(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Only elements carry an attribute list, so other node types are turned away before properties is
// read.
xmlAttrPtr findAttribute(xmlNodePtr n, const QString& name) {
  if (!n || n->type != XML_ELEMENT_NODE) return nullptr;
  const QByteArray key = utf8(name);
  for (xmlAttrPtr a = n->properties; a; a = a->next)
    if (xmlStrcasecmp(a->name, x(key)) == 0) return a;
  return nullptr;
}

// Looks at direct children only, and accepts a null parent, so a document without a root needs no
// check by the caller.
xmlNodePtr childElement(xmlNodePtr n, const char* name) {
  for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrcasecmp(c->name, BAD_CAST name) == 0) return c;
  return nullptr;
}

bool isTextArea(xmlNodePtr n) { return n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, BAD_CAST "textarea") == 0; }

// The declarations of a style attribute other than display, in their order.
QStringList otherDeclarations(const QString& style) {
  QStringList out;
  for (const QString& d : style.split(u';', Qt::SkipEmptyParts)) {
    const QString name = d.section(u':', 0, 0).trimmed();
    if (name.isEmpty() || name.compare(QLatin1String("display"), Qt::CaseInsensitive) == 0) continue;
    out << d.trimmed();
  }
  return out;
}

}  // namespace

QString Node::nodeName() const {
  if (!node_) return {};
  switch (node_->type) {
    case XML_ELEMENT_NODE: return text(node_->name).toUpper();
    case XML_TEXT_NODE: return QStringLiteral("#text");
    case XML_COMMENT_NODE: return QStringLiteral("#comment");
    default: return QStringLiteral("#") + text(node_->name);
  }
}

bool Node::isElement() const { return node_ && node_->type == XML_ELEMENT_NODE; }

// The list is a snapshot, so siblings can be inserted while a caller loops over it.
std::vector<Node> Node::childNodes() const {
  std::vector<Node> out;
  for (xmlNodePtr c = node_ ? node_->children : nullptr; c; c = c->next) out.push_back(Node(doc_, c));
  return out;
}

std::vector<Node> Node::children() const {
  std::vector<Node> out;
  for (xmlNodePtr c = node_ ? node_->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) out.push_back(Node(doc_, c));
  return out;
}

Node Node::parentNode() const {
  // The root element's parent is the document node, not an element, so a climb through parents
  // ends there with a null Node.
  if (!node_ || !node_->parent || node_->parent->type != XML_ELEMENT_NODE) return {};
  return Node(doc_, node_->parent);
}

Node Node::previousSibling() const { return node_ && node_->prev ? Node(doc_, node_->prev) : Node(); }

bool Node::hasAttribute(const QString& name) const { return findAttribute(node_, name) != nullptr; }

QString Node::getAttribute(const QString& name) const {
  xmlAttrPtr a = findAttribute(node_, name);
  if (!a) return {};
  // libxml2 allocates this string and the caller frees it. An attribute without a value gives
  // null, which reads as empty text just like an absent one; hasAttribute tells the two apart.
  xmlChar* v = xmlNodeListGetString(node_->doc, a->children, 1);
  const QString s = text(v);
  xmlFree(v);
  return s;
}

void Node::setAttribute(const QString& name, const QString& value) {
  if (!isElement()) return;
  // xmlSetProp keeps an attribute in its place and stores the value as text: no entity or
  // markup in it is read.
  xmlAttrPtr a = findAttribute(node_, name);
  // xmlSetProp matches names by exact case, so an existing attribute is addressed by its own
  // spelling; otherwise setting "VALUE" could add a second attribute beside "value". New names are
  // lower-cased.
  const QByteArray key = a ? QByteArray(reinterpret_cast<const char*>(a->name)) : utf8(name.toLower());
  xmlSetProp(node_, x(key), x(utf8(value)));
}

void Node::removeAttribute(const QString& name) {
  if (xmlAttrPtr a = findAttribute(node_, name)) xmlRemoveProp(a);
}

void Node::setFlag(const QString& name, bool on) {
  if (!isElement()) return;
  if (!on) return removeAttribute(name);
  // xmlNewProp does not look for an existing attribute, so the check prevents a duplicate. A flag
  // already present keeps whatever value it has.
  if (!hasAttribute(name)) xmlNewProp(node_, x(utf8(name.toLower())), nullptr);
}

QString Node::textContent() const {
  if (!node_) return {};
  xmlChar* v = xmlNodeGetContent(node_);
  const QString s = text(v);
  xmlFree(v);
  return s;
}

void Node::setTextContent(const QString& s) {
  if (!isElement()) return;
  // xmlFreeNode does not detach a node from its parent, so each child is unlinked first; that also
  // moves node_->children on to the next one and ends the loop.
  while (xmlNodePtr c = node_->children) {
    xmlUnlinkNode(c);
    xmlFreeNode(c);
  }
  // The text node takes the string literally, so "&amp;" stays five characters. Empty text leaves
  // the element without children.
  if (!s.isEmpty()) xmlAddChild(node_, xmlNewDocText(node_->doc, x(utf8(s))));
}

QString Node::value() const { return node_ && isTextArea(node_) ? textContent() : getAttribute(QStringLiteral("value")); }

void Node::setValue(const QString& v) {
  if (!isElement()) return;
  if (isTextArea(node_)) return setTextContent(v);
  setAttribute(QStringLiteral("value"), v);
}

// The index counts child elements, whatever their tag. The first one marked selected wins; when
// none is marked the answer is 0, and -1 only when there are no child elements.
int Node::selectedIndex() const {
  const std::vector<Node> options = children();
  for (std::size_t i = 0; i < options.size(); ++i)
    if (options[i].hasAttribute(QStringLiteral("selected"))) return static_cast<int>(i);
  return options.empty() ? -1 : 0;
}

void Node::setSelectedIndex(int index) {
  std::vector<Node> options = children();
  // Goes through every child, so the flag is also cleared from those chosen before. An index that
  // matches none, such as -1, clears them all.
  for (std::size_t i = 0; i < options.size(); ++i) options[i].setFlag(QStringLiteral("selected"), static_cast<int>(i) == index);
}

QString Node::styleDisplay() const {
  for (const QString& d : getAttribute(QStringLiteral("style")).split(u';', Qt::SkipEmptyParts))
    if (d.section(u':', 0, 0).trimmed().compare(QLatin1String("display"), Qt::CaseInsensitive) == 0)
      return d.section(u':', 1).trimmed();
  return {};
}

// Rebuilds the attribute with display last: setting "block" on "display:none; color:red" gives
// "color:red; display:block". Empty text drops the declaration, and the attribute too when nothing
// else is left in it.
void Node::setStyleDisplay(const QString& display) {
  if (!isElement()) return;
  QStringList declarations = otherDeclarations(getAttribute(QStringLiteral("style")));
  if (!display.isEmpty()) declarations << QStringLiteral("display:") + display;
  if (declarations.isEmpty()) return removeAttribute(QStringLiteral("style"));
  setAttribute(QStringLiteral("style"), declarations.join(QStringLiteral("; ")));
}

Node Node::insertElementBefore(const QString& tag) {
  if (!node_) return {};
  xmlNodePtr n = xmlNewDocNode(node_->doc, nullptr, x(utf8(tag.toLower())), nullptr);
  // Linking hands the element to the tree, which frees it with the document. It starts without
  // attributes or content; the caller adds them through the returned Node.
  xmlAddPrevSibling(node_, n);
  return Node(doc_, n);
}

QString Node::outerHtml() const {
  if (!node_) return {};
  QString out;
  writeNode(node_, out);
  return out;
}

std::shared_ptr<Document> Document::load(const QString& source) {
  // The library's first use sets up its globals; request threads may get there together.
  static std::once_flag initialised;
  std::call_once(initialised, xmlInitParser);
  // An empty text is an empty page, as a browser shows it.
  const QByteArray bytes = utf8(source.isEmpty() ? QStringLiteral("<html><body></body></html>") : source);
  // The bytes were made as UTF-8 above, and naming the encoding here keeps a charset declared in
  // the page from changing how they are read. NONET forbids network access during parsing.
  htmlDocPtr doc = htmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8",
                                  HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (!doc) throw com::Error::runtime(com::vb::InvalidProcedureCall, QStringLiteral("The HTML text cannot be read"));
  // The document must be held by a shared_ptr from the start, because wrap calls shared_from_this.
  // The constructor is private, which rules out make_shared.
  return std::shared_ptr<Document>(new Document(doc));
}

// Frees the whole tree at once. Each Node made by wrap shares ownership of the document, so this
// runs only after the last of them is gone.
Document::~Document() { xmlFreeDoc(doc_); }

Node Document::documentElement() { return wrap(xmlDocGetRootElement(doc_)); }

Node Document::body() {
  xmlNodePtr root = xmlDocGetRootElement(doc_);
  xmlNodePtr b = childElement(root, "body");
  // A page of frames has a frameset in place of a body. With neither, the result is a null Node.
  if (!b) b = childElement(root, "frameset");
  return b ? wrap(b) : Node();
}

}  // namespace html
