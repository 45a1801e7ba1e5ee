// The shipped nginx example in front of tovweb: Debian's nginx with its own configuration in
// a temporary folder (never the system's), the example's ports, paths and certificate
// replaced by the test's. A visitor's X-Remote-User never reaches tovweb.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Source/Web/tests/webtest.h"
#include "platform/text/resources.h"

using namespace webtest;

namespace {

// The address keeps port 0, so bind lets the kernel pick an unused loopback port and getsockname
// reads back which one it was. The socket is closed before returning, because nginx has to bind
// that port itself.
int freePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

// Finds the program through PATH and waits for it to end. True means that it started and exited by
// itself with code 0; a program killed by a signal counts as failed.
bool run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The array borrows the strings of args, which must therefore stay unchanged until the spawn.
  // posix_spawnp expects non-const pointers and a null after the last one.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Applies the pairs in order to its own copy, each replacing every occurrence. A text that is not
// found fails the test but does not stop it, so one run reports all the stale pairs.
QString replaced(QString text, const QList<std::pair<QString, QString>>& pairs) {
  for (const auto& [from, to] : pairs) {
    EXPECT_TRUE(text.contains(from)) << "the example no longer holds " << from.toStdString();
    text.replace(from, to);
  }
  return text;
}

TEST(WebHostNginx, TheShippedExampleServesTheLogonPageAndStripsTheUserHeader) {
  const QString nginx = QStringLiteral("/usr/sbin/nginx");
  if (!QFileInfo(nginx).isExecutable()) {
    // Under CI a missing nginx is a failure, so the test cannot drop out there unnoticed;
    // elsewhere it is only skipped.
    if (qEnvironmentVariable("CI") == u"true") FAIL() << "nginx (package nginx-light) is required under CI";
    GTEST_SKIP() << "nginx is not installed (package nginx-light)";
  }
  fixture::TempDir tmp;
  const int httpsPort = freePort(), httpPort = freePort();
  Installation inst({{QStringLiteral("WebTrustedProxies"), QStringLiteral("127.0.0.1")},
                     {QStringLiteral("WebPublicUrl"), QStringLiteral("https://127.0.0.1:%1/").arg(httpsPort)}});
  inst.addUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("b0b-secret"), QStringLiteral("bob"));
  Server server(inst);
  ASSERT_TRUE(server.started());

  const std::string key = tmp.file(QStringLiteral("key.pem")).toStdString(), cert = tmp.file(QStringLiteral("cert.pem")).toStdString();
  // -nodes leaves the key without a passphrase, since nobody is there to type one when nginx
  // starts.
  ASSERT_TRUE(run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "1",
                   "-subj", "/CN=127.0.0.1"}));
  QFile example(QStringLiteral(SORVANI_NGINX_EXAMPLE));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  const QString site = replaced(QString::fromUtf8(example.readAll()),
                                {{QStringLiteral("server 127.0.0.1:8080;"), QStringLiteral("server 127.0.0.1:%1;").arg(server.port())},
                                 {QStringLiteral("listen 443 ssl;"), QStringLiteral("listen 127.0.0.1:%1 ssl;").arg(httpsPort)},
                                 {QStringLiteral("listen 80;"), QStringLiteral("listen 127.0.0.1:%1;").arg(httpPort)},
                                 {QStringLiteral("/etc/ssl/certs/sorvani.pem"), QString::fromStdString(cert)},
                                 {QStringLiteral("/etc/ssl/private/sorvani.key"), QString::fromStdString(key)},
                                 {QStringLiteral("/opt/sorvani/resources/web/"), text::resourceDir() + QStringLiteral("/web/")}});
  QFile siteFile(tmp.file(QStringLiteral("sorvani.conf")));
  ASSERT_TRUE(siteFile.open(QIODevice::WriteOnly));
  siteFile.write(site.toUtf8());
  siteFile.close();
  const QString t = tmp.path();
  QFile conf(tmp.file(QStringLiteral("nginx.conf")));
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  // %1 is the user line, written only for root, whose workers would otherwise switch to an account
  // that may not read the temporary folder. %2 is that folder; the temp paths are all named
  // because nginx's built-in ones lie outside it.
  conf.write(QStringLiteral("%1worker_processes 1;\npid %2/nginx.pid;\nerror_log %2/error.log;\n"
                            "events { worker_connections 64; }\n"
                            "http {\n access_log off;\n client_body_temp_path %2/body;\n proxy_temp_path %2/proxy;\n"
                            " fastcgi_temp_path %2/fastcgi;\n uwsgi_temp_path %2/uwsgi;\n scgi_temp_path %2/scgi;\n"
                            " types { text/css css; text/javascript js; image/gif gif; }\n include %2/sorvani.conf;\n}\n")
                 .arg(getuid() == 0 ? QStringLiteral("user root;\n") : QString(), t)
                 .toUtf8());
  conf.close();

  pid_t pid = -1;
  const std::string confPath = conf.fileName().toStdString(), prefix = t.toStdString() + "/";
  // "daemon off;" keeps nginx in the foreground, so the spawned pid is the process to signal and
  // wait for.
  std::vector<std::string> args{nginx.toStdString(), "-p", prefix, "-c", confPath, "-g", "daemon off;"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  // The destructor also runs when a failed ASSERT returns early, so no nginx is left behind. As
  // stop is declared after tmp and server, nginx ends before its folder and tovweb go away.
  struct Stop {
    pid_t pid;
    ~Stop() {
      kill(pid, SIGQUIT);
      int status = 0;
      waitpid(pid, &status, 0);
    }
  } stop{pid};

  httplib::SSLClient client("127.0.0.1", httpsPort);
  client.enable_server_certificate_verification(false);
  // Polls until nginx accepts connections, at most 100 times with 50 ms between, so about five
  // seconds of waiting. A reply with any status ends the loop.
  for (int i = 0; i < 100 && !client.Get("/resources/tov.css"); ++i) usleep(50000);
  const auto r = client.Get("/");
  ASSERT_TRUE(r) << "nginx did not answer";
  Reply page;
  page.status = r->status;
  page.body = QString::fromStdString(r->body);
  EXPECT_TRUE(isLogonPage(page)) << page.body.toStdString();
  const std::string cookie = r->get_header_value("Set-Cookie");
  // Browsers accept a __Host- cookie only with Secure, so the next check belongs to this one.
  EXPECT_EQ(cookie.rfind("__Host-TOVSID=", 0), 0u) << cookie;
  EXPECT_NE(cookie.find("Secure"), std::string::npos) << cookie;

  // bob exists, and tovweb sees the request come from the proxy address set above. The logon page
  // therefore shows that the header was removed on the way.
  const auto withUser = client.Get("/", {{"X-Remote-User", "bob"}});
  ASSERT_TRUE(withUser);
  Reply stripped;
  stripped.status = withUser->status;
  stripped.body = QString::fromStdString(withUser->body);
  EXPECT_TRUE(isLogonPage(stripped)) << "a visitor's X-Remote-User must not log on";

  const auto css = client.Get("/resources/tov.css");
  ASSERT_TRUE(css);
  EXPECT_EQ(css->status, 200);
  // The style sheet above came from the same /resources/ path, so this 404 concerns the
  // configuration file and not the whole folder.
  EXPECT_EQ(client.Get("/resources/nginx/sorvani.conf")->status, 404);
}

}  // namespace
