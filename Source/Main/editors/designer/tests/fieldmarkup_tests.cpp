// The form field markup written from field rows alone: one golden fragment per kind of field
// with the flags varied, the escaping of what a designer typed, and the names it refuses.
#include <QFile>
#include <gtest/gtest.h>

#include "Source/Main/editors/designer/fieldmarkup.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/com/error.h"

using designer::FieldRow;

namespace {

// Compares the HTML that designer::fieldMarkup builds from a FieldRow with exact expected strings,
// so attribute order, letter case and blanks all count. A table of cases pairs a row and the
// call's flags with a fragment, and one loop runs them all. A second test strings several
// fragments together into a whole form and compares it with a stored file. The rest check that
// names which cannot be identifiers raise com::Error, and which elements formHoldsField accepts as
// a field.
const QString kResources = QStringLiteral("file:///opt/sorvani/resources/");
// Starts after the opening "<IMG " because a step attribute may come between the two; each case
// that expects the marker writes that opening itself. The address repeats kResources, so the two
// must change together.
const QString kMarker = QStringLiteral(
    "hspace=\"0\" align=\"baseline\" border=\"0\" src=\"file:///opt/sorvani/resources/required.ico\" "
    "title=\"This is a required property and has to be filled in\" >");

// Sets just the name and type; a case then assigns what it varies, and all else keeps FieldRow's
// own defaults.
FieldRow row(const char* name, int type) {
  FieldRow r;
  r.name = QString::fromUtf8(name);
  r.fieldType = type;
  return r;
}

// Filled by position in cases(), so member order matters: basicData and dynamic are neighbours of
// the same type, and swapping them would still compile.
struct Case {
  const char* what;
  FieldRow row;
  bool inRows;
  int step;
  // The fragments show how the two combine: with dynamic set, an input carries basicdata="1" or
  // "0" according to basicData; without dynamic the attribute is absent.
  bool basicData, dynamic;
  QString expected;
};

std::vector<Case> cases() {
  std::vector<Case> c;
  {
    FieldRow r = row("Title", 1);
    r.caption = QStringLiteral("Title");
    r.description = QStringLiteral("The title");
    r.displayHeight = QStringLiteral("1");
    // The width becomes size="40", while the row's size of 80 becomes maxlength="80".
    r.displayWidth = QStringLiteral("40");
    r.size = QStringLiteral("80");
    r.defaultValue = QStringLiteral("none");
    // Alignment 1 gives text-align: right and 2 gives center; rows that leave it unset get no
    // style attribute.
    r.alignment = 1;
    r.required = true;
    c.push_back({"text input, required, right, step 2, dynamic", r, false, 2, true, true,
                 QStringLiteral("<span step=\"2\" >Title&nbsp;&nbsp;&nbsp;</span><input style=\"text-align: right\" "
                                "required=\"True\" basicdata=\"1\" step=\"2\" name=\"Title\" type=\"text\" "
                                "title=\"The title (String)\" id=\"Title\" size=\"40\" maxlength=\"80\" value=\"none\" >"
                                "<IMG step=\"2\" ") +
                     kMarker + QStringLiteral("<p>&nbsp;</p>")});
  }
  {
    FieldRow r = row("Attach", 1);
    r.fileUpload = true;
    // A file input is still expected at height 0. With inRows true the field sits in a doubled
    // paragraph, and the closing blank paragraph stays outside it.
    r.displayHeight = QStringLiteral("0");
    r.displayWidth = QStringLiteral("30");
    c.push_back({"file input in rows, no step, not dynamic", r, true, 0, true, false,
                 QStringLiteral("<p><p><input name=\"Attach\" type=\"file\" title=\" (String)\" id=\"Attach\" size=\"30\" "
                                "maxlength=\"\" value=\"\" ></p></p><p>&nbsp;</p>")});
  }
  {
    FieldRow r = row("Notes", 1);
    // No height is set, which selects a textarea with an empty rows attribute, where a height of
    // "1" gives a one-line input.
    r.caption = QStringLiteral("Notes");
    r.displayWidth = QStringLiteral("50");
    c.push_back({"text area when the height is missing, basic data 0", r, false, 0, false, true,
                 QStringLiteral("<span >Notes&nbsp;&nbsp;&nbsp;</span><textarea basicdata=\"0\" name=\"Notes\" "
                                "title=\" (String)\" id=\"Notes\" cols=\"50\" rows=\"\" value=\"\" ></textarea><p>&nbsp;</p>")});
  }
  {
    // Numbers carry a datatype attribute equal to their field type and no maxlength. Without a
    // caption there is no leading span.
    FieldRow r = row("Count", 2);
    r.description = QStringLiteral("How many");
    r.displayWidth = QStringLiteral("5");
    r.defaultValue = QStringLiteral("0");
    r.alignment = 2;
    c.push_back({"integer, centred, step 1", r, false, 1, true, false,
                 QStringLiteral("<input style=\"text-align: center\" step=\"1\" datatype=\"2\" name=\"Count\" type=\"text\" "
                                "title=\"How many (Integer)\" id=\"Count\" size=\"5\" value=\"0\" ><p>&nbsp;</p>")});
  }
  {
    FieldRow r = row("Price", 3);
    r.required = true;
    // Step 0 means no step attribute, on the field or on its marker.
    c.push_back({"decimal, required, no step: the marker has none either", r, false, 0, true, false,
                 QStringLiteral("<input required=\"True\" datatype=\"3\" name=\"Price\" type=\"text\" title=\" (Decimal)\" "
                                "id=\"Price\" size=\"\" value=\"\" ><IMG ") +
                     kMarker + QStringLiteral("<p>&nbsp;</p>")});
  }
  {
    // The field's name also goes into the picture's script as document.all.Due, so a date field's
    // name has to work as a script identifier too.
    FieldRow r = row("Due", 4);
    r.description = QStringLiteral("When");
    c.push_back({"date with its calendar picture, step 3", r, false, 3, true, true,
                 QStringLiteral("<input basicdata=\"1\" step=\"3\" name=\"Due\" type=\"text\" title=\"When (Date, format: "
                                "dd/mm/yyyy). Double-click to insert today's date\" id=\"Due\" value=\"\" "
                                "ondblclick=\"InsertToday(this)\" ><img step=\"3\" "
                                "src=\"file:///opt/sorvani/resources/calendaricon.gif\" height=\"17\" width=\"17\" border=\"0\" "
                                "onClick=\"popUpCalendar(this, document.all.Due, 'dd/mm/yyyy', 0, 0)\" ><p>&nbsp;</p>")});
  }
  {
    FieldRow r = row("Colour", 5);
    r.description = QStringLiteral("Say \"which\"");
    // Splits into "Red", " Green", "" and "Blue". The empty third entry ends the list, so Blue is
    // never offered, and " Green" keeps its blank in the option yet still matches the default
    // "Green".
    r.values = QStringLiteral("Red, Green,,Blue");
    r.defaultValue = QStringLiteral("Green");
    c.push_back({"drop-down: the list ends at an empty choice, blanks kept, default matched without them", r, false, 0, true,
                 true,
                 QStringLiteral("<select basicdata=\"1\" title=\"Say &quot;which&quot; (Enumeration)\" name=\"Colour\" "
                                "id=\"Colour\" ><option>Red</option><option selected> Green</option></select><p>&nbsp;</p>")});
  }
  {
    FieldRow r = row("Size", 5);
    r.values = QStringLiteral("S, M");
    // Blanks are ignored on both sides of the comparison: " M " selects the choice " M", whose own
    // blank stays in the value and the label.
    r.defaultValue = QStringLiteral(" M ");
    r.showAsCombo = false;
    r.required = true;
    r.alignment = 1;
    c.push_back({"radio buttons: no style, title, required or basic data on the buttons", r, false, 2, true, true,
                 QStringLiteral("<p><input step=\"2\" type=\"radio\" value=\"S\" name=\"Size\" id=\"Size\" >S</br>"
                                "<input checked step=\"2\" type=\"radio\" value=\" M\" name=\"Size\" id=\"Size\" > M</br></p>"
                                "<IMG step=\"2\" ") +
                     kMarker + QStringLiteral("<p>&nbsp;</p>")});
  }
  {
    FieldRow r = row("Empty", 5);
    r.showAsCombo = false;
    c.push_back({"radio buttons without choices", r, false, 0, true, false, QStringLiteral("<p></p><p>&nbsp;</p>")});
  }
  {
    FieldRow r = row("Done", 6);
    r.caption = QStringLiteral("Done");
    r.required = true;
    c.push_back({"check box: never required on the element", r, false, 0, false, true,
                 QStringLiteral("<span >Done&nbsp;&nbsp;&nbsp;</span><input type=checkbox basicdata=\"0\" value=\"ON\" "
                                "title=\" (Boolean)\" name=\"Done\" id=\"Done\" ><IMG ") +
                     kMarker + QStringLiteral("<p>&nbsp;</p>")});
  }
  {
    FieldRow r = row("JXUser", 1);
    // Being a system field outranks type 1: a span showing [JXUser] replaces the input, and the
    // default moves to a defaultvalue attribute.
    r.systemField = true;
    r.caption = QStringLiteral("User");
    r.description = QStringLiteral("The user");
    r.defaultValue = QStringLiteral("Admin");
    r.alignment = 1;
    r.required = true;
    c.push_back({"system field before its type", r, false, 2, true, false,
                 QStringLiteral("<span step=\"2\" >User&nbsp;&nbsp;&nbsp;</span><span required=\"True\" step=\"2\" "
                                "defaultvalue=\"Admin\" atomicselection=\"true\" style=\"text-align: right\" name=\"JXUser\" "
                                "title=\"The user\" id=\"JXUser\" >[JXUser]</span><IMG step=\"2\" ") +
                     kMarker + QStringLiteral("<p>&nbsp;</p>")});
  }
  {
    FieldRow r = row("Approver", 2);
    r.systemField = true;
    // Outranks both systemField and the integer type: the span shows the extended name in braces,
    // and the title has no "(Integer)".
    r.extendSystemField = QStringLiteral("JXNotifyUser");
    c.push_back({"extending field before system field and type", r, false, 0, true, true,
                 QStringLiteral("<span extends=\"JXNotifyUser\" basicdata=\"1\" defaultvalue=\"\" atomicselection=\"true\" "
                                "name=\"Approver\" title=\"\" id=\"Approver\" >{JXNotifyUser}</span><p>&nbsp;</p>")});
  }
  {
    // No kind matches type 9, so no element is written, but the caption, the marker and the
    // paragraphs around them still are.
    FieldRow r = row("Odd", 9);
    r.caption = QStringLiteral("Odd");
    r.required = true;
    c.push_back({"unknown type: caption and marker only, wrappers twice", r, true, 1, true, false,
                 QStringLiteral("<p><p><span step=\"1\" >Odd&nbsp;&nbsp;&nbsp;</span><IMG step=\"1\" ") + kMarker +
                     QStringLiteral("</p></p><p>&nbsp;</p>")});
  }
  {
    FieldRow r = row("Hostile", 1);
    r.caption = QStringLiteral("<script>alert(1)</script> & co");
    r.description = QStringLiteral("a \"quoted\" <b>");
    r.displayHeight = QStringLiteral("1");
    // Would close the value attribute if written raw. Attribute values have quotes and both angle
    // brackets escaped, while the caption, being element text, keeps its ">" as typed.
    r.defaultValue = QStringLiteral("\"><img onerror=alert(1)>");
    c.push_back({"what a designer typed stays text", r, false, 0, true, false,
                 QStringLiteral("<span >&lt;script>alert(1)&lt;/script> &amp; co&nbsp;&nbsp;&nbsp;</span><input name=\"Hostile\" "
                                "type=\"text\" title=\"a &quot;quoted&quot; &lt;b&gt; (String)\" id=\"Hostile\" size=\"\" "
                                "maxlength=\"\" value=\"&quot;&gt;&lt;img onerror=alert(1)&gt;\" ><p>&nbsp;</p>")});
  }
  {
    FieldRow r = row("Pick", 5);
    // Quotes do not protect a comma, so this gives three choices: a<b, "x and  y" with its leading
    // blank.
    r.values = QStringLiteral("a<b,\"x, y\"");
    c.push_back({"choices with markup and quoted commas split at every comma", r, false, 0, true, false,
                 QStringLiteral("<select title=\" (Enumeration)\" name=\"Pick\" id=\"Pick\" ><option>a&lt;b</option>"
                                "<option>\"x</option><option> y\"</option></select><p>&nbsp;</p>")});
  }
  return c;
}

// The texts of the fragments are the English ones of a run logged on in English.
class FieldMarkup : public ::testing::Test {
 protected:
  // Must come before fieldMarkup is called, since titles such as "(String)" depend on the language
  // logged on in. Googletest builds a new fixture for each test, so each has its own installation.
  void SetUp() override { inst_.logOnAsAdmin(); }
  desktoptest::Installation inst_;
};

TEST_F(FieldMarkup, GoldenFragmentPerKind) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the trace above
    // names the one that failed.
    EXPECT_EQ(designer::fieldMarkup(c.row, c.inRows, c.step, c.basicData, c.dynamic, kResources), c.expected);
  }
}

// The form that the web viewer's save tests post is this writer's output, stored as the
// designer's save stores it (the resources folder written "resources\").
TEST_F(FieldMarkup, TheWebViewersDesignedFormIsTheWritersOutput) {
  // Fragments are appended in call order, which must match the stored file. That file is also the
  // form agreement test's fixture, which expects 16 elements with a step: 3 for Title (caption,
  // input, marker), 3 for Due (caption, input, picture) and 2 for each of the other five fields.
  QString body;
  const auto add = [&](FieldRow r, int step) {
    body += designer::fieldMarkup(r, false, step, true, false, QStringLiteral("resources\\"));
  };
  {
    FieldRow r = row("Title", 1);
    r.caption = QStringLiteral("Title");
    r.description = QStringLiteral("What happened");
    r.displayHeight = QStringLiteral("1");
    r.displayWidth = QStringLiteral("40");
    r.size = QStringLiteral("100");
    r.required = true;
    add(r, 1);
  }
  for (const auto& [name, type] : {std::pair{"Amount", 2}, std::pair{"Rate", 3}}) {
    FieldRow r = row(name, type);
    r.caption = QString::fromLatin1(name);
    r.displayWidth = QStringLiteral("10");
    r.alignment = 1;
    add(r, 1);
  }
  {
    FieldRow r = row("Due", 4);
    r.caption = QStringLiteral("Due");
    add(r, 1);
  }
  {
    FieldRow r = row("Level", 5);
    r.caption = QStringLiteral("Level");
    r.values = QStringLiteral("Low,High");
    r.defaultValue = QStringLiteral("Low");
    add(r, 1);
  }
  {
    FieldRow r = row("Done", 6);
    r.caption = QStringLiteral("Done");
    add(r, 1);
  }
  {
    FieldRow r = row("Remark", 1);
    r.caption = QStringLiteral("Remark");
    r.displayHeight = QStringLiteral("3");
    r.displayWidth = QStringLiteral("40");
    // The one field at step 2; the agreement test relies on it being hidden at step 1 and free at
    // step 2.
    add(r, 2);
  }
  QFile stored(QStringLiteral(SORVANI_DESIGNED_FORM));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  // Trimming allows a final newline in the stored file, but line breaks between fields would fail
  // the comparison.
  EXPECT_EQ(QString::fromUtf8(stored.readAll()).trimmed().toStdString(),
            (QStringLiteral("<html><body><h2>Designed</h2>") + body + QStringLiteral("</body></html>")).toStdString());
}

TEST_F(FieldMarkup, NamesThatAreNoIdentifierAreRefused) {
  // One fault each: a blank, a hyphen, a leading digit, no name at all, a quote and an angle
  // bracket.
  for (const char* bad : {"two words", "half-way", "9lives", "", "a\"b", "x<y"}) {
    SCOPED_TRACE(bad);
    try {
      designer::fieldMarkup(row(bad, 1), false, 0, true, false, kResources);
      // Reached only when no exception was thrown, which would mean the bad name had been
      // accepted.
      ADD_FAILURE() << "written";
    } catch (const com::Error& e) {
      EXPECT_TRUE(e.description().contains(QStringLiteral("must start with a letter"))) << e.description().toStdString();
    }
  }
  // A leading underscore, a later digit and a non-ASCII letter, given as its two UTF-8 bytes, are
  // all allowed.
  for (const char* good : {"_x", "Field2", "M\xc3\xa6ngde"}) EXPECT_TRUE(designer::isFieldName(QString::fromUtf8(good))) << good;
}

}  // namespace

namespace {

// Needs no logon or installation, since formHoldsField works on the markup text alone.
TEST(FormFieldElements, FoundBySpanInputTextareaOrSelectId) {
  // Inner lies within the span Outer and is not found, though Notes inside a div and Title inside
  // a table are: a span counts as one field and hides what it contains.
  const QString body = QStringLiteral(
      "<p>Title<span id=\"Caption\">x</span></p>"
      "<table><tbody><tr><td><input id=\"Title\" name=\"Other\"></td></tr></tbody></table>"
      "<div id=\"Block\"><textarea id=\"Notes\"></textarea><select id=\"Colour\"><option>Red</option></select></div>"
      "<span id=\"Outer\"><input id=\"Inner\"></span><p id=\"Para\">Para</p><img id=\"Pic\">");
  // "title" shows that case matters, and "Other" that the name attribute is ignored in favour of
  // the id.
  const struct {
    const char* name;
    bool held;
  } table[] = {{"Caption", true}, {"Title", true},  {"Notes", true},  {"Colour", true},
               {"Outer", true},   {"title", false}, {"Other", false}, {"Inner", false},
               {"Block", false},  {"Para", false},  {"Pic", false},   {"Red", false}};
  for (const auto& t : table)
    EXPECT_EQ(designer::formHoldsField(body, QString::fromLatin1(t.name)), t.held) << t.name;
  // An empty form holds no field and is not an error.
  EXPECT_FALSE(designer::formHoldsField(QString(), QStringLiteral("Title")));
}

}  // namespace
