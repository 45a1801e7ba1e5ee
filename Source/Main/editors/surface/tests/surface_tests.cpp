// The HTML edit surface in a real Qt WebEngine page offscreen, driven by mouse and keyboard
// events where a person would act: one test per capability of its kernel, the guard that keeps
// the page from running or fetching anything, and the failure of its process.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QFileInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/core/helpers.h"
#include "client/TOVCDocument/document.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/editors/surface/surfacepage.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/com/error.h"
#include "platform/com/session.h"

using editors::HtmlSurface;
using editors::SelectionKind;

namespace {

// One text, one table cell and one control, the three places where the commands behave
// differently. The attribute values are bare and the table has no tbody, so a test that compares a
// whole body must expect the parser's form: a <tbody> around the row, and id="F1" step="2" in
// quotes.
const QString kFixture = QStringLiteral("<p>ab</p><table><tr><td>x</td></tr></table><input id=F1 step=2>");

// Gives each test a fresh surface, shown and ready, and the helpers to act on it. A test loads
// markup, acts through input() with mouse and key events or through exec() with a command, and
// reads the outcome from s(), from body() or from the live page by js(). There are two ways to
// wait: settle() after a call on the surface, and waitState() or waitBody() after input events,
// which have to be polled for by their effect. A check made right after a key press, without such
// a wait, may still see the state before it.
class Surface : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = std::make_unique<HtmlSurface>();
    // Relative picture names in the tests resolve against this folder, and the gate lets files
    // inside it through. One test also expects the view's address to be this folder with a slash
    // after it.
    surface_->setLocalFolders({folder_.path()});
    surface_->resize(700, 420);
    surface_->show();
    // The focus proxy is the widget inside the view that takes mouse and key events, so input() is
    // of use only once it exists. Both conditions are waited for, with a long limit because the
    // web engine has to start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface_->isReady() && surface_->view()->focusProxy(); }, 60000));
  }
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  HtmlSurface& s() { return *surface_; }
  void load(const QString& html) {
    s().setBodyHtml(html);
    settle();
  }
  // The fatal assertion leaves this helper and not the test that called it: after a timeout the
  // test goes on with its next line. The same holds for the other helpers here that use
  // ASSERT_TRUE.
  void settle() { ASSERT_TRUE(QTest::qWaitFor([&] { return s().isSettled(); }, 30000)); }
  // Runs a command with the option that keeps dialogs away, then waits, so that a queryStatus() or
  // body() right after it sees the command's effect.
  void exec(int id, const QVariant& value = {}) {
    s().command(id, editors::OLECMDEXECOPT_DONTPROMPTUSER, value);
    settle();
  }
  // The body as the page holds it now.
  QString body() {
    // bodyHtml() returns the body the surface last received, so it has to be fetched anew first.
    // When the fetch fails the test is marked as failed and the older body is returned.
    EXPECT_TRUE(s().flushBody());
    return s().bodyHtml();
  }
  QWidget* input() { return s().view()->focusProxy(); }

  // A script's value in the kernel's world (the page's own scripts are off).
  QVariant js(const QString& script) {
    QVariant result;
    bool done = false;
    // The answer comes by callback, so the event loop is run below until it has arrived. The
    // application world is apart from the page's own, and scripts there run although the profile
    // turns the document's scripts off.
    s().view()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    return result;
  }
  // The middle left of an element's box (or of its first character), in the view's pixels.
  QPoint pointOf(const QString& selector, bool firstCharacter = false) {
    // The selector is put between single quotes in the script, so it must not hold one itself.
    // With firstCharacter a range around the first character is measured in place of the element,
    // which therefore must begin with a text node. A box of left 10, top 20, width 30 and height
    // 18 gives the point (11, 29): one pixel in from the left, halfway down.
    const QVariantList box =
        js(QStringLiteral("(() => { const el = document.querySelector('%1'); let b = el.getBoundingClientRect();"
                          " if (%2) { const r = document.createRange(); r.setStart(el.firstChild, 0);"
                          " r.setEnd(el.firstChild, 1); b = r.getBoundingClientRect(); }"
                          " return [b.left, b.top, b.width, b.height]; })()")
               .arg(selector, firstCharacter ? QStringLiteral("true") : QStringLiteral("false")))
            .toList();
    // A selector that finds nothing makes the script fail, and the empty answer turns into the
    // point (0, 0).
    if (box.size() != 4) return {};
    return QPoint(static_cast<int>(box[0].toDouble() + 1), static_cast<int>(box[1].toDouble() + box[3].toDouble() / 2));
  }
  // A click, and the wait until the page's selection lies where it went (input events reach
  // the page on a way of their own, ahead of nothing else).
  void clickAt(const QPoint& p) {
    input()->setFocus();
    QTest::mouseMove(input(), p);
    QTest::mouseClick(input(), Qt::LeftButton, {}, p);
    // Compares the element under the point with the node where the selection starts. Three
    // relations count as arrived: the selection starts in that element itself, in a node inside it
    // such as its text, or in an element around it. The last one covers a control selected whole,
    // where the selection starts in the control's parent.
    const QString there = QStringLiteral(
        "(() => { const e = document.elementFromPoint(%1, %2), a = getSelection().anchorNode;"
        " return !!e && !!a && (e === a || e.contains(a) || (a.nodeType === 1 && a.contains(e))); })()")
                              .arg(p.x())
                              .arg(p.y());
    EXPECT_TRUE(QTest::qWaitFor([&] { return js(there).toBool(); }, 10000)) << p.x() << "," << p.y();
  }
  // Clicks before the first character of the element's text and selects `n` characters.
  void selectCharacters(const QString& selector, int n) {
    // The click gives the focus and a rough place, and Home then moves the caret to the start of
    // the line. The element's text must therefore begin its line. On "ab" with n = 1 the single
    // Shift+Right selects "a".
    clickAt(pointOf(selector, true));
    QTest::keyClick(input(), Qt::Key_Home);
    for (int i = 0; i < n; ++i) QTest::keyClick(input(), Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(waitState([&] { return s().selectedText().size() == n; })) << s().selectedText().toStdString();
  }
  bool waitState(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }
  // Input events reach the page on a way of their own: the body is asked again until it shows
  // what they did.
  bool waitBody(const std::function<bool(const QString&)>& done) {
    // The body is fetched in every round, and done() is asked only when the fetch succeeded, so it
    // never judges a body left over from an earlier round.
    return QTest::qWaitFor([&] { return s().flushBody() && done(s().bodyHtml()); }, 20000);
  }

  // Selects from the start of one element's text to the end of another's, as a drag would
  // (the table commands across cells).
  void selectAcross(const QString& from, const QString& to) {
    // Both elements must begin with a text node, since the range runs from offset 0 of the first
    // one's text to the end of the second one's. Setting the range by script avoids a mouse drag,
    // whose way across cells would depend on the layout.
    js(QStringLiteral("(() => { const a = document.querySelector('%1'), b = document.querySelector('%2');"
                      " const r = document.createRange(); r.setStart(a.firstChild, 0);"
                      " r.setEnd(b.firstChild, b.firstChild.length); getSelection().removeAllRanges();"
                      " getSelection().addRange(r); })()")
           .arg(from, to));
    settle();
    ASSERT_TRUE(waitState([&] { return s().selectionKind() == SelectionKind::Text; }));
  }

  // The first table as rows of cells, each "text" or "text:colspan x rowspan" when it spans.
  QString tableShape(const QString& selector = QStringLiteral("table")) {
    // Rows are joined by "|" and cells by ",", and an empty cell leaves an empty place. A table
    // whose first cell spans two columns and two rows reads "a:2x2,c|f|g,h,i": the second row
    // lists just f, because a covers its first two places.
    return js(QStringLiteral("(() => Array.from(document.querySelector('%1').rows).map((tr) =>"
                             " Array.from(tr.cells).map((c) => c.textContent + (c.colSpan > 1 || c.rowSpan > 1 ?"
                             " ':' + c.colSpan + 'x' + c.rowSpan : '')).join(',')).join('|'))()")
                  .arg(selector))
        .toString();
  }

  // Declared before the surface and so destroyed after it: the folder stays on disk for as long as
  // a page may read from it.
  QTemporaryDir folder_;
  std::unique_ptr<HtmlSurface> surface_;
};

TEST_F(Surface, BoldOnALetterWritesBAndLatchesTheCommand) {
  load(kFixture);
  selectCharacters(QStringLiteral("p"), 1);
  ASSERT_TRUE(waitState([&] { return s().selectedText() == QLatin1String("a"); }));
  EXPECT_EQ(s().selectionKind(), SelectionKind::Text);
  // The three states of a format command are told apart in this test: enabled when none of the
  // selection has the format, latched when all of it has, ninched when it is mixed.
  EXPECT_EQ(s().queryStatus(editors::DECMD_BOLD), editors::DECMDF_ENABLED);

  exec(editors::DECMD_BOLD);
  // The start of the body is enough here, as the fixture's table and control follow the paragraph.
  EXPECT_TRUE(body().startsWith(QLatin1String("<p><b>a</b>b</p>"))) << body().toStdString();
  EXPECT_EQ(s().queryStatus(editors::DECMD_BOLD), editors::DECMDF_LATCHED);

  // "ab" is half bold: the state is mixed.
  selectCharacters(QStringLiteral("p"), 2);
  ASSERT_TRUE(waitState([&] { return s().selectedText() == QLatin1String("ab"); }));
  EXPECT_EQ(s().queryStatus(editors::DECMD_BOLD), editors::DECMDF_NINCHED);
}

TEST_F(Surface, TheTableCommandsWorkInACellAndAreDisabledOutside) {
  load(kFixture);
  clickAt(pointOf(QStringLiteral("td")));
  // The state of the commands follows the selection with a delay, so the test waits for the
  // command to become enabled before it runs it.
  ASSERT_TRUE(waitState([&] { return s().queryStatus(editors::DECMD_INSERTROW) == editors::DECMDF_ENABLED; }));
  exec(editors::DECMD_INSERTROW);
  // Looks at the live page first and at the written markup next, so that a row which is present in
  // the page but lost on the way out would show.
  EXPECT_EQ(js(QStringLiteral("document.querySelector('table').rows.length")).toInt(), 2);
  EXPECT_EQ(body().count(QLatin1String("<tr>")), 2);

  clickAt(pointOf(QStringLiteral("p"), true));
  // Once the surface reports the paragraph as the selected element, the states below belong to it
  // and are no longer those of the cell clicked before.
  ASSERT_TRUE(waitState([&] { return s().selectedElement().tagName() == QLatin1String("P"); }));
  for (int id : {editors::DECMD_INSERTROW, editors::DECMD_INSERTCOL, editors::DECMD_INSERTCELL,
                 editors::DECMD_DELETEROWS, editors::DECMD_DELETECOLS, editors::DECMD_DELETECELLS,
                 editors::DECMD_MERGECELLS, editors::DECMD_SPLITCELL})
    EXPECT_EQ(s().queryStatus(id), editors::DECMDF_DISABLED) << id;
}

// Each table command on a 3 x 3 table (cells a to i) with the caret or a selection in it.
TEST_F(Surface, TheTableCommandsKeepTheGridWhole) {
  const QString grid = QStringLiteral(
      "<table id=t><tr><td id=a>a</td><td id=b>b</td><td id=c>c</td></tr>"
      "<tr><td id=d>d</td><td id=e>e</td><td id=f>f</td></tr>"
      "<tr><td id=g>g</td><td id=h>h</td><td id=i>i</td></tr></table>");
  // The grid after a, b, d and e have become one cell. The second row holds f alone, since the
  // other two places in it are covered by a.
  const QString merged = QStringLiteral(
      "<table id=t><tr><td id=a colspan=2 rowspan=2>a</td><td id=c>c</td></tr>"
      "<tr><td id=f>f</td></tr><tr><td id=g>g</td><td id=h>h</td><td id=i>i</td></tr></table>");
  // The caret goes into `from`, or the selection runs from there to `to`. `shape` is what
  // tableShape() must give after the command, and `name` tells the cases apart in a failure
  // message.
  struct Case {
    const char* name;
    QString html;
    const char* from;
    const char* to;  // null: the caret in `from`
    int command;
    const char* shape;
  };
  // A selection counts by the block between its two cells and not by the text it covers: a to e
  // merges a, b, d and e but leaves c, and b to e deletes one column. Where a change cuts through
  // a span, the span gives way. Splitting e needs a new column, so b and h widen to two. A row put
  // above f lies inside a, whose height grows from 2 to 3. Deleting the row of c leaves a with one
  // row, moved down beside f.
  const Case cases[] = {
      {"row above e", grid, "#e", nullptr, editors::DECMD_INSERTROW, "a,b,c|,,|d,e,f|g,h,i"},
      {"column left of e", grid, "#e", nullptr, editors::DECMD_INSERTCOL, "a,,b,c|d,,e,f|g,,h,i"},
      {"cell left of e", grid, "#e", nullptr, editors::DECMD_INSERTCELL, "a,b,c|d,,e,f|g,h,i"},
      {"rows of d to h", grid, "#d", "#h", editors::DECMD_DELETEROWS, "a,b,c"},
      {"columns of b to e", grid, "#b", "#e", editors::DECMD_DELETECOLS, "a,c|d,f|g,i"},
      {"cells e and f", grid, "#e", "#f", editors::DECMD_DELETECELLS, "a,b,c|d|g,h,i"},
      {"merge a to e", grid, "#a", "#e", editors::DECMD_MERGECELLS, "abde:2x2,c|f|g,h,i"},
      {"split a merged cell", merged, "#a", nullptr, editors::DECMD_SPLITCELL, "a,,c|,,f|g,h,i"},
      {"split a single cell", grid, "#e", nullptr, editors::DECMD_SPLITCELL, "a,b:2x1,c|d,e,,f|g,h:2x1,i"},
      {"row above a merged cell's second row", merged, "#f", nullptr, editors::DECMD_INSERTROW,
       "a:2x3,c||f|g,h,i"},
      {"rows of a merged cell's first row", merged, "#c", nullptr, editors::DECMD_DELETEROWS, "a:2x1,f|g,h,i"},
  };
  for (const Case& c : cases) {
    // Loaded anew for each case, so that one command's result is not the next one's start.
    load(c.html);
    if (c.to)
      selectAcross(QLatin1String(c.from), QLatin1String(c.to));
    else
      clickAt(pointOf(QLatin1String(c.from)));
    // Every command here is expected to be enabled for its selection. A failure ends the whole
    // test, whereas a wrong shape below is noted and the remaining cases still run.
    ASSERT_TRUE(waitState([&] { return s().queryStatus(c.command) == editors::DECMDF_ENABLED; })) << c.name;
    exec(c.command);
    EXPECT_EQ(tableShape().toStdString(), c.shape) << c.name;
  }

  // One cell does not merge; deleting the last row takes the table away.
  load(grid);
  clickAt(pointOf(QStringLiteral("#e")));
  ASSERT_TRUE(waitState([&] { return s().queryStatus(editors::DECMD_INSERTROW) == editors::DECMDF_ENABLED; }));
  EXPECT_EQ(s().queryStatus(editors::DECMD_MERGECELLS), editors::DECMDF_DISABLED);
  // From a to i the selection touches all three rows, so deleting them leaves none, and the table
  // element must go as well instead of staying behind empty.
  selectAcross(QStringLiteral("#a"), QStringLiteral("#i"));
  exec(editors::DECMD_DELETEROWS);
  EXPECT_FALSE(body().contains(QLatin1String("<table")));
}

TEST_F(Surface, AClickSelectsAFormControlWholeAndTypingLeavesIt) {
  load(kFixture);
  // pointOf() gives a point one pixel in from the left edge; ten more put the click well inside
  // the field, past its border.
  clickAt(pointOf(QStringLiteral("#F1")) + QPoint(10, 0));
  ASSERT_TRUE(waitState([&] { return s().selectionKind() == SelectionKind::Control; }));
  const editors::HtmlElement field = s().selectedElement();
  EXPECT_EQ(field.tagName(), QLatin1String("INPUT"));
  EXPECT_EQ(field.id(), QLatin1String("F1"));
  EXPECT_EQ(field.getAttribute(QStringLiteral("step")), QLatin1String("2"));
  // The surface marks the selection with an attribute of its own in the page. A handle given to a
  // caller must not show it as if it belonged to the document.
  EXPECT_FALSE(field.hasAttribute(QStringLiteral("data-sv-sel")));

  // Formats do not apply to a control.
  EXPECT_EQ(s().queryStatus(editors::DECMD_BOLD), editors::DECMDF_DISABLED);
  QTest::keyClicks(input(), QStringLiteral("zz"));
  // Delete, after the typing, takes the control away: once it is gone the typing has been seen.
  QTest::keyClick(input(), Qt::Key_Delete);
  ASSERT_TRUE(waitBody([](const QString& b) { return !b.contains(QLatin1String("<input")); })) << body().toStdString();
  // The whole body is compared, so a "z" that ended up anywhere in the text, or a leftover of the
  // control, would fail here.
  EXPECT_EQ(body(), QLatin1String("<p>ab</p><table><tbody><tr><td>x</td></tr></tbody></table>"));
  EXPECT_EQ(s().selectionKind(), SelectionKind::None);

  // A control typed at keeps its value.
  load(kFixture);
  clickAt(pointOf(QStringLiteral("#F1")) + QPoint(10, 0));
  ASSERT_TRUE(waitState([&] { return s().selectionKind() == SelectionKind::Control; }));
  QTest::keyClicks(input(), QStringLiteral("zz"));
  // The arrow key takes the selection off the control. It was sent after the typing, so once the
  // kind is None the typed keys have been dealt with and the value can be checked.
  QTest::keyClick(input(), Qt::Key_Right);
  ASSERT_TRUE(waitState([&] { return s().selectionKind() == SelectionKind::None; }));
  EXPECT_EQ(js(QStringLiteral("document.getElementById('F1').value")).toString(), QString());
  // The value alone would not show a control that had taken the focus, which would let later keys
  // into it.
  EXPECT_NE(js(QStringLiteral("document.activeElement.id")).toString(), QLatin1String("F1"));
  EXPECT_EQ(body(), QLatin1String("<p>ab</p><table><tbody><tr><td>x</td></tr></tbody></table><input id=\"F1\" step=\"2\">"));
}

TEST_F(Surface, TheMarkupSurvivesWithoutHelpers) {
  // A form with what is easily lost on a round trip: attributes unknown to HTML, event handlers,
  // an entity, a handler name in mixed case, a line break and a hidden input.
  const QString form = QStringLiteral(
      "<p><span step=\"1\">Date&nbsp;</span><input required=\"True\" basicdata=\"1\" step=\"2\" datatype=\"4\" "
      "name=\"D\" id=\"D\" ondblclick=\"InsertToday(this)\"><img onClick=\"popUpCalendar(this)\" src=\"cal.gif\"></p>"
      "<span extends=\"JXUser\" defaultvalue=\"x\" atomicselection=\"true\" group=\"3\" id=\"F2\">{JXUser}</span>"
      "<p>a<br>b<input type=\"hidden\" name=\"H\"></p>");
  load(form);
  s().setShowDetails(true);
  s().setShowBorders(true);
  ASSERT_TRUE(s().documentCommand(QStringLiteral("ATOMICSELECTION"), true));
  clickAt(pointOf(QStringLiteral("#D")) + QPoint(5, 0));
  ASSERT_TRUE(waitState([&] { return s().selectionKind() == SelectionKind::Control; }));
  // Proves that the helpers are in the page at this moment. Without it, their absence from the
  // body below would also hold if none had ever been put in.
  EXPECT_EQ(js(QStringLiteral("document.querySelectorAll('[data-sv-glyph]').length")).toInt(), 2);

  const QString out = body();
  // The parser writes attribute names in lower case, so onClick is expected as onclick, while
  // values such as "True" and "InsertToday(this)" keep their case.
  for (const char* kept : {"step=\"2\"", "basicdata=\"1\"", "datatype=\"4\"", "required=\"True\"",
                           "ondblclick=\"InsertToday(this)\"", "onclick=\"popUpCalendar(this)\"", "extends=\"JXUser\"",
                           "defaultvalue=\"x\"", "atomicselection=\"true\"", "group=\"3\"", "{JXUser}",
                           "<input type=\"hidden\" name=\"H\">"})
    EXPECT_TRUE(out.contains(QLatin1String(kept))) << kept << "\n" << out.toStdString();
  EXPECT_FALSE(out.contains(QLatin1String("data-sv"))) << out.toStdString();
  // U+21B5 is the arrow sign for a line break; the form's source does not contain it, so finding
  // it would mean that a display mark had been written out.
  EXPECT_FALSE(out.contains(QChar(0x21b5)));
  EXPECT_FALSE(out.contains(QLatin1String("contenteditable")));
  EXPECT_TRUE(s().documentHtml().contains(out));

  // A copy carries no helper either.
  QApplication::clipboard()->clear();
  QTest::keyClick(input(), Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor(
      [] {
        const QMimeData* m = QApplication::clipboard()->mimeData();
        return m && m->hasHtml();
      },
      10000));
  const QString copied = QApplication::clipboard()->mimeData()->html();
  EXPECT_TRUE(copied.contains(QLatin1String("step=\"2\""))) << copied.toStdString();
  EXPECT_FALSE(copied.contains(QLatin1String("data-sv"))) << copied.toStdString();

  // A whole document: its head and body attributes are kept as text and given back around the
  // body; none of it runs.
  s().setDocumentHtml(QStringLiteral("<html><head><title>T</title><style>p { color: red }</style></head>"
                                     "<body bgcolor=\"#FFFFFF\" onload=\"document.body.setAttribute('ran','1')\">"
                                     "<p>doc</p></body></html>"));
  settle();
  // The body is given without the head, whereas documentHtml() must return the document exactly as
  // it was set, handler text included.
  EXPECT_EQ(body(), QLatin1String("<p>doc</p>"));
  EXPECT_EQ(s().documentHtml(), QLatin1String("<html><head><title>T</title><style>p { color: red }</style></head>"
                                              "<body bgcolor=\"#FFFFFF\" onload=\"document.body.setAttribute('ran','1')\">"
                                              "<p>doc</p></body></html>"));
  // An attribute that was not set reads as an empty QVariant. Here it shows that the onload text
  // was kept but did not run.
  EXPECT_EQ(js(QStringLiteral("document.body.getAttribute('ran')")), QVariant());
  // The title is kept with the head's text and is not applied to the page, so the live page has
  // none.
  EXPECT_EQ(js(QStringLiteral("document.title")).toString(), QString());
}

TEST_F(Surface, AtomicFieldSpansAreSelectedWholeAndNotTypedInto) {
  load(QStringLiteral("<p>Name: <span atomicselection=\"true\" id=\"JXUser\" step=\"1\">[JXUser]</span> end</p>"));
  // Before the command a click lands inside the span's text.
  clickAt(pointOf(QStringLiteral("#JXUser")) + QPoint(8, 0));
  ASSERT_TRUE(waitState([&] { return s().selectedElement().tagName() == QLatin1String("SPAN"); }));
  // The span is reported as the element around the caret, but nothing is selected whole yet. The
  // same click after the command below has to give a control selection.
  EXPECT_EQ(s().selectionKind(), SelectionKind::None);

  ASSERT_TRUE(s().documentCommand(QStringLiteral("ATOMICSELECTION"), true));
  settle();
  clickAt(pointOf(QStringLiteral("#JXUser")) + QPoint(8, 0));
  ASSERT_TRUE(waitState([&] { return s().selectionKind() == SelectionKind::Control; }));
  EXPECT_EQ(s().selectedElement().id(), QLatin1String("JXUser"));
  // The letters q and w occur nowhere in the loaded markup, so looking for them in the body is
  // enough to tell what became of each key. The q's are typed at the selected span and must
  // vanish; the w is typed after leaving it and must arrive, which also shows that the keys before
  // it have been seen.
  QTest::keyClicks(input(), QStringLiteral("qq"));
  // The caret beside it cannot enter it either.
  QTest::keyClick(input(), Qt::Key_Right);
  QTest::keyClicks(input(), QStringLiteral("w"));
  ASSERT_TRUE(waitBody([](const QString& b) { return b.contains(u'w'); }));
  const QString out = body();
  EXPECT_TRUE(out.contains(QLatin1String(">[JXUser]</span>"))) << out.toStdString();
  EXPECT_FALSE(out.contains(QLatin1String("q")));
  EXPECT_TRUE(out.contains(QLatin1String("w"))) << out.toStdString();
}

// A form as the designer stored it before (capitals, bare values) goes through the surface; the
// forms engine still finds its system fields in what the surface writes.
TEST_F(Surface, TheFormsEngineReadsTheFieldsTheSurfaceWrites) {
  load(QStringLiteral("<P>Id: <SPAN atomicselection=true id=JXDocumentId step=1>[JXDocumentId]</SPAN> by "
                      "<SPAN id=Owner extends=JXUser atomicselection=True basicdata=1>{JXUser}</SPAN></P>"));
  ASSERT_TRUE(s().documentCommand(QStringLiteral("ATOMICSELECTION"), true));
  // A click on the field selects it whole, so the surface's own marks are in the page when the
  // body is taken; none of them may reach the forms engine.
  clickAt(pointOf(QStringLiteral("#Owner")) + QPoint(6, 0));
  ASSERT_TRUE(waitState([&] { return s().selectionKind() == SelectionKind::Control; }));
  QString out = body();
  ASSERT_FALSE(out.contains(QLatin1String("data-sv")));

  com::Session session;
  // The document rewrites the markup it is handed in place, which is why `out` is not const and
  // both calls work on the same string.
  TOVCDocument::Document form(session);
  form.UpdateSystemField2(out, QStringLiteral("JXDocumentId"), QStringLiteral("D-17"));
  form.UpdateSystemField2(out, QStringLiteral("JXUser"), QStringLiteral("Ann"));
  // The first field is found by its id. The second has the id Owner and is found through JXUser in
  // its extends attribute. The surface has put tag names in lower case and bare values in quotes,
  // but a value keeps its case: one atomicselection is "true", the other "True".
  EXPECT_EQ(out, QLatin1String("<p>Id: <span atomicselection=\"true\" id=\"JXDocumentId\" step=\"1\">D-17</span> by "
                               "<span id=\"Owner\" extends=\"JXUser\" atomicselection=\"True\" basicdata=\"1\">Ann</span></p>"));
}

TEST_F(Surface, FormControlsAreInertAtDesignTime) {
  load(QStringLiteral("<p>x <select id=S><option>one</option><option>two</option></select>"
                      "<input type=checkbox id=C><textarea id=T>t</textarea></p>"));
  clickAt(pointOf(QStringLiteral("#C")) + QPoint(3, 0));
  ASSERT_TRUE(waitState([&] { return s().selectedElement().id() == QLatin1String("C"); }));
  // The click has selected the box as an element; at run time the same click would have ticked it.
  EXPECT_FALSE(js(QStringLiteral("document.getElementById('C').checked")).toBool());
  clickAt(pointOf(QStringLiteral("#T")) + QPoint(5, 0));
  ASSERT_TRUE(waitState([&] { return s().selectedElement().id() == QLatin1String("T"); }));
  // Typed while the text area is the selected element. Its value is compared with the original "t"
  // further down, once later input has been seen to arrive.
  QTest::keyClicks(input(), QStringLiteral("typed"));
  // Tab does not carry the focus into a control either; the typing after it shows that
  // everything before has been seen.
  clickAt(pointOf(QStringLiteral("p"), true));
  QTest::keyClick(input(), Qt::Key_Tab);
  EXPECT_FALSE(js(QStringLiteral("!!document.activeElement.closest('select,input,textarea')")).toBool());
  clickAt(pointOf(QStringLiteral("p"), true));
  QTest::keyClicks(input(), QStringLiteral("k"));
  // The "k" stands directly before the "x" at the very start of the paragraph, so the Tab before
  // it has left nothing in the text either.
  ASSERT_TRUE(waitBody([](const QString& b) { return b.contains(QLatin1String("<p>kx <select")); })) << body().toStdString();
  EXPECT_EQ(js(QStringLiteral("document.getElementById('T').value")).toString(), QLatin1String("t"));
  EXPECT_EQ(js(QStringLiteral("document.getElementById('S').selectedIndex")).toInt(), 0);
  EXPECT_FALSE(js(QStringLiteral("!!document.activeElement.closest('select,input,textarea')")).toBool());
}

TEST_F(Surface, NothingOfTheDocumentRunsOrLeavesTheProgram) {
  QTcpServer server;
  // Listens on a free port chosen by the system and counts connections. Any fetch that gets out of
  // the page is noticed here, whatever kind of element asked for it.
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  int connections = 0;
  QObject::connect(&server, &QTcpServer::newConnection, [&] { ++connections; });
  const QString remote = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());

  // A picture inside the folder shows; one outside it, or reached by "..", does not.
  QTemporaryDir other;
  // Four pixels wide, so that naturalWidth tells a picture that was loaded (4) from one that was
  // refused (0).
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(folder_.filePath(QStringLiteral("in.png"))));
  ASSERT_TRUE(picture.save(other.filePath(QStringLiteral("out.png"))));
  // A path that climbs out of the folder by "..", to test that the gate judges the resolved path
  // and not the text of the address.
  const QString outside = QDir(folder_.path()).relativeFilePath(other.filePath(QStringLiteral("out.png")));

  // Each element tries one way out: handlers, a script, a frame with its own script, and fetches
  // by picture, style sheet, frame, object, video, refresh, background and form. Every script
  // would set the body's `ran` attribute and every fetch would reach the server. The last cell is
  // left open on purpose. The three values are filled in by one arg() call, so a percent sign in a
  // path is not taken for a place to fill.
  load(QStringLiteral("<p onclick=\"document.body.setAttribute('ran','click')\">ab</p>"
                      "<script>document.body.setAttribute('ran', 'script')</script>"
                      "<img id=err src=\"missing.png\" onerror=\"document.body.setAttribute('ran','error')\">"
                      "<img id=remote src=\"%1pic.png\"><link rel=stylesheet href=\"%1s.css\">"
                      "<iframe srcdoc=\"<script>parent.document.body.setAttribute('ran','frame')</script>\"></iframe>"
                      "<iframe src=\"%1frame\"></iframe><object data=\"%1o\"></object><video src=\"%1v.mp4\"></video>"
                      "<meta http-equiv=refresh content=\"0; url=%1go\">"
                      "<div style=\"background-image:url(%1bg.png)\">bg</div>"
                      "<img id=in src=\"in.png\"><img id=out src=\"%2\"><img id=abs src=\"%3\">"
                      "<form action=\"%1post\"><input type=submit id=go></form><table><tr><td>x")
           .arg(remote, outside, other.filePath(QStringLiteral("out.png"))));
  clickAt(pointOf(QStringLiteral("p"), true));
  // The click on the submit button would post the form to the server if controls were live.
  clickAt(pointOf(QStringLiteral("#go")) + QPoint(3, 0));
  // Something that must not happen gives no signal to wait for, so a fixed time is left in which a
  // refresh, a late fetch or an error handler would have shown itself.
  QTest::qWait(1500);
  settle();

  EXPECT_EQ(connections, 0);
  EXPECT_EQ(js(QStringLiteral("document.body.getAttribute('ran')")), QVariant());
  EXPECT_EQ(js(QStringLiteral("document.getElementById('in').naturalWidth")).toInt(), 4);
  EXPECT_EQ(js(QStringLiteral("document.getElementById('out').naturalWidth")).toInt(), 0);
  EXPECT_EQ(js(QStringLiteral("document.getElementById('abs').naturalWidth")).toInt(), 0);
  // Still the folder's address: neither the refresh nor the form nor a frame has moved the page.
  EXPECT_EQ(s().view()->url(), QUrl::fromLocalFile(folder_.path() + u'/'));

  // The unclosed table is closed, the script is kept as text of the markup, and the surface
  // goes on working.
  const QString out = body();
  EXPECT_TRUE(out.contains(QLatin1String("<td>x</td></tr></tbody></table>"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QLatin1String("<script>")));
  selectCharacters(QStringLiteral("p"), 2);
  exec(editors::DECMD_BOLD);
  EXPECT_TRUE(body().contains(QLatin1String("<b>ab</b>")));

  using editors::detail::FolderGate;
  // allows() expects canonical folders, as setFolders() stores them. Where the temporary folder is
  // reached through a link, its plain path would not match the resolved path of a file in it.
  const QStringList folders{QFileInfo(folder_.path()).canonicalFilePath()};
  EXPECT_TRUE(FolderGate::allows(QUrl::fromLocalFile(folder_.filePath(QStringLiteral("in.png"))), folders));
  EXPECT_FALSE(FolderGate::allows(QUrl::fromLocalFile(folder_.filePath(QStringLiteral("../x.png"))), folders));
  // The same existing file as in the first check, but with a host in the address, which alone is
  // enough to refuse it.
  EXPECT_FALSE(FolderGate::allows(QUrl(QStringLiteral("file://host") + folder_.filePath(QStringLiteral("in.png"))), folders));
  EXPECT_FALSE(FolderGate::allows(QUrl(remote), folders));
  EXPECT_FALSE(FolderGate::allows(QUrl(QStringLiteral("qrc:/sorvani/surface/kernel.js")), folders));
}

TEST_F(Surface, AFiveMegabytePasteKeepsTheSurfaceUsable) {
  load(QStringLiteral("<p>start</p>"));
  QString big;
  // The loop stops at the first length of at least 5 MiB, so it overshoots by less than one
  // paragraph. A paragraph with a six-digit number has 37 characters, and the 64 spare ones
  // therefore save a last reallocation.
  big.reserve(5 * 1024 * 1024 + 64);
  for (int i = 0; big.size() < 5 * 1024 * 1024; ++i) big += QStringLiteral("<p>line %1 of the pasted text</p>").arg(i);
  clickAt(pointOf(QStringLiteral("p"), true));
  s().pasteHtml(big);
  settle();
  const QString out = body();
  EXPECT_GT(out.size(), 5 * 1024 * 1024);
  // The caret stood before the "s", so the pasted paragraphs go in front and the old one must come
  // last, still whole.
  EXPECT_TRUE(out.endsWith(QLatin1String("<p>start</p>"))) << out.right(80).toStdString();
  selectCharacters(QStringLiteral("p"), 4);
  exec(editors::DECMD_BOLD);
  EXPECT_TRUE(body().startsWith(QLatin1String("<p><b>line</b> 0 of")));
}

TEST_F(Surface, ADeadPageProcessIsReportedAndTheLastBodyKept) {
  load(kFixture);
  selectCharacters(QStringLiteral("p"), 1);
  exec(editors::DECMD_BOLD);
  // Besides giving the value to compare with, body() makes the surface fetch the bold text, so
  // this is the body it holds when the process dies.
  const QString kept = body();
  QString message;
  QObject::connect(&s(), &HtmlSurface::renderProcessFailed, [&](const QString& m) { message = m; });
  // The process id is zero when the page has no process, and the check below keeps the kill from
  // being sent to 0, which would hit the test's own process group.
  const qint64 pid = s().view()->page()->renderProcessPid();
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s().isAlive(); }, 20000));

  EXPECT_TRUE(message.contains(QLatin1String("nothing has been saved"))) << message.toStdString();
  EXPECT_EQ(s().bodyHtml(), kept);
  EXPECT_EQ(s().queryStatus(editors::DECMD_BOLD), editors::DECMDF_DISABLED);
  // Calls on a stopped surface must return without raising and without changing the kept body. The
  // two checks after them rely on that: the flush fails, and the body is still the bold one.
  s().command(editors::DECMD_ITALIC);
  s().pasteHtml(QStringLiteral("<p>lost</p>"));
  EXPECT_FALSE(s().flushBody(100));
  EXPECT_EQ(s().bodyHtml(), kept);
  auto* panel = s().findChild<QWidget*>(QStringLiteral("pnlSurfaceStopped"));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isVisible());

  // Pressing the button starts the page again, and the surface has to become ready and settled
  // once more. The body must then come back from the new page, not just from the copy held by the
  // surface, hence body() and not bodyHtml().
  desktoptest::click(&s(), QStringLiteral("cmdSurfaceReload"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return s().isReady() && s().isSettled(); }, 60000));
  EXPECT_EQ(body(), kept);
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(Surface, TheTableWalksFindTheCellAndTheTable) {
  load(QStringLiteral("<table id=outer><tr><td id=oc><table id=inner><tr><td id=ic><b>in</b></td></tr></table>"
                      "</td></tr></table><p>out</p>"));
  clickAt(pointOf(QStringLiteral("b"), true) + QPoint(2, 0));
  ASSERT_TRUE(waitState([&] { return s().selectedElement().tagName() == QLatin1String("B"); }));
  const editors::HtmlElement b = s().selectedElement();
  const editors::HtmlElement cell = GFUNC::gfuncParentTableCell(b);
  EXPECT_EQ(cell.id(), QLatin1String("ic"));
  // The walk to a cell starts at the element itself, so a cell gives itself.
  EXPECT_EQ(GFUNC::gfuncParentTableCell(cell).id(), QLatin1String("ic"));
  const editors::HtmlElement inner = GFUNC::gfuncParentTable(b);
  EXPECT_EQ(inner.id(), QLatin1String("inner"));
  // The walk to a table starts above the element, so the inner table gives the outer one. A caller
  // can go outwards step by step this way, and would stay on the same table if both walks began
  // alike.
  EXPECT_EQ(GFUNC::gfuncParentTable(inner).id(), QLatin1String("outer"));
  // From the inner table the nearest cell is the one of the outer table that holds it.
  EXPECT_EQ(GFUNC::gfuncParentTableCell(inner).id(), QLatin1String("oc"));

  // Writes by the handle reach the element the walk found.
  s().setElementAttribute(inner, QStringLiteral("width"), QStringLiteral("50%"));
  settle();
  EXPECT_TRUE(body().contains(QLatin1String("<table id=\"inner\" width=\"50%\">")));
  s().removeElementAttribute(inner, QStringLiteral("width"));
  // The name is one the surface uses for its own marks. A caller's write under it must not turn up
  // in the body, so the table is expected with its id alone.
  s().setElementAttribute(inner, QStringLiteral("data-sv-sel"), QStringLiteral("x"));
  settle();
  EXPECT_TRUE(body().contains(QLatin1String("<table id=\"inner\"><tbody>")));
  s().selectElement(cell);
  ASSERT_TRUE(waitState([&] { return s().selectedText() == QLatin1String("in"); }));

  clickAt(pointOf(QStringLiteral("p"), true));
  ASSERT_TRUE(waitState([&] { return s().selectedElement().tagName() == QLatin1String("P"); }));
  // Outside a table the two walks end differently: the one to a cell returns a null element, the
  // one to a table raises error 91. Callers have to test the first and catch the second.
  EXPECT_TRUE(GFUNC::gfuncParentTableCell(s().selectedElement()).isNull());
  try {
    GFUNC::gfuncParentTable(s().selectedElement());
    ADD_FAILURE() << "a walk out of the document raises";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), 91);
  }
}

TEST_F(Surface, MakeAbsoluteTogglesThePositionAndSendToBackNeedsIt) {
  load(kFixture);
  clickAt(pointOf(QStringLiteral("p"), true));
  ASSERT_TRUE(waitState([&] { return s().selectedElement().tagName() == QLatin1String("P"); }));
  EXPECT_EQ(s().queryStatus(editors::DECMD_MAKE_ABSOLUTE), editors::DECMDF_DISABLED);

  clickAt(pointOf(QStringLiteral("#F1")) + QPoint(10, 0));
  ASSERT_TRUE(waitState([&] { return s().selectionKind() == SelectionKind::Control; }));
  EXPECT_EQ(s().queryStatus(editors::DECMD_MAKE_ABSOLUTE), editors::DECMDF_ENABLED);
  // Sending to the back works by z-index, which has no effect on an element that is not
  // positioned, so the command waits for the position.
  EXPECT_EQ(s().queryStatus(editors::DECMD_SEND_TO_BACK), editors::DECMDF_DISABLED);
  exec(editors::DECMD_MAKE_ABSOLUTE);
  // Latched shows that the element is positioned now, and running the command again takes the
  // position away.
  EXPECT_EQ(s().queryStatus(editors::DECMD_MAKE_ABSOLUTE), editors::DECMDF_LATCHED);
  EXPECT_EQ(s().queryStatus(editors::DECMD_SEND_TO_BACK), editors::DECMDF_ENABLED);
  exec(editors::DECMD_SEND_TO_BACK);
  EXPECT_TRUE(body().contains(QLatin1String("position: absolute;"))) << body().toStdString();
  EXPECT_TRUE(body().contains(QLatin1String("z-index: -1;")));
  exec(editors::DECMD_MAKE_ABSOLUTE);
  // Switching the position off must also remove the z-index, and with nothing left in it the style
  // attribute itself.
  EXPECT_FALSE(body().contains(QLatin1String("style=")));
  // In a table the table is what moves.
  clickAt(pointOf(QStringLiteral("td")));
  ASSERT_TRUE(waitState([&] { return s().selectedElement().tagName() == QLatin1String("TD"); }));
  EXPECT_EQ(s().queryStatus(editors::DECMD_MAKE_ABSOLUTE), editors::DECMDF_ENABLED);
}

TEST_F(Surface, FontsSizesAndBlockFormatsAreReadAndSet) {
  load(QStringLiteral("<h2>head</h2><p>plain <font face=\"Arial\">arial</font></p>"));
  clickAt(pointOf(QStringLiteral("h2"), true));
  ASSERT_TRUE(waitState([&] { return s().blockFormat() == QLatin1String("Heading 2"); }));
  EXPECT_EQ(s().command(editors::DECMD_GETBLOCKFMT).toString(), QLatin1String("Heading 2"));
  // The block format goes by the name a user sees; "Formatted" stands for the pre element, which
  // replaces the heading and keeps its text.
  exec(editors::DECMD_SETBLOCKFMT, QStringLiteral("Formatted"));
  EXPECT_TRUE(body().startsWith(QLatin1String("<pre>head</pre>")));

  selectCharacters(QStringLiteral("p"), 5);
  ASSERT_TRUE(waitState([&] { return s().selectedText() == QLatin1String("plain"); }));
  // The selected text names no font and no size of its own, so the answers are what the page shows
  // by default, size 3 in the HTML scale.
  EXPECT_EQ(s().command(editors::DECMD_GETFONTNAME).toString(), QLatin1String("Times New Roman"));
  EXPECT_EQ(s().command(editors::DECMD_GETFONTSIZE).toInt(), 3);
  EXPECT_EQ(s().queryStatus(editors::DECMD_GETFONTNAME), editors::DECMDF_ENABLED);
  // An HTML size from 1 to 7 and not a number of points; the markup must carry the same 5.
  exec(editors::DECMD_SETFONTSIZE, 5);
  exec(editors::DECMD_SETFORECOLOR, QStringLiteral("#FF0000"));
  EXPECT_EQ(s().command(editors::DECMD_GETFONTSIZE).toInt(), 5);
  // The color was given as #FF0000 and is written in lower case.
  EXPECT_TRUE(body().contains(QLatin1String("color=\"#ff0000\""))) << body().toStdString();
  EXPECT_TRUE(body().contains(QLatin1String("size=\"5\"")));

  // Two faces: the name is mixed and reads as "".
  selectCharacters(QStringLiteral("p"), 11);
  ASSERT_TRUE(waitState([&] { return s().queryStatus(editors::DECMD_GETFONTNAME) == editors::DECMDF_NINCHED; }));
  EXPECT_EQ(s().command(editors::DECMD_GETFONTNAME).toString(), QString());
  EXPECT_EQ(s().command(editors::DECMD_GETBLOCKFMTNAMES).toStringList().size(), 16);
  exec(editors::DECMD_SETFONTNAME, QStringLiteral("Courier New"));
  EXPECT_EQ(s().command(editors::DECMD_GETFONTNAME).toString(), QLatin1String("Courier New"));

  // The published states of the commands the surface does not have, and before it is ready.
  EXPECT_EQ(s().queryStatus(4242), editors::DECMDF_NOTSUPPORTED);
  EXPECT_THROW(s().command(4242), com::Error);
  // Asked right after construction, with no wait for the page: the answer is disabled and not an
  // error.
  HtmlSurface fresh;
  EXPECT_EQ(fresh.queryStatus(editors::DECMD_BOLD), editors::DECMDF_DISABLED);
}

TEST_F(Surface, InsertTableBuildsTheTableFromItsValuesAndRefusesSizesOutOfRange) {
  load(QStringLiteral("<p>before after</p>"));
  selectCharacters(QStringLiteral("p"), 6);
  // With "before" selected, the arrow key drops the selection and leaves the caret at its end, so
  // the table must split the paragraph there.
  QTest::keyClick(input(), Qt::Key_Right);
  settle();
  editors::InsertTableParam t;
  t.NumRows = 2;
  t.NumCols = 3;
  // The value tries to close the tag and start a script. The table may take the attributes in it,
  // but no element.
  t.TableAttrs = QStringLiteral("border=1 id=n><script>x</script");
  t.CellAttrs = QStringLiteral("valign=top");
  t.Caption = QStringLiteral("Caption <b>&");
  exec(editors::DECMD_INSERTTABLE, QVariant::fromValue(t));
  const QString out = body();
  // The caption is text, so its <b> and & come out escaped. The paragraph is closed before the
  // table, and the rest, " after" with its space, follows in a paragraph of its own.
  EXPECT_TRUE(out.startsWith(QLatin1String("<p>before</p><table border=\"1\" id=\"n\"><caption>Caption &lt;b&gt;&amp;</caption>")))
      << out.toStdString();
  EXPECT_EQ(tableShape().toStdString(), ",,|,,");
  // Two rows of three cells, each with the cell attributes: 6.
  EXPECT_EQ(out.count(QLatin1String("<td valign=\"top\">")), 6);
  EXPECT_TRUE(out.endsWith(QLatin1String("</table><p> after</p>"))) << out.toStdString();
  EXPECT_FALSE(out.contains(QLatin1String("<script")));
  // The caret is in the first cell.
  EXPECT_EQ(s().queryStatus(editors::DECMD_INSERTROW), editors::DECMDF_ENABLED);

  // The values just outside the range on both sides, and a negative one. Each is refused by
  // raising before a table is built; the count of tables at the end of the test confirms it.
  for (int rows : {0, -1, editors::kMaxTableRowsOrCols + 1}) {
    editors::InsertTableParam bad;
    bad.NumRows = rows;
    EXPECT_THROW(s().command(editors::DECMD_INSERTTABLE, 2, QVariant::fromValue(bad)), com::Error) << rows;
  }
  // By its members' names, as a late-bound caller passes it.
  exec(editors::DECMD_INSERTTABLE, QVariantMap{{QStringLiteral("NumRows"), 1}, {QStringLiteral("NumCols"), 1}});
  // The table from the first call and the one just inserted; the three refused calls have added
  // none.
  EXPECT_EQ(js(QStringLiteral("document.querySelectorAll('table').length")).toInt(), 2);
}

TEST_F(Surface, TheLinkDialogEscapesItsTextAndAddress) {
  load(QStringLiteral("<p>ab</p>"));
  clickAt(pointOf(QStringLiteral("p"), true));
  QTest::keyClick(input(), Qt::Key_End);
  settle();
  // Holds the characters that would end an attribute or open a tag if they were written as they
  // stand.
  const QString address = QStringLiteral("http://example.org/?a=\"b\"&c=<d>");
  // Set before the command runs, because the modal dialog keeps command() from returning until the
  // handler has filled it in and closed it.
  desktoptest::onModal(QStringLiteral("frmSurfaceLink"), [&](QWidget* dialog) {
    desktoptest::setText(dialog, QStringLiteral("txtAddress"), address);
    desktoptest::setText(dialog, QStringLiteral("txtText"), QStringLiteral("<b>t</b>"));
    desktoptest::click(dialog, QStringLiteral("cmdOk"));
  });
  s().command(editors::DECMD_HYPERLINK, editors::OLECMDEXECOPT_PROMPTUSER);
  settle();
  // Read through the page the address and the text are exactly what was typed, while the markup
  // below must show them escaped. Both views are needed: one shows that nothing was lost, the
  // other that nothing became markup.
  EXPECT_EQ(js(QStringLiteral("document.querySelector('a').getAttribute('href')")).toString(), address);
  EXPECT_EQ(js(QStringLiteral("document.querySelector('a').textContent")).toString(), QLatin1String("<b>t</b>"));
  EXPECT_TRUE(body().contains(QLatin1String("&lt;b&gt;t&lt;/b&gt;</a>"))) << body().toStdString();
  EXPECT_FALSE(body().contains(QLatin1String("a=\"b\"")));

  // Without the dialog: the selection becomes the link.
  selectCharacters(QStringLiteral("p"), 2);
  // With a value and no prompt, no text is asked for: the selected "ab" becomes the link's text.
  exec(editors::DECMD_HYPERLINK, QStringLiteral("http://example.org/x"));
  EXPECT_TRUE(body().startsWith(QLatin1String("<p><a href=\"http://example.org/x\">ab</a>"))) << body().toStdString();
}

TEST_F(Surface, FindSelectsTheNextMatchAndPasteTakesPlainText) {
  load(QStringLiteral("<p>one two one</p>"));
  clickAt(pointOf(QStringLiteral("p"), true));
  settle();
  bool found = false, answered = false;
  // The answer arrives by callback, so `answered` is tracked apart from `found`: false alone could
  // also mean not answered yet. With the first flag off "TWO" finds "two"; the second call turns
  // it on and the same word is not found.
  s().findText(QStringLiteral("TWO"), false, false, [&](bool f) {
    found = f;
    answered = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
  EXPECT_TRUE(found);
  ASSERT_TRUE(waitState([&] { return s().selectedText() == QLatin1String("two"); }));
  answered = false;
  s().findText(QStringLiteral("TWO"), true, false, [&](bool f) {
    found = f;
    answered = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
  EXPECT_FALSE(found);

  // The clipboard commands: the found word copied, pasted at the end.
  QApplication::clipboard()->clear();
  exec(editors::DECMD_COPY);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::clipboard()->text() == QLatin1String("two"); }, 10000))
      << QApplication::clipboard()->text().toStdString();
  QTest::keyClick(input(), Qt::Key_End);
  // The paste below replaces what is selected, so the caret must have left the found word first.
  // "two" then lands after the last "one", which gives "onetwo".
  ASSERT_TRUE(waitState([&] { return s().selectionKind() == SelectionKind::None; }));
  exec(editors::DECMD_PASTE);
  ASSERT_TRUE(waitBody([](const QString& b) { return b == QLatin1String("<p>one two onetwo</p>"); })) << body().toStdString();

  // Plain text from the clipboard comes in escaped, its lines as breaks.
  auto* data = new QMimeData;
  data->setText(QStringLiteral("<i>x</i>\nnext"));
  // The clipboard takes ownership of the data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(data);
  ASSERT_TRUE(waitState([&] { return s().queryStatus(editors::DECMD_PASTE) == editors::DECMDF_ENABLED; }));
  QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(waitBody([](const QString& b) { return b.contains(QLatin1String("next")); }));
  // The tags come in as visible text and the line feed becomes <br>. Had the text been read as
  // HTML, "x" would be in italics and the two lines would run together.
  EXPECT_TRUE(body().contains(QLatin1String("&lt;i&gt;x&lt;/i&gt;<br>next"))) << body().toStdString();
}

TEST_F(Surface, TheContextMenuIsTheOneTheHostSets) {
  load(kFixture);
  QList<int> shown;
  int chosen = -1;
  // The entries are set from inside the signal's handler, so the menu is built from what the host
  // decides for this very click. The empty text stands between the two entries as a separator.
  QObject::connect(&s(), &HtmlSurface::showContextMenu, [&](int x, int y) {
    shown << x << y;
    s().setContextMenu({QStringLiteral("Cut"), QString(), QStringLiteral("Paste")}, {2, 0, 0});
  });
  QObject::connect(&s(), &HtmlSurface::contextMenuAction, [&](int index) { chosen = index; });
  QTimer::singleShot(0, [] {});
  const QPoint at = pointOf(QStringLiteral("td"));
  // The menu shows as a popup; its last item is chosen with the keyboard.
  QTimer::singleShot(500, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      QTest::keyClick(popup, Qt::Key_Up);
      QTest::keyClick(popup, Qt::Key_Return);
    }
  });
  QTest::mouseClick(input(), Qt::RightButton, {}, at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return chosen >= 0; }, 10000));
  // The index counts the separator as well: Cut is 0, the empty entry 1 and Paste 2.
  EXPECT_EQ(chosen, 2);
  // Each signal adds an x and a y, so two values mean that the menu was asked for once.
  ASSERT_EQ(shown.size(), 2);
}

TEST_F(Surface, PrintsThroughAPrinter) {
  load(kFixture);
  QTemporaryDir dir;
  // Printing goes on after print() has returned, so the printer and the folder of its output must
  // live until printFinished has come.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
  bool finished = false, ok = false;
  QObject::connect(&s(), &HtmlSurface::printFinished, [&](bool success) {
    finished = true;
    ok = success;
  });
  s().print(&printer);
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 60000));
  EXPECT_TRUE(ok);
  QFile pdf(dir.filePath(QStringLiteral("out.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // A PDF file begins with these bytes; an empty or broken output file would not.
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

// The picture of the surface as the form designer shows it: borders and details on, a word
// bold, a control selected.
TEST_F(Surface, Screenshot) {
  load(QStringLiteral("<h2>Incident report</h2><p>Reported by <span atomicselection=\"true\" id=\"JXUser\">[JXUser]"
                      "</span> on <b>the day</b> of the event.</p><table border=0 cellpadding=4>"
                      "<tr><td>Place</td><td><input id=Place name=Place size=30 step=1></td></tr>"
                      "<tr><td>Kind</td><td><select id=Kind><option>Near miss</option><option>Injury</option>"
                      "</select></td></tr><tr><td>Details</td><td><textarea id=Details cols=30 rows=3>"
                      "</textarea></td></tr></table><p>Line one<br>Line two<input type=hidden name=Key></p>"));
  s().setShowBorders(true);
  s().setShowDetails(true);
  ASSERT_TRUE(s().documentCommand(QStringLiteral("ATOMICSELECTION"), true));
  clickAt(pointOf(QStringLiteral("#Place")) + QPoint(20, 0));
  ASSERT_TRUE(waitState([&] { return s().selectionKind() == SelectionKind::Control; }));
  EXPECT_EQ(s().selectedElement().id(), QLatin1String("Place"));
  // The selection's frame has to be painted as well, and painting gives no signal to wait for, so
  // the view gets a moment before the picture is taken.
  QTest::qWait(500);
  const QString path = desktoptest::saveScreenshot(&s(), QStringLiteral("editors-surface"));
  QImage shot(path);
  ASSERT_FALSE(shot.isNull());
  // The surface was made 700 wide, so anything above 600 means that the whole of it was caught,
  // with some room for how the picture is taken.
  EXPECT_GT(shot.width(), 600);
}

}  // namespace
