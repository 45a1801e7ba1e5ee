// web_desktop_registrations_fixture PREFIX [SMTP-PORT]: the registration folder of the desktop's
// registrations journey, made in an installation (on the data database its configuration
// names, on either engine) by the calls the desktop's windows make on the client components,
// logged on as Admin the way the program logs on: the folder "Incidents" below Registrations,
// the data structure "Incident data" with the fields Summary (text), Injured (whole number),
// OccurredOn (date), Reported (yes/no) and the file field Evidence, the form "Incident report"
// whose file holds the fields as the form designer's insert-field dialog writes them, the
// workflow steps 1 "Report" (jdoe, Jane Doe) and 2 "Review" (arne, Arne Berg) with their mail
// texts, both documents approved, and the folder shown in the viewer. The users (password =
// id, address id@example.org) are rows the fixture adds, in a group that may read the
// registrations. With an SMTP port the installation mails through 127.0.0.1 on that port.
// Prints the record numbers as name=value pairs. With --count or --list it reads the
// registrations instead (readRegistrations).
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/editors/designer/fieldmarkup.h"
#include "Source/Main/editors/html/resourcepaths.h"
#include "Source/Main/testing/desktoptest.h"
#include "Source/Web/tests/registration_fixture.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/schema/installation.h"
#include "platform/security/password.h"

namespace {

using TOV::Obj;

// A value the object window writes: its property bag's entry of that name, else the property.
void write(const Obj& object, const QString& name, const QVariant& value) {
  if (com::has(object.get(), u"TOVProperties")) {
    const Obj bag = object.owned(object.get(u"TOVProperties"));
    const Obj item = bag.isNothing() ? Obj() : bag.owned(bag.call(u"Item", {name}));
    if (!item.isNothing()) {
      item.put(u"Value", value);
      return;
    }
  }
  object.put(name, value);
}

// A user as the journey adds one, with a mail address, in the group.
int addUser(ado::Connection& c, const QString& id, const QString& name, int group) {
  const QDateTime stamp = QDateTime::currentDateTime();
  c.Execute(QStringLiteral("INSERT INTO TOVUser (Folder, Id, Name, PassWord, PassWordDate, EmployeeOrNot, Email, Created, "
                           "CreatedBy, Modified, ModifiedBy) VALUES (1, ?, ?, ?, ?, 1, ?, ?, 'Admin: Admin', ?, 'Admin: Admin')"),
            {id, name, security::hashPassword(id), stamp, id + QStringLiteral("@example.org"), stamp, stamp});
  const int user = c.ExecuteScalar(QStringLiteral("SELECT SeqNumber FROM TOVUser WHERE Id = ?"), {id}).toInt();
  c.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (?, ?)"), {group, user});
  return user;
}

Obj findFolder(const char* progId, int number) {
  const Obj folders = Obj::create(QLatin1String(progId));
  const Obj folder = folders.owned(folders.call(u"FindFolder", {number}));
  if (folder.isNothing()) throw com::Error::runtime(91, QStringLiteral("No folder %1 of %2").arg(number).arg(QLatin1String(progId)));
  return folder;
}

struct Made {
  int folder = 0, structure = 0, form = 0, jdoe = 0, arne = 0;
};

Made make(const QString& prefix) {
  Made m;
  // Admin logged on as the program logs on, without the log-in window, on the configured data
  // database.
  desktoptest::logOnAsAdmin(prefix);
  ado::Connection c(TOV::logOn().ConnectionString);
  const int group = webtest::addReaderGroup(c, QStringLiteral("Incident staff"));
  m.jdoe = addUser(c, QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), group);
  m.arne = addUser(c, QStringLiteral("arne"), QStringLiteral("Arne Berg"), group);
  // The drafts module's entry object, held as the program holds it while its tree is shown.
  const Obj drafts = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);

  // New registration folder on Registrations (the drafts' registration root), then its name
  // typed over the new folder's label.
  const Obj root = findFolder("TOVCDocument.Folders", 2);
  const Obj children = root.owned(root.get(u"Folders"));
  const Obj folder = children.owned(children.call(u"Add", {GFUNC::gfuncGetText(792)}));
  folder.put(u"FolderType", 1);
  folder.call(u"Save");
  folder.put(u"Name", QStringLiteral("Incidents"));
  folder.call(u"Save");
  m.folder = com::longOf(folder.get(u"SeqNumber"));

  // New data structure and New registration form: a document of the folder, named in its window.
  const auto newDocument = [&](int type, const QString& name) {
    const Obj documents = folder.owned(folder.get(u"Objects"));
    const Obj added = documents.owned(documents.call(u"Add", {QString(), QString(), 1, 0, type}));
    write(added, QStringLiteral("Name"), name);
    added.call(u"Save");
    return added;
  };
  const Obj structure = newDocument(2, QStringLiteral("Incident data"));
  const Obj form = newDocument(1, QStringLiteral("Incident report"));
  m.structure = com::longOf(structure.get(u"SeqNumber"));
  m.form = com::longOf(form.get(u"SeqNumber"));

  // The fields, each a new field of its type's folder in the fields module, named in its window.
  const Obj fieldsModule = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCField.Application"), 70);
  struct FieldMade {
    const char* name;
    int type;
    bool upload;
  };
  const FieldMade fields[] = {{"Summary", 1, false}, {"Injured", 2, false}, {"OccurredOn", 4, false},
                              {"Reported", 6, false}, {"Evidence", 1, true}};
  QVariantList numbers, marks;
  for (const FieldMade& f : fields) {
    const Obj typeFolder = findFolder("TOVCField.Folders", f.type);
    const Obj objects = typeFolder.owned(typeFolder.get(u"Objects"));
    const Obj field = objects.owned(objects.call(u"Add"));
    field.put(u"FieldType", f.type);
    const QString name = QString::fromLatin1(f.name);
    write(field, QStringLiteral("Name"), name);
    write(field, QStringLiteral("Caption"), name + QStringLiteral(" caption"));
    if (f.upload) write(field, QStringLiteral("FileUpload"), true);
    field.call(u"Save");
    numbers << com::longOf(field.get(u"SeqNumber"));
    marks << false;
  }

  // Data structure: the relations dialog's fields of the document.
  structure.put(u"AddApproversMode", false);
  structure.put(u"AddFieldsMode", true);
  {
    const Obj relationships = structure.owned(structure.call(u"Relationships", {17}));
    relationships.put(u"CurrentUserId", QStringLiteral("Admin"));
    relationships.put(u"CurrentUserName", QStringLiteral("Admin"));
    const Obj tab = relationships.owned(relationships.call(u"Item", {1}));
    tab.call(u"UpdateFields", {com::fromObject(structure.get()), QVariant(numbers), QVariant(marks)});
  }
  structure.put(u"AddFieldsMode", false);

  // Form: a new HTML file imported into the document, then each field inserted by the designer's
  // insert-field dialog (no workflow steps yet: no step question; step 1), and saved: the body.
  {
    QTemporaryDir scratch;
    const QString made = QDir(scratch.path()).filePath(QStringLiteral("Incident_report.htm"));
    QFile out(made);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(QByteArrayLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Incident report</title>"
                                    "</head>\n<body>\n<p></p>\n</body></html>\n")) < 0)
      throw com::Error::runtime(75, QStringLiteral("The new form file cannot be written"));
    out.close();
    form.call(u"Import", {made, false});
    form.call(u"AddToFileHistory", {2});
  }
  const QString shown = editors::resourcesUrl(TOV::installation().ResourcesPath);
  QString body = QStringLiteral("<p></p>");
  for (const QVariant& number : numbers) {
    ado::Recordset row = form.call(u"FindField", {number}).value<ado::Recordset>();
    body += designer::fieldMarkup(designer::fieldRowOf(row), false, 1, true, false, shown);
    row.Close();
  }
  const QString file = QDir(TOV::logOn().DocumentPath).filePath(com::textOf(form.get(u"DocumentFile")));
  QFile stored(file);
  if (!stored.open(QIODevice::WriteOnly | QIODevice::Truncate) || stored.write(editors::storeResources(body, shown).toUtf8()) < 0)
    throw com::Error::runtime(75, QStringLiteral("The form file %1 cannot be written").arg(file));
  stored.close();

  // Workflow: steps 1 Report (Jane Doe) and 2 Review (Arne Berg), each saved as the window saves
  // it (the closed-registrations choice of step 1 in both), its users its relations, and its
  // text: the report's, mailed to the reviewers (the journey writes only the review's, and
  // without it nobody is mailed), and the review's, mailed to the reporter once it is closed.
  const Obj steps = form.owned(form.get(u"WorkflowSteps"));
  steps.call(u"View", {true});
  const struct {
    const char* name;
    int user;
    int appearance;
    const char* text;
  } made[] = {{"Report", m.jdoe, 1, "<p>Dear [JXUserToNotify], [JXCurrentUser] reported an incident: [JXRegistrationLink]</p>"},
              {"Review", m.arne, 0, "<p>The incident is reviewed.</p>"}};
  int count = 0;
  for (const auto& s : made) {
    const Obj step = steps.owned(steps.call(u"Add", {u'<' + GFUNC::gfuncGetText(8) + u'>', count + 1}));
    step.put(u"Name", QString::fromLatin1(s.name));
    step.put(u"Description", GFUNC::gfuncGetText(605));
    step.put(u"Appearance", s.appearance);
    step.put(u"ShowClosed", true);
    step.put(u"ShowAll", true);
    step.call(u"Save");
    const Obj relationships = step.owned(step.get(u"Relationships"));
    relationships.put(u"CurrentUserId", QStringLiteral("Admin"));
    relationships.put(u"CurrentUserName", QStringLiteral("Admin"));
    const Obj tab = relationships.owned(relationships.call(u"Item", {1}));
    tab.call(u"UpdateRelations", {com::fromObject(step.get()), QVariantList{s.user}});
    // The step's text, as the HTML editor stores it.
    step.put(u"ApproveText", QString::fromLatin1(s.text));
    step.call(u"Save");
    ++count;
  }

  // Approve, with today as approval and valid-from date: the data structure (its table and
  // views), then the form.
  for (const Obj& document : {structure, form}) {
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    document.put(u"Approved", today);
    document.put(u"ValidFrom", today);
    document.call(u"Approve", {false, false});
  }

  // Show in viewer, on the registration folder.
  folder.put(u"ShowInViewer", true);
  folder.put(u"RegistrationEnabled", true);
  folder.call(u"Save");
  return m;
}

}  // namespace

// --count PREFIX TABLE: the number of rows of the data table. --list PREFIX FOLDER: the
// folder's registrations as the registrations module lists them to Admin (the program's entry
// object of the module with the folder's views, the folder's registrations read through it),
// one JSON object of texts per registration, of the columns named.
int readRegistrations(const QString& mode, const QString& prefix, const QString& argument) {
  if (mode == QLatin1String("--count")) {
    if (!argument.startsWith(QLatin1String("TOVRegistrationX")) || !designer::isFieldName(argument)) return 2;
    ado::Connection c(webtest::configuredData(prefix).connectionString);
    std::printf("%d\n", c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(argument)).toInt());
    return 0;
  }
  if (mode != QLatin1String("--list")) return 2;
  desktoptest::logOnAsAdmin(prefix);
  const int number = argument.toInt();
  const Obj application = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDataAnalysis.Application"), 60);
  // The folder below the module's root, as the module's tree reaches it.
  const Obj root = Obj::create(QStringLiteral("TOVCDataAnalysis.Folder"));
  const Obj children = root.owned(root.get(u"Folders"));
  const Obj folder = children.owned(children.call(u"FindFolder", {number}));
  if (folder.isNothing()) throw com::Error::runtime(91, QStringLiteral("The registrations module has no folder %1").arg(number));
  const std::int32_t structure = com::longOf(folder.call(u"GetDataStructure"));
  application.call(u"Views", {number, structure});
  const Obj registrations = folder.owned(folder.get(u"Objects"));
  registrations.call(u"View", {com::fromObject(application.get()), true, 0, QString(), 0, QString(), false, QString()});
  QJsonArray listed;
  const int count = com::longOf(registrations.get(u"Count"));
  for (int i = 1; i <= count; ++i) {
    const Obj registration = registrations.owned(registrations.call(u"Item", {i}));
    QJsonObject row;
    for (const char* column : {"Summary", "Injured", "OccurredOn", "Reported", "Evidence", "JXStatus", "JXStep", "JXActive"}) {
      const QString name = QString::fromLatin1(column);
      const Obj bag = registration.owned(registration.get(u"TOVProperties"));
      const Obj item = bag.isNothing() ? Obj() : bag.owned(bag.call(u"Item", {name}));
      row.insert(name, item.isNothing() ? QJsonValue() : QJsonValue(com::textOf(item.get(u"Value"))));
    }
    listed.append(row);
  }
  std::printf("%s\n", QJsonDocument(listed).toJson(QJsonDocument::Compact).constData());
  return 0;
}

int main(int argc, char** argv) {
  // The desktop's set-up without a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: web_desktop_registrations_fixture PREFIX [SMTP-PORT] | --count PREFIX TABLE | --list PREFIX FOLDER\n");
    return 2;
  }
  // A message the windows would show is a fault of the set-up here: it is closed as it comes
  // and named, so that the fixture ends instead of waiting for an answer.
  desktoptest::MessageBoxes boxes;
  const auto shown = [&boxes] {
    for (const QString& text : boxes.texts) std::fprintf(stderr, "web_desktop_registrations_fixture: shown: %s\n", qPrintable(text));
    return !boxes.texts.isEmpty();
  };
  try {
    if (argc == 4) {
      const int read =
          readRegistrations(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
      return shown() ? 1 : read;
    }
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    const Made m = make(prefix);
    if (shown()) return 1;
    if (argc > 2)
      ado::Connection(schema::systemConnectionString(prefix, schema::Kind::Applications))
          .Execute(QStringLiteral("UPDATE TOVApplication SET MailSystem = 2, IPAddress = '127.0.0.1', Port = ?, "
                                  "\"From\" = 'sorvani@example.org'"),
                   {QString::fromLocal8Bit(argv[2]).toInt()});
    std::printf("folder=%d structure=%d form=%d jdoe=%d arne=%d\n", m.folder, m.structure, m.form, m.jdoe, m.arne);
  } catch (const com::Error& e) {
    shown();
    std::fprintf(stderr, "web_desktop_registrations_fixture: %s\n", qPrintable(e.description()));
    return 1;
  }
  return 0;
}
