// Walking a form's HTML with libxml2's HTML parser for its img elements.
#include "server/TOVSDocument/formpictures.h"

#include <QUrl>
#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <memory>

#include "platform/fulltext/text_decoding.h"

namespace TOVSDocument::formpictures {
namespace {

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc parse(const QByteArray& html) {
  const QByteArray utf8 = fulltext::detail::decodeTextFile(html).toUtf8();
  return Doc(htmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                            HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
}

bool named(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

const xmlNode* findBody(const xmlNode* n) {
  for (; n; n = n->next) {
    if (named(n, "body")) return n;
    if (const xmlNode* b = findBody(n->children)) return b;
  }
  return nullptr;
}

QString srcOf(const xmlNode* img) {
  xmlChar* v = xmlGetProp(img, reinterpret_cast<const xmlChar*>("src"));
  if (!v) return {};
  const QString src = QString::fromUtf8(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return src;
}

// Where the file-name part of a src starts and ends: after the last separator ("/", "\\", or one
// of them percent-encoded, as a serialised document writes a backslash), before any query or
// fragment.
std::pair<qsizetype, qsizetype> namePart(const QString& src) {
  qsizetype end = src.size();
  for (const QChar stop : {u'?', u'#'}) {
    const qsizetype at = src.indexOf(stop);
    if (at >= 0 && at < end) end = at;
  }
  qsizetype from = 0;
  for (qsizetype i = 0; i < end; ++i) {
    if (src[i] == u'/' || src[i] == u'\\') {
      from = i + 1;
    } else if (src[i] == u'%' && i + 2 < end) {
      const QString code = src.mid(i + 1, 2).toUpper();
      if (code == u"2F" || code == u"5C") from = i + 3;
    }
  }
  return {from, end};
}

QString nameProp(const QString& src) {
  const auto [from, to] = namePart(src);
  return QUrl::fromPercentEncoding(src.mid(from, to - from).toUtf8());
}

// Depth first in document order; the visitor sees every img element.
template <typename Visit>
void walk(xmlNode* n, Visit& visit) {
  for (; n; n = n->next) {
    if (named(n, "img"))
      visit(n);
    else
      walk(n->children, visit);
  }
}

}  // namespace

QStringList pictureNames(const QByteArray& html) {
  QStringList names;
  const Doc doc = parse(html);
  if (!doc) return names;
  const xmlNode* body = findBody(xmlDocGetRootElement(doc.get()));
  if (!body) return names;
  auto visit = [&](xmlNode* img) {
    const QString name = nameProp(srcOf(img));
    if (!name.isEmpty()) names << name;
  };
  walk(body->children, visit);
  return names;
}

QByteArray renamePictures(const QByteArray& html, const QHash<QString, QString>& renamed) {
  if (renamed.isEmpty()) return html;
  const Doc doc = parse(html);
  if (!doc) return html;
  bool changed = false;
  auto visit = [&](xmlNode* img) {
    QString src = srcOf(img);
    const auto it = renamed.constFind(nameProp(src));
    if (it == renamed.constEnd()) return;
    const auto [from, to] = namePart(src);
    src.replace(from, to - from, QString::fromLatin1(QUrl::toPercentEncoding(*it)));
    xmlSetProp(img, reinterpret_cast<const xmlChar*>("src"), reinterpret_cast<const xmlChar*>(src.toUtf8().constData()));
    changed = true;
  };
  walk(xmlDocGetRootElement(doc.get()), visit);
  if (!changed) return html;
  xmlChar* out = nullptr;
  int size = 0;
  htmlDocDumpMemoryFormat(doc.get(), &out, &size, 0);
  QByteArray bytes(reinterpret_cast<const char*>(out), size);
  xmlFree(out);
  return bytes;
}

}  // namespace TOVSDocument::formpictures
