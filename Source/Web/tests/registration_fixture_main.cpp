// web_registration_fixture PREFIX [SMTP-PORT]: adds the registration folders of the web viewer's
// tests (registration_fixture.h) to an installation's configured data database, with a two-step folder "Claims" whose form
// takes a receipt file, and prints, as one line of name=value pairs, the record numbers the
// browser tests need; carol's network account is CORP\carol. With an SMTP port the installation
// mails through 127.0.0.1 on that port.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "Source/Web/tests/registration_fixture.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/com/session.h"
#include "platform/schema/installation.h"

namespace {

const char* const kClaimForm = R"form(<html><body><h2>Expense claim</h2>
<table border="0" cellpadding="4">
<tr><td>What for</td><td><input type="text" id="Title" name="Title" size="40" step="1" required="True"></td></tr>
<tr><td>Amount</td><td><input type="text" id="Amount" name="Amount" size="10" step="1" datatype="3"></td></tr>
<tr><td>Receipt</td><td><input type="file" id="Receipt" name="Receipt" step="1"></td></tr>
<tr><td>Review</td><td><textarea id="Review" name="Review" rows="3" cols="50" step="2"></textarea></td></tr>
</table></body></html>)form";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: web_registration_fixture PREFIX [SMTP-PORT]\n");
    return 2;
  }
  try {
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    const webtest::RegistrationFixture f = webtest::addRegistrationFolders(prefix);
    const webtest::ConfiguredData data = webtest::configuredData(prefix);
    ado::Connection c(data.connectionString);
    com::Session session;
    webtest::adminSession(session, prefix, data.connectionString, data.folder);
    const webtest::FixtureFolder claims = webtest::makeRegistrationFolder(
        c, session, QDir(data.folder).filePath(QStringLiteral("documents")), QStringLiteral("Claims"),
        QStringLiteral("Expense claims"), QStringLiteral("claim.htm"), QByteArray(kClaimForm),
        {{"Title", "What for", 1, false, true},
         {"Amount", "Amount", 3, false, true},
         {"Receipt", "Receipt", 1, false, false, true},
         {"Review", "Review", 1, true, false}});
    const QString text = QStringLiteral("<p>Dear [JXUserToNotify], [JXCurrentUser] passed on a claim: [JXRegistrationLink]</p>");
    webtest::addWorkflowStep(c, claims.form, 1, QStringLiteral("Claim"), true, {f.carol}, text, text);
    webtest::addWorkflowStep(c, claims.form, 2, QStringLiteral("Review"), false, {f.arne}, text, text);
    // Carol's network account, for a single sign-on through a trusted proxy.
    c.Execute(QStringLiteral("UPDATE TOVUser SET NetWorkAccount = 'CORP\\carol' WHERE SeqNumber = ?"), {f.carol});
    if (argc > 2)
      ado::Connection(schema::systemConnectionString(prefix, schema::Kind::Applications))
          .Execute(QStringLiteral("UPDATE TOVApplication SET MailSystem = 2, IPAddress = '127.0.0.1', Port = ?, "
                                  "\"From\" = 'sorvani@example.org'"),
                   {QString::fromLocal8Bit(argv[2]).toInt()});
    std::printf("folder=%d form=%d structure=%d claimsFolder=%d claimsForm=%d claimsStructure=%d", f.folder, f.form,
                f.structure, claims.folder, claims.form, claims.structure);
    for (const auto& [key, seq] : f.rows) std::printf(" %s=%d", qPrintable(key), seq);
    std::printf("\n");
  } catch (const com::Error& e) {
    std::fprintf(stderr, "web_registration_fixture: %s\n", qPrintable(e.description()));
    return 1;
  }
  return 0;
}
