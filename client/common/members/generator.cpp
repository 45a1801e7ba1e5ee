// The build step that writes the member vocabulary (client/common/members/<Component>/<Class>.h and
// template.h): it makes every class the client components register, through the ProgID registry,
// and writes the members each meta-object offers, so that a program naming a member that no
// component offers does not compile.
//
//   members_generator OUTPUT_DIR PROGID...
//
// PROGID... are the classes the build expects (one header each); the registry must hold exactly
// those. A file is rewritten only when its text changes, and a header of a class that is gone is
// removed, so that its callers stop compiling.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "client/common/application.h"
#include "client/common/business.h"
#include "client/common/collection.h"
#include "client/common/folder.h"
#include "client/common/members/member.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/com/session.h"

namespace {

using members::kOwnArguments;
using members::kProperty;

struct Offered {
  QString name;
  int arguments = kProperty;  // of the fullest overload; kProperty for a property
};

struct Class {
  QString progId;  // for a class reached through another, Component.Class without a ProgID
  std::unique_ptr<QObject> object;
  std::vector<Offered> members;
  bool reached = false;
  QString reachedFrom;
};

[[noreturn]] void fail(const QString& message) {
  std::fprintf(stderr, "members: %s\n", qPrintable(message));
  std::exit(1);
}

// What the class offers to late-bound callers: its properties, then its public methods and slots
// (QObject's own left out), each name once. A name that is both a property and a method gives
// the method's arguments: com::get reads the property, com::call calls the method.
std::vector<Offered> offeredBy(const QMetaObject& mo) {
  std::vector<Offered> out;
  std::map<QString, std::size_t> at;
  for (int i = QObject::staticMetaObject.propertyCount(); i < mo.propertyCount(); ++i) {
    const QString name = QString::fromLatin1(mo.property(i).name());
    if (at.emplace(name, out.size()).second) out.push_back({name, kProperty});
  }
  for (int i = QObject::staticMetaObject.methodCount(); i < mo.methodCount(); ++i) {
    const QMetaMethod m = mo.method(i);
    if (m.access() != QMetaMethod::Public) continue;
    if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot) continue;
    const QString name = QString::fromLatin1(m.name());
    const auto [it, added] = at.emplace(name, out.size());
    if (added)
      out.push_back({name, m.parameterCount()});
    else
      out[it->second].arguments = std::max(out[it->second].arguments, m.parameterCount());
  }
  return out;
}

// The classes that have no ProgID of their own and are reached through another: the object that
// gives one, and the member it calls.
struct Reached {
  const char* name;
  const char* from;
  QObject* (*reach)(QObject* from);
};
const Reached kReached[] = {
    // A bag's property: what the bag's Add returns (it stays the bag's).
    {"TOVCProperty.TOVProperty", "TOVCProperty.TOVProperties",
     [](QObject* bag) { return com::toObject(com::call(bag, u"Add", {QStringLiteral("Name"), 202})); }},
};

// The kinds of classes that the client template makes: callers that show whichever module's
// object name the members that every class of a kind offers. A kind is known by the base class
// of its meta-objects; a folders collection by the folder class it holds (its name less the "s").
enum class Kind { Application, Object, Entry, Folder, Collection, Folders, Entries };
struct KindInfo {
  Kind kind;
  const char* ns;  // namespace below members::
  const char* what;
};
const KindInfo kKinds[] = {
    {Kind::Application, "application", "every application class of the client template"},
    {Kind::Object, "object", "every business object of the client template (each entry and each folder)"},
    {Kind::Entry, "entry", "every entry class of the client template"},
    {Kind::Folder, "folder", "every folder class of the client template"},
    {Kind::Collection, "collection", "every collection of the client template (of folders and of entries)"},
    {Kind::Folders, "folders", "every folders collection of the client template"},
    {Kind::Entries, "entries", "every collection of entries of the client template"},
};

bool isOf(Kind kind, const Class& c, const QSet<QString>& folderProgIds) {
  const QMetaObject* mo = c.object->metaObject();
  switch (kind) {
    case Kind::Application: return mo->inherits(&client::ApplicationBase::staticMetaObject);
    case Kind::Object: return mo->inherits(&client::BusinessObject::staticMetaObject);
    case Kind::Entry:
      return mo->inherits(&client::BusinessObject::staticMetaObject) &&
             !mo->inherits(&client::FolderBase::staticMetaObject);
    case Kind::Folder: return mo->inherits(&client::FolderBase::staticMetaObject);
    case Kind::Collection: return mo->inherits(&client::CollectionBase::staticMetaObject);
    case Kind::Folders:
      return mo->inherits(&client::CollectionBase::staticMetaObject) && c.progId.endsWith(u's') &&
             folderProgIds.contains(c.progId.chopped(1));
    case Kind::Entries:
      return mo->inherits(&client::CollectionBase::staticMetaObject) && !isOf(Kind::Folders, c, folderProgIds);
  }
  return false;
}

// The members that at least `least` of the classes offer, in the order the first of them gives;
// an argument count where the classes differ is kOwnArguments.
std::vector<Offered> sharedBy(const std::vector<const Class*>& classes, std::size_t least) {
  std::map<QString, std::pair<std::size_t, int>> seen;  // name -> (classes, arguments)
  std::vector<QString> order;
  for (const Class* c : classes)
    for (const Offered& m : c->members) {
      auto [it, added] = seen.emplace(m.name, std::pair<std::size_t, int>{0, m.arguments});
      if (added) order.push_back(m.name);
      ++it->second.first;
      if (it->second.second != m.arguments) it->second.second = kOwnArguments;
    }
  std::vector<Offered> out;
  for (const QString& name : order)
    if (seen[name].first >= least) out.push_back({name, seen[name].second});
  return out;
}

QString argumentsText(int arguments) {
  if (arguments == kProperty) return QStringLiteral("::members::kProperty");
  if (arguments == kOwnArguments) return QStringLiteral("::members::kOwnArguments");
  return QString::number(arguments);
}

// The constants of a list of members and their table kAll.
QString constants(const std::vector<Offered>& members) {
  QString out;
  QStringList names;
  for (const Offered& m : members) {
    out += QStringLiteral("inline constexpr ::members::Member %1{u\"%1\", %2};\n")
               .arg(m.name, argumentsText(m.arguments));
    names << m.name;
  }
  // kAll, wrapped as a person would write it.
  QString line = QStringLiteral("inline constexpr ::members::Member kAll[] = {");
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QString next = names[i] + (i + 1 < names.size() ? QStringLiteral(",") : QStringLiteral("};"));
    if (line.size() + 1 + next.size() > 110) {
      out += line + u'\n';
      line = QStringLiteral("   ");
    }
    line += (line.endsWith(u'{') ? QString() : QStringLiteral(" ")) + next;
  }
  if (names.isEmpty()) line += QStringLiteral("};");
  return out + line + u'\n';
}

// Text as comment lines of at most 100 characters.
QString comment(const QString& text) {
  QString out, line = QStringLiteral("//");
  for (const QString& word : text.split(u' ')) {
    if (line.size() + 1 + word.size() > 100) {
      out += line + u'\n';
      line = QStringLiteral("//");
    }
    line += u' ' + word;
  }
  return out + line + u'\n';
}

const QString kWarning = QStringLiteral(
    "// Written by the build (client/common/members/generator.cpp) from the components' meta-objects:\n"
    "// do not edit; a member is renamed in its component, and every caller follows.\n");

QString classHeader(const Class& c) {
  const QString component = c.progId.section(u'.', 0, 0);
  const QString name = c.progId.section(u'.', 1);
  const QString what =
      c.reached ? QStringLiteral("%1 (no ProgID: %2 gives it)").arg(c.progId, c.reachedFrom) : c.progId;
  return comment(QStringLiteral("The members of %1, as its meta-object offers them to callers that name them: a "
                                "property is read and written, a method takes the arguments of its fullest overload.")
                     .arg(what)) +
         kWarning + QStringLiteral("#pragma once\n\n#include \"client/common/members/template.h\"\n\n") +
         QStringLiteral("namespace members::%1::%2 {\n\n").arg(component, name) +
         (c.reached ? QString() : QStringLiteral("inline constexpr char kProgId[] = \"%1\";\n\n").arg(c.progId)) +
         constants(c.members) +
         QStringLiteral("\n}  // namespace members::%1::%2\n").arg(component, name);
}

QString templateHeader(const std::vector<Class>& classes) {
  QSet<QString> folderProgIds;
  for (const Class& c : classes)
    if (isOf(Kind::Folder, c, {})) folderProgIds.insert(c.progId);
  QString all, most;
  for (const KindInfo& k : kKinds) {
    std::vector<const Class*> of;
    for (const Class& c : classes)
      if (isOf(k.kind, c, folderProgIds)) of.push_back(&c);
    if (of.empty()) fail(QStringLiteral("no class is of the kind '%1'").arg(QLatin1String(k.ns)));
    const QString ns = QLatin1String(k.ns);
    all += QStringLiteral("// What %1 offers (%2 classes).\n").arg(QLatin1String(k.what)).arg(of.size()) +
           QStringLiteral("namespace %1 {\n\n").arg(ns) + constants(sharedBy(of, of.size())) +
           QStringLiteral("\n}  // namespace %1\n\n").arg(ns);
    most += QStringLiteral("namespace %1 {\n").arg(ns) + constants(sharedBy(of, of.size() / 2 + 1)) +
            QStringLiteral("}  // namespace %1\n\n").arg(ns);
  }
  return QStringLiteral(
             "// The members that every class of one kind of the client template offers (the application\n"
             "// classes, the entry and folder objects, the collections of folders and of entries), for the\n"
             "// callers that name them on whichever module's object they hold; and those that most classes of\n"
             "// a kind offer.\n") +
         kWarning +
         QStringLiteral("#pragma once\n\n#include \"client/common/members/member.h\"\n\nnamespace members {\n\n") +
         all +
         QStringLiteral(
             "// The members that more than half of the classes of a kind offer (those of every class among\n"
             "// them), for callers that call them on whichever module's object they show and are ready for\n"
             "// 438 from a class without one (an approval is decided, never saved by itself; a log row has\n"
             "// no name).\nnamespace most {\n\n") +
         most + QStringLiteral("}  // namespace most\n\n}  // namespace members\n");
}

// Writes the file when its text differs from what it holds, so that callers of an unchanged
// header are not compiled again.
void write(const QString& path, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  QFile f(path);
  if (f.open(QIODevice::ReadOnly) && f.readAll() == bytes) return;
  f.close();
  QDir().mkpath(QFileInfo(path).path());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    fail(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) fail(QStringLiteral("usage: members_generator OUTPUT_DIR PROGID..."));
  const QString root = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/client/common/members");
  QStringList expected;
  for (int i = 2; i < argc; ++i) expected << QString::fromLatin1(argv[i]);

  QSet<QString> reached;
  for (const Reached& r : kReached) reached.insert(QLatin1String(r.name));
  for (const QString& progId : com::registeredClasses())
    if (progId.startsWith(QLatin1String("TOVC")) && !expected.contains(progId))
      fail(QStringLiteral("%1 is registered by its component, but the build was configured without it: "
                          "configure again (cmake -S . -B build)")
               .arg(progId));

  com::Session session;
  std::vector<Class> classes;
  for (const QString& progId : expected) {
    if (reached.contains(progId)) continue;
    if (!com::isRegistered(progId))
      fail(QStringLiteral("%1: no component registers it (is its library linked into the generator?)").arg(progId));
    Class c;
    c.progId = progId;
    try {
      c.object = com::create(progId, session);
    } catch (const com::Error& e) {
      fail(QStringLiteral("%1: its object cannot be created at build time: %2").arg(progId, e.description()));
    } catch (const std::exception& e) {
      fail(QStringLiteral("%1: its object cannot be created at build time: %2")
               .arg(progId, QString::fromLocal8Bit(e.what())));
    }
    if (!c.object) fail(QStringLiteral("%1: its factory made no object").arg(progId));
    c.members = offeredBy(*c.object->metaObject());
    classes.push_back(std::move(c));
  }

  QSet<QString> written;
  const auto writeClass = [&](const Class& c) {
    const QString path = root + u'/' + QString(c.progId).replace(u'.', u'/') + QStringLiteral(".h");
    write(path, classHeader(c));
    written.insert(QFileInfo(path).absoluteFilePath());
  };
  for (const Class& c : classes) writeClass(c);
  for (const Reached& r : kReached) {
    const QString name = QLatin1String(r.name);
    if (!expected.contains(name)) continue;
    const auto from = std::find_if(classes.begin(), classes.end(),
                                   [&](const Class& c) { return c.progId == QLatin1String(r.from); });
    if (from == classes.end())
      fail(QStringLiteral("%1: it is reached through %2, which the build does not make")
               .arg(name, QLatin1String(r.from)));
    QObject* o = nullptr;
    try {
      o = r.reach(from->object.get());
    } catch (const com::Error& e) {
      fail(QStringLiteral("%1: its object cannot be reached at build time: %2").arg(name, e.description()));
    }
    if (!o) fail(QStringLiteral("%1: %2 gave no object").arg(name, QLatin1String(r.from)));
    writeClass(Class{name, nullptr, offeredBy(*o->metaObject()), true, QLatin1String(r.from)});
  }
  const QString templatePath = root + QStringLiteral("/template.h");
  write(templatePath, templateHeader(classes));
  written.insert(QFileInfo(templatePath).absoluteFilePath());

  // A header of a class that is gone would let its callers compile on.
  QDirIterator it(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = QFileInfo(it.next()).absoluteFilePath();
    if (!written.contains(path)) QFile::remove(path);
  }
  return 0;
}
