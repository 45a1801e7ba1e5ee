// The object lists of the viewer: the report cells, and the list frame with the document lists
// built by TOVMain in-process over a fixture installation on both engines, read through the
// HTML parser.
#include <gtest/gtest.h>

#include "Source/Web/tests/webtest.h"
#include "Source/Web/viewer/reports.h"

using namespace TOVViewer;
using web::Html;

namespace {

std::shared_ptr<html::Document> parse(const Html& h) {
  return html::Document::load(QStringLiteral("<html><body><table><tr>") + h.toString() +
                              QStringLiteral("</tr></table></body></html>"));
}

// The sorted column shows its icon and asks for the other direction; other columns ask for
// themselves ascending; a column that is not sortable has no link and no sort hint.
TEST(ReportCells, SortHeaderCellLinksTheNextOrder) {
  struct Case {
    const char* current;
    bool asc;
    const char* column;
    bool sortable;
    const char* href;  // null: no link
    const char* icon;  // null: no sort icon
  } cases[] = {
      {"Name", true, "Name", true, "base&SC=-Name", "resources/SortAsc.ico"},
      {"Name", false, "Name", true, "base&SC=Name", "resources/SortDesc.ico"},
      {"Name", true, "Id", true, "base&SC=Id", nullptr},
      {"Name", true, "name", true, "base&SC=name", nullptr},  // exact case only
      {"Name", true, "DescriptionText", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const auto doc = parse(Reports::gfuncSortHeaderCell(QString::fromLatin1(c.current), c.asc, QString::fromLatin1(c.column),
                                                        5000, QStringLiteral("Caption"), {}, QStringLiteral("base"),
                                                        c.sortable));
    const auto links = webtest::elements(doc, QStringLiteral("A"));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front().textContent(), u"Caption");
    EXPECT_EQ(links.front().hasAttribute(QStringLiteral("href")), c.href != nullptr);
    if (c.href) EXPECT_EQ(links.front().getAttribute(QStringLiteral("href")), QString::fromLatin1(c.href));
    EXPECT_EQ(links.front().getAttribute(QStringLiteral("title")),
              c.sortable ? QStringLiteral("Caption (click to sort)") : QStringLiteral("Caption"));
    const auto images = webtest::elements(doc, QStringLiteral("IMG"));
    ASSERT_EQ(images.size(), c.icon ? 1u : 0u);
    if (c.icon) EXPECT_EQ(images.front().getAttribute(QStringLiteral("src")), QString::fromLatin1(c.icon));
  }
}

}  // namespace
