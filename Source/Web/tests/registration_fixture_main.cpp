// web_registration_fixture PREFIX: adds the registration folders of the web viewer's tests
// (registration_fixture.h) to an installation and prints, as one line of name=value pairs, the
// record numbers the browser test needs.
#include <QCoreApplication>
#include <cstdio>

#include "Source/Web/tests/registration_fixture.h"
#include "platform/com/error.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: web_registration_fixture PREFIX\n");
    return 2;
  }
  try {
    const webtest::RegistrationFixture f = webtest::addRegistrationFolders(QString::fromLocal8Bit(argv[1]));
    std::printf("folder=%d form=%d structure=%d", f.folder, f.form, f.structure);
    for (const auto& [key, seq] : f.rows) std::printf(" %s=%d", qPrintable(key), seq);
    std::printf("\n");
  } catch (const com::Error& e) {
    std::fprintf(stderr, "web_registration_fixture: %s\n", qPrintable(e.description()));
    return 1;
  }
  return 0;
}
