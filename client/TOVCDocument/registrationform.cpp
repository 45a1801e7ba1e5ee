// Filling a registration form: the view number turned into the step shown and the editable
// steps, the stored row written into the form's elements, and each element locked or hidden.
#include <QMetaMethod>
#include <QUrl>

#include "client/TOVCDocument/document.h"
#include "client/TOVCDocument/registrationform.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/html/document.h"
#include "server/TOVSDocument/debuglog.h"

namespace TOVCDocument {
namespace form {

// Fills an HTML registration form from a stored row, then locks or hides its elements by workflow
// step. UpdateForm turns the view number into a rule through ruleOf, settles the step, fetches the
// row through registrationRow and starts AddDataToForm at the body. AddDataToForm walks the tree,
// writes a field from the column named like its id, and calls SetNodeState once the value is in.
// The helpers share a Fill built for the node, whose path refers to the caller's string. Values
// are written in the locale that the client's language number selects here, Danish for a number
// not listed.
QLocale localeOf(const client::ClientValues& v) {
  switch (v.languageId()) {
    case 5000: return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case 10000: return QLocale(QLocale::Estonian, QLocale::Estonia);
    case 15000: return QLocale(QLocale::French, QLocale::France);
    case 20000: return QLocale(QLocale::German, QLocale::Germany);
    case 25000: return QLocale(QLocale::Spanish, QLocale::Spain);
    default: return QLocale(QLocale::Danish, QLocale::Denmark);
  }
}

QString dateTimeText(const QLocale& locale, const QDateTime& d) {
  return locale.toString(d.date(), QLocale::ShortFormat) + u' ' + locale.toString(d.time(), QLocale::ShortFormat);
}

QString textOf(const QLocale& locale, const com::Variant& v) {
  if (com::isNull(v) || com::isEmpty(v)) return {};
  switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
      const QDateTime d = v.toDateTime();
      // A date without a time of day is written as the date alone.
      return d.time() == QTime(0, 0) ? locale.toString(d.date(), QLocale::ShortFormat) : dateTimeText(locale, d);
    }
    case QMetaType::QDate: return locale.toString(v.toDate(), QLocale::ShortFormat);
    case QMetaType::Double:
    case QMetaType::Float: {
      QLocale l = locale;
      // Without this option 1234.5 would show as 1.234,5 in Danish instead of 1234,5. Fifteen
      // significant digits also drop binary noise, so 0.1 + 0.2 shows as 0.3 and not as a long
      // fraction.
      l.setNumberOptions(QLocale::OmitGroupSeparator);
      return l.toString(v.toDouble(), 'g', 15);
    }
    default: return com::format(v);
  }
}

QString escaped(const QString& s) { return s.toHtmlEscaped(); }

// Finds GetRecordset by reflection, matching the name in any case and requiring one parameter. A
// missing object gives no row, while a registration on which no such method can be invoked raises
// an error.
std::optional<ado::Recordset> registrationRow(QObject* oRegistration, QObject* oRegistrationApplication) {
  if (!oRegistration || !oRegistrationApplication) return std::nullopt;
  const QMetaObject* meta = oRegistration->metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod m = meta->method(i);
    if (QString::fromLatin1(m.name()).compare(QLatin1String("GetRecordset"), Qt::CaseInsensitive) != 0 ||
        m.parameterCount() != 1)
      continue;
    // The registration component answers with an optional recordset (nothing when its row
    // cannot be read); a plain recordset is taken as well.
    std::optional<ado::Recordset> rs;
    // The return argument must have the method's own return type or invoke fails, so the two kinds
    // of answer need separate calls.
    if (m.returnMetaType() == QMetaType::fromType<std::optional<ado::Recordset>>()) {
      if (!m.invoke(oRegistration, Qt::DirectConnection, Q_RETURN_ARG(std::optional<ado::Recordset>, rs),
                    Q_ARG(QObject*, oRegistrationApplication)))
        continue;
    } else {
      ado::Recordset plain;
      if (!m.invoke(oRegistration, Qt::DirectConnection, Q_RETURN_ARG(ado::Recordset, plain),
                    Q_ARG(QObject*, oRegistrationApplication)))
        continue;
      rs = plain;
    }
    if (!rs || !rs->isOpen()) return std::nullopt;
    return rs;
  }
  throw com::Error::runtime(com::vb::NotSupported, QStringLiteral("The registration has no GetRecordset"));
}

}  // namespace form

namespace {

// What one view number means: the step shown, whether the row is filled in, which steps stay
// editable, dynamic mode and whether the appearance is looked up.
struct ViewRule {
  enum Step { Given, One, RegistrationStep, NinetyNine, Zero } step;
  enum Row { None, Always, WhenRegistration } row;
  bool lower, current, dynamic, lookUp;
};

// View 3, for example, shows step 1, fills in the row, leaves lower and current steps editable and
// looks the appearance up. An unlisted view gets step 0 and no row, so the form stays unfilled and
// its elements are locked.
ViewRule ruleOf(std::int16_t view) {
  switch (view) {
    case 0: return {ViewRule::Given, ViewRule::WhenRegistration, false, false, false, true};
    case 1:
    case 50: return {ViewRule::One, ViewRule::None, true, true, false, true};
    case 2: return {ViewRule::One, ViewRule::Always, false, false, false, true};
    case 3: return {ViewRule::One, ViewRule::Always, true, true, false, true};
    case 4:
    case 7: return {ViewRule::RegistrationStep, ViewRule::WhenRegistration, false, true, false, true};
    case 5:
    // Step 99 with both flags false locks the fields of steps 1 to 99. As the appearance is not
    // looked up it stays 0, so a later step would be disabled but not hidden.
    case 6: return {ViewRule::NinetyNine, ViewRule::Always, false, false, false, false};
    case 53: return {ViewRule::One, ViewRule::Always, true, true, true, true};
    case 99: return {ViewRule::Zero, ViewRule::Always, false, false, false, true};
    default: return {ViewRule::Zero, ViewRule::None, false, false, false, true};
  }
}

// The comparison is case-sensitive: an element id that differs from the column only in case finds
// nothing.
bool mfuncFieldExists(const ado::Recordset& rs, const QString& name) {
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count(); ++i)
    if (fields.Item(i).Name() == name) return true;
  return false;
}

QString mfuncAddBackslash(const QString& path) {
  const QString p = path.trimmed();
  return p.endsWith(u'\\') ? p : p + u'\\';
}

std::int32_t mfuncGetStep(const html::Node& node) {
  const QString step = QStringLiteral("step");
  return node.hasAttribute(step) ? com::toLong(node.getAttribute(step)) : 0;
}

// The basic-data number; a list's empty attribute reads 0 as an absent one does.
std::int16_t basicData(const html::Node& node, bool list) {
  const QString name = QStringLiteral("basicdata");
  if (!node.hasAttribute(name)) return 0;
  const QString v = node.getAttribute(name);
  if (list && v.isEmpty()) return 0;
  return com::toInteger(v);
}

// A stored file name is a bare name inside the attachments folder.
void checkBareName(const QString& name) {
  // Two dots are refused anywhere in the name, so a..b.pdf raises 52 as well.
  if (name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)) || name == QLatin1String("..") ||
      name.contains(QLatin1String("..")))
    throw com::Error::runtime(52, QStringLiteral("The stored file name is not a bare file name: ") + name);
}

// Tells how fillList picks the option: by number when the list's id is a user list or its extends
// attribute names a system field, else by the option's text. Both sides are compared in upper
// case.
bool isNumericList(const html::Node& list) {
  static const QStringList userLists{QStringLiteral("JXNOTIFYAPPROVER"), QStringLiteral("JXNOTIFYUSER"),
                                     QStringLiteral("JXUSER"), QStringLiteral("JXUSERINGROUP")};
  static const QStringList systemFields{
      QStringLiteral("JXDate"),           QStringLiteral("JXApprovedBy"),   QStringLiteral("JXApprovedDate"),
      QStringLiteral("JXDocumentId"),     QStringLiteral("JXDocumentName"), QStringLiteral("JXDocumentVersion"),
      QStringLiteral("JXRegistrationNumber"), QStringLiteral("JXValidFrom"), QStringLiteral("JXNotifyApprover"),
      QStringLiteral("JXNotifyUser"),     QStringLiteral("JXUser"),         QStringLiteral("JXUserInGroup"),
      QStringLiteral("JXWorkflowNumber"), QStringLiteral("JXReferenceNumber")};
  if (userLists.contains(list.getAttribute(QStringLiteral("id")).toUpper())) return true;
  const QString extends = list.getAttribute(QStringLiteral("extends")).toUpper();
  for (const QString& f : systemFields)
    if (f.toUpper() == extends) return true;
  return false;
}

// The walk's fixed values, passed unchanged to every node.
struct Fill {
  Document& doc;
  const std::optional<ado::Recordset>& rs;
  // showAttachment writes the completed path back through this reference, so later nodes of the
  // same walk see it with its trailing backslash.
  QString& path;
  std::int32_t step;
  std::uint8_t appearance;
  bool lower, current, dynamic;
  QLocale locale;

  // The column named like the element's id, when the row has one.
  std::optional<com::Variant> column(const html::Node& n) const {
    // No value means there is no row or no such column, and the field is left as the form has it.
    // A Null column does give a value, which a text field shows as empty text.
    if (!rs) return std::nullopt;
    const QString id = n.getAttribute(QStringLiteral("id"));
    if (!mfuncFieldExists(*rs, id)) return std::nullopt;
    return rs->value(id);
  }
  QString text(const com::Variant& v) const { return form::textOf(locale, v); }
  // Dynamic mode keeps what the form holds in a field that is not basic data.
  bool keeps(const html::Node& n, bool list = false) const { return dynamic && basicData(n, list) == 0; }
};

// The attachment link in place of a file field: the uploaded name linked to the stored copy.
void showAttachment(Fill& f, html::Node input, const com::Variant& stored) {
  const QString fileName = f.text(stored);
  // The column named by the id holds the stored copy's name, and the same name with ORG added
  // holds the uploaded one: Photo and PhotoORG. The row is there, since the caller has already
  // read a column from it.
  const QString uploaded = f.text(f.rs->value(input.getAttribute(QStringLiteral("id")) + QStringLiteral("ORG")));
  checkBareName(fileName);
  // The hidden style also marks the field as done: fillInput skips a hidden file input, so filling
  // the same form again adds no second link.
  input.setStyleDisplay(QStringLiteral("none"));
  f.path = mfuncAddBackslash(f.path);
  // A drive path or one starting with a slash gets the file scheme; anything else is used as it
  // stands.
  const bool fileLink = f.path.contains(QLatin1String(":\\")) || f.path.startsWith(u'/');
  const QString href = (fileLink ? QStringLiteral("file://") : QString()) +
                       QString::fromLatin1(QUrl::toPercentEncoding(f.path, "/\\:%~")) +
                       QString::fromLatin1(QUrl::toPercentEncoding(fileName));
  html::Node link = input.insertElementBefore(QStringLiteral("a"));
  link.setAttribute(QStringLiteral("target"), QStringLiteral("_blank"));
  link.setAttribute(QStringLiteral("href"), href);
  link.setTextContent(uploaded);
}

void fillInput(Fill& f, html::Node input) {
  QString type = input.getAttribute(QStringLiteral("type")).toUpper();
  if (type.isEmpty()) type = QStringLiteral("TEXT");
  const std::optional<com::Variant> v = f.column(input);
  if (type == QLatin1String("TEXT")) {
    if (v && !f.keeps(input)) input.setValue(f.text(*v));
  } else if (type == QLatin1String("CHECKBOX")) {
    // A Null column clears the box, whereas a missing column leaves the form's own tick.
    if (v && !f.keeps(input)) input.setFlag(QStringLiteral("checked"), !com::isNull(*v) && com::toBool(*v));
  } else if (type == QLatin1String("RADIO")) {
    // Unlike a checkbox, a radio button is left alone on Null, so the form's preset choice
    // survives.
    if (!v || com::isNull(*v) || f.keeps(input)) return;
    const auto bare = [](QString s) { return s.remove(u' '); };
    // Each button of a group is visited by itself and set or cleared by its own value. Spaces are
    // ignored on both sides, so "Not OK" matches "NotOK".
    input.setFlag(QStringLiteral("checked"), bare(f.text(*v)) == bare(input.getAttribute(QStringLiteral("value"))));
  } else if (type == QLatin1String("FILE")) {
    if (!v || input.styleDisplay() == QLatin1String("none")) return;
    const std::int32_t own = mfuncGetStep(input);
    // A file field of an earlier step, or any file field at step 0, becomes a link. With step 2
    // shown, a field of step 1 is linked, while one of step 2 stays an input carrying the stored
    // name as value and title.
    if (f.step > own || f.step <= 0)
      showAttachment(f, input, *v);
    else if (!com::isNull(*v)) {
      input.setValue(f.text(*v));
      input.setAttribute(QStringLiteral("title"), f.text(*v));
    }
  } else {
    // No window from here: the fact goes to the debug log, and the state is set as for any input.
    TOVSDocument::gprocWriteDebugLog(&f.doc, QStringLiteral("Error In JX. (AddDataToForm) Type: ") +
                                                 input.getAttribute(QStringLiteral("type")),
                                     QString::fromLatin1(TOVSDocument::kDebugLogFile));
  }
}

void fillList(Fill& f, html::Node list) {
  const std::optional<com::Variant> v = f.column(list);
  if (!v || f.keeps(list, true)) return;
  const QString stored = f.text(*v);
  const std::vector<html::Node> options = list.children();
  if (isNumericList(list)) {
    // An empty stored value selects the first option, but a number that matches no option leaves
    // the selection unchanged.
    if (stored.isEmpty()) {
      if (!options.empty()) list.setSelectedIndex(0);
      return;
    }
    const std::int32_t n = com::toLong(stored);
    for (std::size_t i = 0; i < options.size(); ++i) {
      const std::int32_t value = com::toLong(options[i].getAttribute(QStringLiteral("value")));
      // Either sign matches: a stored 12 selects the option 12 or -12, whichever comes first. The
      // negation is done in 64 bits because the lowest 32-bit number has no positive counterpart
      // in 32 bits.
      if (value == n || value == -static_cast<std::int64_t>(n)) return list.setSelectedIndex(static_cast<int>(i));
    }
    return;
  }
  // Line breaks and repeated blanks in the option's markup are collapsed before the text is
  // compared with the stored value.
  for (std::size_t i = 0; i < options.size(); ++i)
    if (options[i].textContent().simplified() == stored) return list.setSelectedIndex(static_cast<int>(i));
}

}  // namespace

void Document::UpdateForm(std::shared_ptr<html::Document>& o, QObject* oRegistration, const QString& sHTML,
                          QString sAttachmentPath, std::int16_t iRegistrationView, std::int32_t lStep,
                          QObject* oRegistrationApplication) {
  // The form is parsed only when the caller passes none, and the new one is handed back through o.
  // A form passed in is filled in place and sHTML is ignored.
  if (!o) o = html::Document::load(sHTML);
  const ViewRule rule = ruleOf(iRegistrationView);
  std::int32_t step = 0;
  switch (rule.step) {
    case ViewRule::Given: step = lStep; break;
    case ViewRule::One: step = 1; break;
    case ViewRule::RegistrationStep:
      step = oRegistration ? com::toLong(com::get(oRegistration, u"JXStep")) : lStep;
      break;
    case ViewRule::NinetyNine: step = 99; break;
    case ViewRule::Zero: step = 0; break;
  }
  std::optional<ado::Recordset> row;
  // Even a view that always fills in gets no row when an object is missing; the walk then only
  // sets the elements' states.
  if (rule.row == ViewRule::Always || (rule.row == ViewRule::WhenRegistration && oRegistration))
    row = form::registrationRow(oRegistration, oRegistrationApplication);
  // The 1 stands when no workflow step follows, so fields of later steps are hidden in that case.
  // A view without the look-up keeps 0, which only disables them.
  std::uint8_t appearance = rule.lookUp ? 1 : 0;
  if (rule.lookUp) {
    // The workflow step after the one shown says whether later steps are hidden or disabled.
    const ado::Recordset next = GetWorkflowStep(step + 1);
    if (!next.Eof()) appearance = static_cast<std::uint8_t>(com::longOf(next.value(QStringLiteral("Appearance"))));
  }
  AddDataToForm(o->body(), row, sAttachmentPath, step, appearance, rule.lower, rule.current, rule.dynamic);
}

void Document::AddDataToForm(const html::Node& node, const std::optional<ado::Recordset>& rs, QString& sAttachmentPath,
                             std::int32_t lCurrentStep, std::uint8_t bAppearance, bool bEnableLowerSteps,
                             bool bEnableCurrentStep, bool bDynamic) {
  if (!node) return;
  Fill f{*this, rs, sAttachmentPath, lCurrentStep, bAppearance, bEnableLowerSteps, bEnableCurrentStep, bDynamic,
         form::localeOf(values())};
  const auto state = [&](bool textArea) {
    SetNodeState(node, lCurrentStep, bAppearance, bEnableLowerSteps, bEnableCurrentStep, textArea);
  };
  const QString name = node.nodeName();
  if (name == QLatin1String("INPUT")) {
    // The value goes in before the state is set: SetNodeState may hide the input, and fillInput
    // passes over a hidden file field.
    fillInput(f, node);
    return state(false);
  }
  if (name == QLatin1String("TEXTAREA")) {
    const std::optional<com::Variant> v = f.column(node);
    if (v && !f.keeps(node)) html::Node(node).setValue(f.text(*v));
    return state(true);
  }
  if (name == QLatin1String("SELECT")) {
    fillList(f, node);
    return state(false);
  }
  // These two get a state but no value, and the walk goes on into their children. The state must
  // come first, because SetNodeState hides a child whose parent is already hidden.
  if (name == QLatin1String("SPAN") || name == QLatin1String("IMG")) state(false);
  // The children the node has now: a link inserted before one of them is not visited.
  for (const html::Node& child : node.childNodes())
    AddDataToForm(child, rs, sAttachmentPath, lCurrentStep, bAppearance, bEnableLowerSteps, bEnableCurrentStep, bDynamic);
}

void Document::SetNodeState(html::Node node, std::int32_t lCurrentStep, std::uint8_t bAppearance, bool bEnableLowerSteps,
                            bool bEnableCurrentStep, bool bTextArea) {
  // A text area is made read-only instead of disabled, so its text can still be selected and
  // scrolled.
  const QString lock = bTextArea ? QStringLiteral("readonly") : QStringLiteral("disabled");
  // Step 0 locks the element whatever its own step and returns before any display style is
  // touched, so nothing gets hidden in such a view.
  if (lCurrentStep == 0) return node.setFlag(lock, true);
  if (node.parentNode().styleDisplay() == QLatin1String("none")) {
    node.setFlag(lock, true);
    return node.setStyleDisplay(QStringLiteral("none"));
  }
  const std::int32_t step = mfuncGetStep(node);
  // With step 2 shown, an element of step 3 is locked and, for a nonzero appearance, hidden; step
  // 2 follows bEnableCurrentStep and step 1 follows bEnableLowerSteps. An element without a step
  // reads 0 and keeps the state the form gave it.
  if (step > lCurrentStep) {
    node.setFlag(lock, true);
    if (bAppearance != 0) node.setStyleDisplay(QStringLiteral("none"));
  } else if (step == lCurrentStep) {
    node.setFlag(lock, !bEnableCurrentStep);
  } else if (step > 0) {
    node.setFlag(lock, !bEnableLowerSteps);
  }
}

}  // namespace TOVCDocument
