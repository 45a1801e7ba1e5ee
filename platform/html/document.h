// An HTML document held in memory: parsed from text by libxml2's HTML parser, walked and changed
// through a few document-object-model members, and written back as HTML. Properties that a
// browser keeps apart from the markup (value, checked, selected, disabled, readonly, display)
// are written as attributes, so the written HTML shows the state that was set.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct _xmlNode;
struct _xmlDoc;

namespace html {

class Document;

// A node of a document; a null Node stands for nothing. It keeps its document alive.
class Node {
 public:
  Node() = default;
  bool isNull() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }
  bool operator==(const Node& o) const { return node_ == o.node_; }

  // The tag name upper-cased ("#text", "#comment" for other nodes).
  QString nodeName() const;
  bool isElement() const;
  // Every child node, and the child elements alone, as they are when asked.
  std::vector<Node> childNodes() const;
  std::vector<Node> children() const;
  Node parentNode() const;
  Node previousSibling() const;

  // Attributes by name without regard to case; an absent one reads as the empty text.
  bool hasAttribute(const QString& name) const;
  QString getAttribute(const QString& name) const;
  void setAttribute(const QString& name, const QString& value);
  void removeAttribute(const QString& name);
  // A boolean attribute (disabled, checked ...) present or absent.
  void setFlag(const QString& name, bool on);
  bool flag(const QString& name) const { return hasAttribute(name); }

  // The element's text content, and its replacement by one text node.
  QString textContent() const;
  void setTextContent(const QString& text);

  // The DOM properties the forms engine sets: `value` (a TEXTAREA's text), `selectedIndex` of a
  // SELECT (the `selected` attribute on that OPTION alone; -1 when none), `style.display`.
  QString value() const;
  void setValue(const QString& v);
  int selectedIndex() const;
  void setSelectedIndex(int index);
  QString styleDisplay() const;
  void setStyleDisplay(const QString& display);

  // A new element of the document placed before this node (insertAdjacentHTML "beforeBegin"
  // of a single element built from values, so nothing in them is read as markup).
  Node insertElementBefore(const QString& tag);

  // The node written as HTML (outerHTML).
  QString outerHtml() const;

 private:
  friend class Document;
  Node(std::shared_ptr<Document> doc, _xmlNode* node) : doc_(std::move(doc)), node_(node) {}
  std::shared_ptr<Document> doc_;
  _xmlNode* node_ = nullptr;
};

class Document : public std::enable_shared_from_this<Document> {
 public:
  // Parses the text as a browser would, mending what is not well formed; raises
  // com::Error 5 when nothing can be read from it.
  static std::shared_ptr<Document> load(const QString& text);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  Node body();
  Node documentElement();

 private:
  friend class Node;
  explicit Document(_xmlDoc* doc) : doc_(doc) {}
  Node wrap(_xmlNode* n) { return Node(shared_from_this(), n); }
  _xmlDoc* doc_;
};

}  // namespace html
