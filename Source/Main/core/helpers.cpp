// The shared helpers of the windows.
#include "Source/Main/core/helpers.h"

#include <QLocale>
#include <QRegularExpression>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/iconstore.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/WorkflowStep.h"
#include "client/common/members/TOVCDocument/WorkflowSteps.h"
#include "client/common/members/TOVCProperty/TOVProperties.h"
#include "client/common/members/TOVCProperty/TOVProperty.h"
#include "client/common/members/template.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace GFUNC {

namespace {
std::int32_t statusOf(const TOV::Obj& object) { return object.get(members::TOVCDocument::Document::Status).toInt(); }

// The product is formed in 64 bits, so a large width or height can't wrap round before the range
// test. Unit 1 multiplies, unit 4 passes the value through, and another unit gives 0. With 120
// twips a character, 273 characters give 32760 and fit, while 274 give 32880 and raise 6; a result
// below -32768 raises as well.
std::int16_t twips(std::int64_t value, std::int16_t unit, std::int64_t perUnit) {
  const std::int64_t t = unit == 1 ? value * perUnit : unit == 4 ? value : 0;
  if (t > 32767 || t < -32768) throw com::Error::runtime(6);
  return static_cast<std::int16_t>(t);
}
}  // namespace

QString gfuncStatusText(const TOV::Obj& object, std::uint8_t program) {
  // The approved, valid and historic lists never read Status; a draft without one raises.
  if (program == 19 || program == 20 || program == 21) return statusText(QVariant(), program);
  // Status is read for the remaining programs only, and its number then decides which addition the
  // draft text gets.
  return statusText(statusOf(object), program);
}

// The program is looked at before the status: 19, 20 and 21 each have one fixed text whatever the
// status holds. Otherwise a stored 4 gives text 209, " - " and text 1003, a 3 ends in text 1004,
// and another number leaves text 209 alone.
QString statusText(const QVariant& status, std::uint8_t program) {
  switch (program) {
    case 19: return gfuncGetText(210);
    case 21: return gfuncGetText(289);
    case 20: return gfuncGetText(211);
    default: break;
  }
  // Converted after the switch, so the callers of programs 19, 20 and 21 may pass an empty
  // QVariant.
  const std::int32_t code = com::longOf(status);
  QString text = gfuncGetText(209);
  if (code == 4) text += QStringLiteral(" - ") + gfuncGetText(1003);
  if (code == 3) text += QStringLiteral(" - ") + gfuncGetText(1004);
  return text;
}

bool isDocumentProgram(std::uint8_t program) { return program == 17 || program == 19 || program == 20 || program == 21; }

std::int32_t gfuncStatusColor(const TOV::Obj& object, std::uint8_t program) {
  // Returning here keeps Status unread for objects of the other programs.
  if (program != 17) return 0;
  const std::int32_t status = statusOf(object);
  // Blue sits in the high byte and red in the low one, so 0xFF0000 is blue and 255 is red, the
  // reverse of the HTML order that gfuncColorToHTML writes.
  return status == 4 ? 0xFF0000 : status == 3 ? 255 : 0;
}

// The names are compared exactly, case included.
QString gfuncCompanionProperty(const QString& property) {
  return property == QLatin1String("Changes")       ? QStringLiteral("ChangesText")
         : property == QLatin1String("Description") ? QStringLiteral("DescriptionText")
         : property == QLatin1String("Response")    ? QStringLiteral("ResponsePreview")
         : property == QLatin1String("Comment")     ? QStringLiteral("CommentPreview")
                                                    : property;
}

QString gfuncPropertyHTML(const TOV::Obj& object, const QString& property, const QString& stored) {
  if (stored.isEmpty()) {
    // A text number of 0 stands for no default text; the paragraph is then written with nothing in
    // it, but keeps its font style.
    const int text = property == QLatin1String("Changes")       ? 744
                     : property == QLatin1String("Description") ? 605
                     : property == QLatin1String("RegistrationConfirmation") ? 1069
                                                                             : 0;
    return QStringLiteral("<P style='FONT-SIZE: x-small; FONT-FAMILY: Arial'>") +
           (text ? gfuncGetText(text) : QString()) + QStringLiteral("</P>");
  }
  const QString companion = gfuncCompanionProperty(property);
  const bool html = TOV::applicationSettings().HTMLFormat;
  // The format is told from the very first characters of the stored text: with HTMLFormat on, RTF
  // is the foreign one, otherwise a text that begins as an HTML page is. Text with neither
  // beginning is returned as stored.
  const bool otherFormat = html ? stored.startsWith(QLatin1String("{\\rtf"))
                                : stored.startsWith(QLatin1String("<body")) || stored.startsWith(QLatin1String("<html")) ||
                                      stored.startsWith(QLatin1String("<!DOCTYPE"));
  if (!otherFormat) return stored;
  // Each step is held through owned(): the item keeps the bag alive and the bag keeps the object
  // alive until the value has been read.
  TOV::Obj bag = object.owned(object.get(members::object::TOVProperties));
  TOV::Obj item = bag.owned(bag.call(members::TOVCProperty::TOVProperties::Item, {companion}));
  return item.get(members::TOVCProperty::TOVProperty::Value).toString();
}

bool gfuncIsURL(const QString& text) {
  // The marks are searched anywhere in the text and with their case, so a sentence with "http:" in
  // its middle counts too.
  for (const char* p : {"www", "file:", "ftp:", "http:", "https:", "mailto:", "news:", "telnet:"})
    if (text.contains(QLatin1String(p))) return true;
  return false;
}

bool gfuncContainsDigit(const QString& text) {
  // Only the ASCII digits 0 to 9 count, not the digits of other scripts that QChar::isDigit would
  // accept.
  for (const QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return true;
  return false;
}

QString gfuncStripBackslash(const QString& path) {
  // Trimming comes first, so a backslash followed by blanks is still found at the end. One
  // backslash is taken off at most: a path ending in two keeps one.
  QString p = path.trimmed();
  if (p.endsWith(QLatin1Char('\\'))) p.chop(1);
  return p;
}

QString gfuncRemoveChar(const QString& text, const QString& character) {
  QString t = text;
  // The second argument is removed as a whole wherever it occurs, so with "ab" a lone "a" stays.
  return character.isEmpty() ? t : t.remove(character);
}

bool gfuncValidName(const QString& name, bool lenient) {
  // The lenient set refuses only the angle brackets and the double quote. An empty name holds none
  // of the characters and passes in both modes.
  const QString refused = lenient ? QStringLiteral("><\"") : QStringLiteral("/\\:*'.,-?\"<>|)(");
  for (const QChar c : refused)
    if (name.contains(c)) return false;
  return true;
}

std::int16_t gfuncWidthToTwips(std::int32_t width, std::int16_t unit) { return twips(width, unit, 120); }

std::int16_t gfuncHeightToTwips(std::int32_t& height, std::int16_t unit) {
  // The height comes in by reference, so the caller's own variable becomes 1 as well. A height of
  // 0 gives 240 twips in unit 1 and 1 twip in unit 4.
  if (height <= 0) height = 1;
  return twips(height, unit, 240);
}

QString gfuncColorToHTML(std::int64_t color) {
  if (color < 0 || color > 0xFFFFFF) throw com::Error::runtime(5);
  // Padding to six digits keeps the colour parts at fixed places for the swap below. The colour
  // 255 becomes "0000FF" and comes out as "#FF0000".
  const QString hex = QStringLiteral("%1").arg(color, 6, 16, QLatin1Char('0')).toUpper();
  return QLatin1Char('#') + hex.mid(4, 2) + hex.mid(2, 2) + hex.left(2);
}

QString gfuncFormatDateTime(const QDateTime& date) {
  if (!date.isValid()) return {};
  // The regional time format as the design knows it has no time zone; Qt's long one ends in one.
  QString timeFormat = QLocale().timeFormat(QLocale::LongFormat);
  // Takes out a run of "t" that stands alone, with the blanks before it: "HH:mm:ss t" becomes
  // "HH:mm:ss". The look-behind and look-ahead spare a "t" next to a letter or a quote mark, as in
  // a quoted word of the format.
  timeFormat.remove(QRegularExpression(QStringLiteral("\\s*(?<![A-Za-z'])t+(?![A-Za-z'])")));
  return date.toString(QStringLiteral("MM-dd-yy")) + u' ' + QLocale().toString(date.time(), timeFormat.trimmed());
}

QPixmap gfuncImageListPicture(int n, bool small) { return IconStore::instance().picture(n, small); }

bool gfuncWorkflowTextsIncomplete(QObject* document) {
  // A text shorter than this counts as not written.
  constexpr int kShortestText = 15;
  namespace Step = members::TOVCDocument::WorkflowStep;
  if (!document) return false;
  // Borrowed means not kept alive here: the caller must hold the document until the function
  // returns.
  const TOV::Obj doc = TOV::Obj::borrowed(document);
  const TOV::Obj steps = doc.owned(doc.get(members::TOVCDocument::Document::WorkflowSteps));
  // Must come before Count is read, so that the loop runs over the steps as they are now.
  steps.call(members::TOVCDocument::WorkflowSteps::View, {true});
  const int count = com::longOf(steps.get(members::collection::Count));
  // The collection counts from 1, and so does the test for the first step below.
  for (int i = 1; i <= count; ++i) {
    QObject* step = com::toObject(steps.call(members::collection::Item, {i}));
    if (!step) continue;
    // The length is taken without trimming: 14 characters are too few, 15 are enough. The first
    // short text ends the search.
    if (com::textOf(com::get(step, Step::ApproveText)).size() < kShortestText) return true;
    // Step 1 is left out here, so its rejection text may be short or empty without making the form
    // incomplete.
    if (i > 1 && com::textOf(com::get(step, Step::RejectText)).size() < kShortestText) return true;
  }
  return false;
}

}  // namespace GFUNC
