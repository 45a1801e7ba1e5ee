// OpenDocument text, spreadsheet and presentation files: the body of content.xml.
#include "platform/fulltext/formats.h"
#include "platform/fulltext/xml_text.h"
#include "platform/fulltext/zip_package.h"

#include <pugixml.hpp>

namespace fulltext::detail {
namespace {

using Reason = Extraction::Reason;

// All character data of the body is text; tracked changes keep deleted text, and the
// author and date of a comment are not text of the document.
const XmlTextRules kContentRules{.root = "body",
                                 .blockElements = {"p", "h", "list-item", "table-cell"},
                                 .tabElements = {"tab"},
                                 .breakElements = {"line-break"},
                                 .skippedElements = {"tracked-changes", "creator", "date"},
                                 .spaceElement = "s"};

// A password-protected document keeps content.xml encrypted; its manifest says so.
bool contentIsEncrypted(ZipPackage& package) {
  std::optional<QByteArray> manifest = package.read(QStringLiteral("META-INF/manifest.xml"));
  if (!manifest || !manifest->contains("encryption-data")) return false;
  pugi::xml_document doc;
  if (!doc.load_buffer(manifest->constData(), static_cast<size_t>(manifest->size()))) return true;
  for (const pugi::xpath_node& entry : doc.select_nodes("//*[local-name()='file-entry']")) {
    const pugi::xml_node node = entry.node();
    for (const pugi::xml_attribute& a : node.attributes()) {
      if (std::string_view(a.name()).ends_with("full-path") && std::string_view(a.value()) == "content.xml")
        return static_cast<bool>(node.find_child([](const pugi::xml_node& c) {
          return std::string_view(c.name()).ends_with("encryption-data");
        }));
    }
  }
  return false;
}

}  // namespace

void extractOdf(const Input& in, const Limits& limits, TextCollector& out) {
  ZipPackage package(in, limits, out);
  if (!package.isOpen()) return;
  const QString content = QStringLiteral("content.xml");
  if (!package.contains(content)) {
    out.problem(Reason::Damaged, QStringLiteral("the package has no content.xml"));
    return;
  }
  if (contentIsEncrypted(package)) {
    out.problem(Reason::Encrypted, QStringLiteral("the document is password-protected"));
    return;
  }
  if (std::optional<QByteArray> part = package.read(content)) appendXmlText(std::move(*part), content, kContentRules, out);
}

}  // namespace fulltext::detail
