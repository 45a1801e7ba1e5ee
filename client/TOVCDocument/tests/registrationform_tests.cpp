// Filling a registration form, both engines: the state of every element per view number, the
// stored values written in, the attachment links, and the errors of a bad form or row.
#include <gtest/gtest.h>

#include "client/TOVCDocument/tests/formfixture.h"
#include "platform/com/error.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using formtest::FormTest;

// Elements of steps 1, 2 and 3 and of no step, one in a hidden parent, a file field, a text
// area, a radio group, a numeric list and a caption list.
const QString kForm = QStringLiteral(
    "<HTML><BODY><FORM>"
    "<INPUT id=Name type=text step=1 basicdata=1>"
    "<INPUT id=Free type=text basicdata=\"0\" value=form>"
    "<INPUT id=Later type=text step=2>"
    "<DIV style=\"DISPLAY: none\"><INPUT id=Hidden type=text step=1></DIV>"
    "<P><INPUT id=Report type=file step=1></P>"
    "<TEXTAREA id=Notes step=2>old</TEXTAREA>"
    "<INPUT id=Choice type=radio name=Choice value=\"A 1\" step=1>"
    "<INPUT id=Choice type=radio name=Choice value=\"B 2\" step=1 checked>"
    "<SELECT id=JXUser step=1><OPTION value=0></OPTION><OPTION value=17>Ann</OPTION><OPTION value=18 selected>Bob</OPTION></SELECT>"
    "<SELECT id=Colour step=2><OPTION value=Red>Blue</OPTION><OPTION value=Blue>Red</OPTION></SELECT>"
    "<SPAN id=Label step=2>x</SPAN>"
    "<INPUT id=Final step=3>"
    "<INPUT id=Amount value=orig>"
    "</FORM></BODY></HTML>");

const char* const kOrder[] = {"Name",     "Free",     "Later",  "Hidden", "Report", "Notes",
                              "Choice:A 1", "Choice:B 2", "JXUser", "Colour", "Label",  "Final"};

class Filling : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    if (!db().available()) return;
    registration.step = 2;
    registration.row = formtest::rowOf({{"Name", QStringLiteral("Alice")},
                                        {"Free", QStringLiteral("stored")},
                                        {"Later", QStringLiteral("L")},
                                        {"Report", QStringLiteral("a1b2.pdf")},
                                        {"ReportORG", QStringLiteral("Report <1>.pdf")},
                                        {"Notes", QStringLiteral("</textarea><script>alert(1)</script>")},
                                        {"Choice", QStringLiteral("A1")},
                                        {"JXUser", -17},
                                        {"Colour", QStringLiteral("Red")},
                                        {"amount", QStringLiteral("5")}});
  }

  // The form filled for the view; the registration is passed when `withRegistration`.
  std::shared_ptr<html::Document> fill(const QString& form, std::int16_t view, std::int32_t step = 0,
                                       bool withRegistration = true, const QString& path = QStringLiteral("data/Main/Attachments")) {
    std::shared_ptr<html::Document> doc;
    formDocument->UpdateForm(doc, withRegistration ? &registration : nullptr, form, path, view, step,
                             &registrationApplication);
    return doc;
  }

  // Per element: E editable, L locked (text areas read-only, the rest disabled), H hidden.
  static QString states(const std::shared_ptr<html::Document>& doc) {
    const auto elements = formtest::elementsOf(doc);
    QStringList out;
    for (const char* key : kOrder) {
      const html::Node& n = elements.at(QString::fromLatin1(key));
      const bool textArea = n.nodeName() == QLatin1String("TEXTAREA");
      QString s = n.flag(textArea ? QStringLiteral("readonly") : QStringLiteral("disabled")) ? QStringLiteral("L") : QStringLiteral("E");
      if (n.flag(textArea ? QStringLiteral("disabled") : QStringLiteral("readonly"))) s += u'?';
      if (n.styleDisplay() == QLatin1String("none")) s += u'H';
      out << s;
    }
    return out.join(u' ');
  }

  formtest::Registration registration;
};

TEST_P(Filling, EachViewLocksAndHidesByTheStepShown) {
  struct Case {
    std::int16_t view;
    bool withRegistration;
    bool workflowStepTwo;  // workflow step 2 exists with Appearance 0
    const char* expected;
  };
  const Case cases[] = {
      {0, false, true, "L L L L L L L L L L L L"},
      {1, false, true, "E E L LH E L E E E L L L"},
      // Without a workflow step above the one shown, later steps are hidden as well.
      {1, false, false, "E E LH LH E LH E E E LH LH LH"},
      // Shown at the registration's step 2: earlier steps locked, step 3 has no workflow step.
      {4, true, true, "L E E LH LH E L L L E E LH"},
      {5, true, true, "L E L LH LH L L L L L L L"},
      {53, true, true, "E E L LH E L E E E L L L"},
      {99, true, true, "L L L L LH L L L L L L L"},
      {42, true, true, "L L L L L L L L L L L L"},
  };
  for (const Case& c : cases) {
    exec(cs(), QStringLiteral("DELETE FROM TOVWorkflowStep"));
    if (c.workflowStepTwo) addWorkflowStep(2, 0);
    SCOPED_TRACE(c.view);
    EXPECT_EQ(states(fill(kForm, c.view, 0, c.withRegistration)), QString::fromLatin1(c.expected));
  }
}

TEST_P(Filling, StoredValuesAreWrittenByTheFieldsRules) {
  addWorkflowStep(2, 1);
  const std::shared_ptr<html::Document> doc = fill(kForm, 4);
  auto e = formtest::elementsOf(doc);
  EXPECT_EQ(e.at(QStringLiteral("Name")).value(), QStringLiteral("Alice"));
  EXPECT_EQ(e.at(QStringLiteral("Free")).value(), QStringLiteral("stored"));
  // The column is used only when its name is the id exactly.
  EXPECT_EQ(e.at(QStringLiteral("Amount")).value(), QStringLiteral("orig"));
  EXPECT_EQ(e.at(QStringLiteral("Notes")).value(), QStringLiteral("</textarea><script>alert(1)</script>"));
  // Radio values compare with their blanks removed; the other button goes off.
  EXPECT_TRUE(e.at(QStringLiteral("Choice:A 1")).flag(QStringLiteral("checked")));
  EXPECT_FALSE(e.at(QStringLiteral("Choice:B 2")).flag(QStringLiteral("checked")));
  // A stored -17 selects the user 17; a caption list matches the caption, not the value.
  EXPECT_EQ(e.at(QStringLiteral("JXUser")).selectedIndex(), 1);
  EXPECT_EQ(e.at(QStringLiteral("Colour")).selectedIndex(), 1);
  // The file field of step 1 shown at step 2 is a link to the stored copy.
  const html::Node link = e.at(QStringLiteral("Report")).previousSibling();
  ASSERT_EQ(link.nodeName(), QStringLiteral("A"));
  EXPECT_EQ(link.getAttribute(QStringLiteral("href")), QStringLiteral("data/Main/Attachments\\a1b2.pdf"));
  EXPECT_EQ(link.getAttribute(QStringLiteral("target")), QStringLiteral("_blank"));
  EXPECT_EQ(link.textContent(), QStringLiteral("Report <1>.pdf"));

  const QString written = doc->body().outerHtml();
  EXPECT_FALSE(written.contains(QLatin1String("<script>")));
  EXPECT_TRUE(written.contains(QLatin1String(">Report &lt;1&gt;.pdf</a>")));
}

TEST_P(Filling, DynamicModeKeepsTheFormsValueOfFieldsThatAreNoBasicData) {
  addWorkflowStep(2, 0);
  auto e = formtest::elementsOf(fill(kForm, 53));
  EXPECT_EQ(e.at(QStringLiteral("Name")).value(), QStringLiteral("Alice"));
  EXPECT_EQ(e.at(QStringLiteral("Free")).value(), QStringLiteral("form"));
  EXPECT_EQ(e.at(QStringLiteral("Notes")).value(), QStringLiteral("old"));
  EXPECT_EQ(e.at(QStringLiteral("JXUser")).selectedIndex(), 2);
  // The file field of the step shown takes its stored value either way.
  EXPECT_EQ(e.at(QStringLiteral("Report")).value(), QStringLiteral("a1b2.pdf"));
  EXPECT_EQ(e.at(QStringLiteral("Report")).getAttribute(QStringLiteral("title")), QStringLiteral("a1b2.pdf"));
}

TEST_P(Filling, AttachmentLinksByThePathsKind) {
  const QString form = QStringLiteral("<body><p><input id=Report type=file step=1><input id=Name step=1></p></body>");
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("C:\\db\\attachments"), QStringLiteral("file://C:\\db\\attachments\\a1b2.pdf")},
      {QStringLiteral(" /srv/db/my attachments "), QStringLiteral("file:///srv/db/my%20attachments\\a1b2.pdf")},
      {QStringLiteral("data/Main/Attachments"), QStringLiteral("data/Main/Attachments\\a1b2.pdf")},
  };
  for (const auto& [path, href] : cases) {
    const std::shared_ptr<html::Document> doc = fill(form, 99, 0, true, path);
    // The file input and the text input after it are each visited once.
    const html::Node p = formtest::firstOf(doc->body(), QStringLiteral("P"));
    ASSERT_EQ(p.childNodes().size(), 3u);
    const auto e = formtest::elementsOf(doc);
    EXPECT_EQ(e.at(QStringLiteral("Report")).previousSibling().getAttribute(QStringLiteral("href")), href);
    EXPECT_EQ(e.at(QStringLiteral("Name")).value(), QStringLiteral("Alice"));
    EXPECT_TRUE(e.at(QStringLiteral("Name")).flag(QStringLiteral("disabled")));
  }
  // A file field that is itself hidden gets neither link nor value.
  const auto hidden = fill(QStringLiteral("<body><input id=Report type=file style=\"display:none\"></body>"), 99);
  EXPECT_EQ(formtest::elementsOf(hidden).at(QStringLiteral("Report")).previousSibling(), html::Node());
}

TEST_P(Filling, InputsOfOtherTypesOnlyGetTheirState) {
  const auto doc = fill(QStringLiteral("<body><input id=Name type=hidden step=2><input id=Go type=submit></body>"), 1, 0, false);
  const auto e = formtest::elementsOf(doc);
  EXPECT_TRUE(e.at(QStringLiteral("Name")).flag(QStringLiteral("disabled")));
  EXPECT_FALSE(e.at(QStringLiteral("Go")).flag(QStringLiteral("disabled")));
}

TEST_P(Filling, BadFormsAndRowsEndTheFillWithAnError) {
  const auto number = [&](const QString& form, std::int16_t view = 4) {
    try {
      fill(form, view);
    } catch (const com::Error& e) {
      return e.number();
    }
    return 0;
  };
  EXPECT_EQ(number(QStringLiteral("<body><input id=Name step=two></body>")), com::vb::TypeMismatch);
  EXPECT_EQ(number(QStringLiteral("<body><input id=Name basicdata=yes></body>"), 53), com::vb::TypeMismatch);
  EXPECT_EQ(number(QStringLiteral("<body><select id=JXUser><option value=x>X</option></select></body>")),
            com::vb::TypeMismatch);
  registration.row = formtest::rowOf({{"Report", QStringLiteral("../../etc/passwd")}, {"ReportORG", QStringLiteral("x")}});
  EXPECT_EQ(number(QStringLiteral("<body><input id=Report type=file step=1></body>"), 99), 52);
  // HTML that is not well formed is mended as a browser mends it.
  EXPECT_EQ(number(QStringLiteral("<body><p><input id=Report type=file step=1 <b></body>"), 99), 52);
}

SORVANI_INSTANTIATE_ENGINES(Filling);

}  // namespace
