// web_people_fixture PREFIX PICTURE: adds the user folder "Staff" to an installation's configured
// data database with five employees, two of them with PICTURE (a PNG file) as portrait,
// and the folder "Archive" below it with one more. Prints the folder's record number. For the
// browser tests of the employee lists and the search.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "Source/Web/tests/configured_data.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: web_people_fixture PREFIX PICTURE\n");
    return 2;
  }
  QFile pictureFile(QString::fromLocal8Bit(argv[2]));
  if (!pictureFile.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "web_people_fixture: %s cannot be read\n", argv[2]);
    return 1;
  }
  const QByteArray picture = pictureFile.readAll();
  try {
    ado::Connection c(webtest::configuredData(QString::fromLocal8Bit(argv[1])).connectionString);
    const auto folder = [&](int parent, const char* name) {
      return c.ExecuteScalar(QStringLiteral("INSERT INTO TOVUserFolder (Folder, Name) VALUES (?, ?) RETURNING SeqNumber"),
                             {parent, QString::fromLatin1(name)})
          .toInt();
    };
    const int staff = folder(0, "Staff");
    const int archive = folder(staff, "Archive");
    struct Person {
      int folder;
      const char *id, *name, *mail;
      bool portrait;
    } people[] = {
        {staff, "AAR", "Anna Aarup", "anna@example.org", true},
        {staff, "BBE", "Bent Berg", "bent@example.org", false},
        {staff, "CCH", "Clara Holm", "clara@example.org", true},
        {staff, "DDA", "Dennis Dahl", "", false},
        {staff, "EEK", "Eva Krog", "eva@example.org", false},
        {archive, "AHA", "Anders Hansen", "anders@example.org", false},
    };
    for (const Person& p : people)
      c.Execute(QStringLiteral("INSERT INTO TOVUser (Folder, Id, Name, EmployeeOrNot, Email, Phone, HireDate, Picture, PictureExt) "
                               "VALUES (?, ?, ?, 1, ?, '+45 7010 2030', '2021-04-01', ?, ?)"),
                {p.folder, QString::fromLatin1(p.id), QString::fromLatin1(p.name), QString::fromLatin1(p.mail),
                 p.portrait ? QVariant(picture) : QVariant(), p.portrait ? QVariant(QStringLiteral("png")) : QVariant()});
    std::printf("%d\n", staff);
  } catch (const com::Error& e) {
    std::fprintf(stderr, "web_people_fixture: %s\n", qPrintable(e.description()));
    return 1;
  }
  return 0;
}
