// The HTML editor's insert-hyperlink dialog on a document of an SQLite installation: its
// word-list entries and related documents, and the links it puts in at the caret.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/editors/designer/frmobjectview.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/editors/tests/surfacedriver.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"

using desktoptest::Installation;

namespace {

// Document 301 gets both words and the one related document, 302 is there to be pointed at, and
// 303 is given neither, so that its lists come up empty.
constexpr int kDocument = 301, kOther = 302, kLonely = 303;

// Fills a new installation with rows through SQL, then opens the editor window on one of the
// documents. Each test works through open(), runTool() and links(), in that order.
class ObjectLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log-on comes first because the connection below takes its string from TOV::logOn().
    inst_.logOnAsAdmin();
    ado::Connection data(TOV::logOn().ConnectionString);
    // The first element spells out std::pair so that the list has a type; the braces after it
    // follow. Each document gets its number as Id and as Parent: 302 is stored with Id "D302" and
    // Parent 302.
    for (const auto& [seq, name] : {std::pair{kDocument, "Cleaning"}, {kOther, "Hygiene plan"}, {kLonely, "Lonely"}})
      data.Execute(QStringLiteral("INSERT INTO TOVDocument (SeqNumber, Folder, Id, Name, Version, Issue, Stage, Status,"
                                  " DocumentType, Master, Parent) VALUES (?, 1, ?, ?, 1, 1, 1, 0, 0, 0, ?)"),
                   {seq, QStringLiteral("D%1").arg(seq), QLatin1String(name), seq});
    // The reference runs from 301 to 302 only, which gives the related-documents list exactly one
    // row.
    data.Execute(QStringLiteral("INSERT INTO TOVDocumentReference (DocumentFrom, DocumentTo, FolderTo) VALUES (?, ?, 1)"),
                 {kDocument, kOther});
    // Folder 40 holds both words below; its name is what the third column of the word list shows.
    data.Execute(QStringLiteral("INSERT INTO TOVWordlistFolder (SeqNumber, Folder, Name, Created, CreatedBy, Modified,"
                                " ModifiedBy) VALUES (40, 0, 'Terms', '2024-04-02 10:00:00', 'Admin: Admin',"
                                " '2024-04-02 10:00:00', 'Admin: Admin')"));
    // The second name is markup on purpose: it has to come out as the text of a link and must not
    // become an element of the page.
    for (const auto& [seq, name] : {std::pair{41, "Disinfection"}, {42, "<script>alert(1)</script> & co"}}) {
      data.Execute(QStringLiteral("INSERT INTO TOVWordlist (SeqNumber, Folder, Id, Name, Created, CreatedBy, Modified,"
                                  " ModifiedBy) VALUES (?, 40, ?, ?, '2024-04-02 10:00:00', 'Admin: Admin',"
                                  " '2024-04-02 10:00:00', 'Admin: Admin')"),
                   {seq, QStringLiteral("W%1").arg(seq), QString::fromUtf8(name)});
      data.Execute(QStringLiteral("INSERT INTO TOVDocumentWordlist (Document, Word) VALUES (?, ?)"), {kDocument, seq});
    }
  }
  // The handlers capture locals of runTool() and of the test by reference, so none may be left
  // waiting once the test is over.
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  // Shows the window on a document and leaves the caret in its only paragraph. The ASSERT macros
  // need a function that returns void, and they leave just this one.
  void open(int document) {
    app_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
    TOV::Obj docs = TOV::Obj::create(QStringLiteral("TOVCDocument.Documents"));
    // The object is kept in a member because the window is handed document_.get() and works on
    // after this function has returned.
    document_ = docs.owned(docs.call(QStringLiteral("FindObject"), {document}));
    w_ = std::make_unique<frmHTMLEditor>();
    w_->setIsForm(false);
    w_->setIsText(0);
    w_->mprocSetObject(document_.get());
    w_->resize(1100, 720);
    w_->show();
    editors::HtmlSurface& s = surface();
    // A surface that is ready can still lack the widget that takes the view's focus, and the click
    // below needs both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.isReady() && s.view()->focusProxy(); }, 60000));
    // The body is replaced by a known text, and the click waits until that has settled; the
    // inserted links go in where it puts the caret.
    s.setBodyHtml(QStringLiteral("<p>See also here.</p>"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.isSettled(); }, 30000));
    surfacedriver::clickInto(s, QStringLiteral("p"));
  }
  editors::HtmlSurface& surface() { return *w_->designSurface(); }
  // Arms the handler, then triggers the tool. The check right after trigger() relies on the dialog
  // having come and gone by then, so `act` has to close it on every path.
  void runTool(const char* tool, std::function<void(QWidget*)> act) {
    bool shown = false;
    desktoptest::onModal(QStringLiteral("frmObjectView"), [&](QWidget* d) {
      shown = true;
      act(d);
    });
    w_->commandBar()->tool(QLatin1String(tool))->trigger();
    EXPECT_TRUE(shown) << tool;
  }
  // The inserted links: address, target and text of each.
  QVariantList links() {
    // An insertion reaches the page some time after the dialog has closed, so the links are read
    // only once the surface has settled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return surface().isSettled(); }, 30000));
    // The fourth value counts the script elements of the whole page, so it is the same in each
    // link; 0 means that no name was taken as markup.
    return surfacedriver::js(surface(), QStringLiteral("Array.from(document.querySelectorAll('a')).map(a =>"
                                                       " [a.getAttribute('href'), a.getAttribute('target') || '',"
                                                       " a.textContent, document.querySelectorAll('script').length])"))
        .toList();
  }
  // The texts of a column of the list, in the order it shows them.
  static QStringList column(const grid::ObjectGrid* list, int c) {
    QStringList texts;
    // Reading from the model of the table itself makes a sort by header click visible in the
    // result.
    const QAbstractItemModel* shown = list->table()->model();
    for (int r = 0; r < shown->rowCount(); ++r) texts << shown->index(r, c).data().toString();
    return texts;
  }
  // The shown row whose first text starts with `text`.
  static QModelIndex row(const grid::ObjectGrid* list, const QString& text) {
    const QAbstractItemModel* shown = list->table()->model();
    for (int r = 0; r < shown->rowCount(); ++r)
      if (shown->index(r, 0).data().toString().startsWith(text)) return shown->index(r, 0);
    // An invalid index says that no row matches; callers check it before they click.
    return {};
  }

  // Members are destroyed from the bottom up: the window goes before the document it shows, and
  // the installation goes last.
  Installation inst_;
  TOV::Obj app_, document_;
  std::unique_ptr<frmHTMLEditor> w_;
};

// Goes through the dialog twice: once with sorting, the new-window box and OK, once with a double
// click on the row. The links are compared after both.
TEST_F(ObjectLinks, AWordListLinkGoesInAtTheCaretAndANameWithScriptLandsAsText) {
  open(kDocument);
  runTool("Wordlist", [&](QWidget* d) {
    auto* list = static_cast<frmObjectView*>(d)->lvwAvailableObjects();
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QStringList names = column(list, 0);
    // The order before a header click is not part of the check, so the names are sorted here; "<"
    // comes before "D".
    names.sort();
    EXPECT_EQ(names, (QStringList{"<script>alert(1)</script> & co", "Disinfection"}));
    EXPECT_EQ(column(list, 2), (QStringList{"Terms", "Terms"}));
    EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("frNoRecords"))->isVisible());
    // A header click sorts by its column as text, each click the other way, the first one
    // descending (the arrows: uiprocs_tests).
    const auto clickHeader = [&](int c) {
      // Aims at the middle of the section, since a press near its edge would resize the column
      // instead of sorting.
      QHeaderView* header = list->table()->header();
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                        QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2));
    };
    clickHeader(0);
    EXPECT_EQ(column(list, 0), (QStringList{"Disinfection", "<script>alert(1)</script> & co"}));
    clickHeader(0);
    EXPECT_EQ(column(list, 0), (QStringList{"<script>alert(1)</script> & co", "Disinfection"}));
    // The row is looked up by its text because the sorts have moved it.
    list->table()->setCurrentIndex(row(list, QStringLiteral("<script>")));
    // Ticked for this link only, hence "_blank" on the first link below and an empty target on the
    // second.
    d->findChild<QCheckBox*>(QStringLiteral("chkNewWindow"))->click();
    desktoptest::saveScreenshot(d, QStringLiteral("editors-insert-link"));
    d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  });
  runTool("Wordlist", [&](QWidget* d) {
    auto* list = static_cast<frmObjectView*>(d)->lvwAvailableObjects();
    const QModelIndex item = row(list, QStringLiteral("Disinfection"));
    EXPECT_TRUE(item.isValid()) << column(list, 0).join(u'|').toStdString();
    // Cancel ends the dialog before the handler returns; left open, it would keep runTool()
    // waiting.
    if (!item.isValid()) return d->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    QWidget* rows = list->table()->viewport();
    // The click goes to a point on the screen, so the row must lie wholly inside the viewport
    // first.
    QTest::qWaitFor([&] { return rows->rect().contains(list->table()->visualRect(item)); }, 5000);
    const QPoint at = list->table()->visualRect(item).center();
    QTest::mouseClick(rows, Qt::LeftButton, {}, at);
    QTest::mouseDClick(rows, Qt::LeftButton, {}, at);
    // The double click alone has to close the dialog, without OK.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d->isVisible(); }, 5000));
    if (d->isVisible()) d->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
  });
  const QVariantList got = links();
  ASSERT_EQ(got.size(), 2);
  // The second insert went in at the caret, which the first left after its link.
  EXPECT_EQ(got[0].toList(), (QVariantList{QStringLiteral("default.asp?WCI=Online&WCE=42&WP=WD"), QStringLiteral("_blank"),
                                           QStringLiteral("<script>alert(1)</script> & co"), 0}));
  // WCE carries the number of the word: "Disinfection" was stored as 41, so its address has
  // WCE=41.
  EXPECT_EQ(got[1].toList(),
            (QVariantList{QStringLiteral("default.asp?WCI=Online&WCE=41&WP=WD"), QString(), QStringLiteral("Disinfection"), 0}));
}

TEST_F(ObjectLinks, TheDocumentListListsTheRelatedDocumentsAndLinksOne) {
  open(kDocument);
  runTool("Documentlist", [&](QWidget* d) {
    auto* list = static_cast<frmObjectView*>(d)->lvwAvailableObjects();
    // The first column is the name and the second the Id.
    EXPECT_EQ(column(list, 0), (QStringList{"Hygiene plan"}));
    EXPECT_EQ(column(list, 1), (QStringList{"D302"}));
    // No row is picked beforehand; OK links the one document listed.
    d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  });
  const QVariantList got = links();
  ASSERT_EQ(got.size(), 1);
  const QVariantList link = got[0].toList();
  EXPECT_TRUE(link[0].toString().startsWith(QStringLiteral("DOCLINK="))) << link[0].toString().toStdString();
  // The text of the link is the Id, a space and the name: "D302" and "Hygiene plan".
  EXPECT_EQ(link[2].toString(), QStringLiteral("D302 Hygiene plan"));
}

TEST_F(ObjectLinks, AnEmptyListShowsTheNoticeAndOkInsertsNothing) {
  open(kLonely);
  for (const auto& [tool, notice] : {std::pair{"Wordlist", 720}, {"Documentlist", 932}}) {
    // `notice` is a structured binding, which a lambda cannot capture in C++17; the init-capture
    // copies it into an ordinary variable.
    runTool(tool, [&, notice = notice](QWidget* d) {
      auto* label = d->findChild<QLabel*>(QStringLiteral("lblNoRecords"));
      EXPECT_TRUE(label->isVisible());
      EXPECT_EQ(label->text(), GFUNC::gfuncGetText(notice));
      d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
  }
  // One look at the end covers both tools, as neither may have left a link.
  EXPECT_TRUE(links().isEmpty());
}

}  // namespace
