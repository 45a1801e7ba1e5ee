// The viewer's navigation over a real installation: the left panel's permission walk, its two
// styles, the menu cache, the module bar and the folder rights, built by TOVMain in-process on
// the data database of a fixture installation and read through the HTML parser.
#include <gtest/gtest.h>

#include <QDir>

#include "Source/Web/host/request.h"
#include "Source/Web/host/response.h"
#include "Source/Web/host/site.h"
#include "Source/Web/host/values.h"
#include "Source/Web/host/webclass.h"
#include "Source/Web/tests/webtest.h"
#include "Source/Web/viewer/leftpanel.h"
#include "Source/Web/viewer/rights.h"
#include "Source/Web/viewer/tovmain.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/com/session.h"
#include "platform/schema/installation.h"

using namespace webtest;

namespace {

using webtest::NoSession;

// Group 2, the fixture user's group: news 1, roles 2, qualifications 3 (switched off),
// handbooks 1; no users. Role folders: Hidden (level 0) above Deep (level 3), then Open with
// Inner below it, a folder named as markup, and Tail; Cycle1 and Cycle2 are each other's parent.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    user_ = inst_.addUser(QStringLiteral("nav"), QStringLiteral("Nav User"), QStringLiteral("secret1"));
    ado::Connection c(inst_.dataConnectionString());
    for (const auto& [module, object, level] : std::vector<std::tuple<int, int, int>>{
             {27, 0, 1}, {5, 0, 2}, {11, 0, 3}, {22, 0, 1}})
      c.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) "
                               "VALUES (2, 1, ?, ?, ?)"),
                {object, module, level});
    hidden_ = roleFolder(c, QStringLiteral("Hidden"), 0);
    deep_ = roleFolder(c, QStringLiteral("Deep"), hidden_);
    open_ = roleFolder(c, QStringLiteral("Open"), 0);
    inner_ = roleFolder(c, QStringLiteral("Inner"), open_);
    roleFolder(c, QStringLiteral("</td><script>alert(1)</script>"), 0);
    roleFolder(c, QStringLiteral("Tail"), 0);
    cycle1_ = roleFolder(c, QStringLiteral("Cycle1"), 0);
    cycle2_ = roleFolder(c, QStringLiteral("Cycle2"), cycle1_);
    c.Execute(QStringLiteral("UPDATE TOVRoleFolder SET Folder = ? WHERE SeqNumber = ?"), {cycle2_, cycle1_});
    for (const auto& [folder, level] : std::vector<std::pair<int, int>>{{hidden_, 0}, {deep_, 3}})
      c.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) "
                               "VALUES (2, 1, ?, 5, ?)"),
                {folder, level});
    app_.set(QStringLiteral("ConnectionString"), schema::systemConnectionString(inst_.prefix(), schema::Kind::Appl));
    app_.set(QStringLiteral("ApplicationsConnectionString"), inst_.applicationsConnectionString());
    app_.set(QStringLiteral("DatabasesConnectionString"),
             schema::systemConnectionString(inst_.prefix(), schema::Kind::Databases));
    for (const char* name : {"ShowRoles", "ShowHandbooks", "ShowEmployees", "ShowDocuments", "ShowRegistrations"})
      app_.set(QString::fromLatin1(name), true);
    app_.set(QStringLiteral("ShowQualifications"), false);
    state_.set(QStringLiteral("ConnectionString"), inst_.dataConnectionString());
    state_.set(QStringLiteral("UserNo"), user_);
    state_.set(QStringLiteral("UserId"), QStringLiteral("nav"));
    state_.set(QStringLiteral("UserName"), QStringLiteral("Nav User"));
    state_.set(QStringLiteral("LanguageId"), 5000);
    state_.set(QStringLiteral("Location"), inst_.prefix() + QStringLiteral("/data/Standard"));
    state_.set(QStringLiteral("Online"), true);
  }

  int roleFolder(ado::Connection& c, const QString& name, int parent) {
    const int seq = c.ExecuteScalar(QStringLiteral("SELECT COALESCE(MAX(SeqNumber), 0) FROM TOVRoleFolder")).toInt() + 1;
    c.Execute(QStringLiteral("INSERT INTO TOVRoleFolder (SeqNumber, Folder, Name) VALUES (?, ?, ?)"), {seq, parent, name});
    return seq;
  }

  // A TOVMain of one request over the current Application and session values.
  TOVViewer::TOVMain& request() {
    main_.reset();
    ctx_.reset();
    store_.replace(std::make_shared<const web::Application>(app_));
    com::LogonValues v;
    v.connectionString = inst_.dataConnectionString();
    v.applConnectionString = app_.text(QStringLiteral("ConnectionString"));
    v.applicationsConnectionString = inst_.applicationsConnectionString();
    v.databasesConnectionString = app_.text(QStringLiteral("DatabasesConnectionString"));
    v.currentUserNumber = user_;
    v.languageId = 5000;
    v.viewer = true;
    com_.setAll(v);
    ctx_ = std::make_unique<web::Context>(request_, response_, state_, com_, site_, settings_, store_, control_);
    main_ = std::make_unique<TOVViewer::TOVMain>(*ctx_);
    return *main_;
  }

  static std::shared_ptr<html::Document> parse(const web::Html& h) {
    return html::Document::load(QStringLiteral("<html><body>") + h.toString() + QStringLiteral("</body></html>"));
  }
  // The texts of the menu's links, in order.
  static QStringList linkTexts(const std::shared_ptr<html::Document>& doc) {
    QStringList out;
    for (const html::Node& a : elements(doc, QStringLiteral("A"))) out << a.textContent().trimmed();
    return out;
  }

  Installation inst_;
  int user_ = 0;
  int hidden_ = 0, deep_ = 0, open_ = 0, inner_ = 0, cycle1_ = 0, cycle2_ = 0;
  web::Application app_;
  web::SessionState state_;
  web::Request request_;
  web::Response response_;
  com::Session com_;
  web::Site site_{QDir::tempPath()};
  web::SiteSettings settings_;
  web::ApplicationStore store_;
  NoSession control_;
  std::unique_ptr<web::Context> ctx_;
  std::unique_ptr<TOVViewer::TOVMain> main_;
};

TEST_F(Navigation, FlatMenuShowsTheModulesAndFoldersTheUserMaySee) {
  ado::Connection(inst_.dataConnectionString())
      .Execute(QStringLiteral("UPDATE TOVRoleFolder SET Description = ? WHERE SeqNumber = ?"),
               {QStringLiteral("Says \"<b>\"\r\nand 'more'"), open_});
  TOVViewer::TOVMain& m = request();
  const auto doc = parse(TOVViewer::LeftPanel(m).BuildMenu());
  const QStringList links = linkTexts(doc);
  // News, handbooks and roles in the table's order; qualifications are switched off, users and
  // the document modules carry no level.
  ASSERT_GE(links.size(), 3);
  EXPECT_EQ(links.at(0), u"News");
  EXPECT_TRUE(links.contains(u"Handbooks"));
  EXPECT_LT(links.indexOf(u"Handbooks"), links.indexOf(u"Roles"));
  for (const char* absent : {"Qualifications", "Users", "Valid documents", "Registrations", "Hidden", "Deep"})
    EXPECT_FALSE(links.contains(QString::fromLatin1(absent))) << absent;
  EXPECT_EQ(m.entryObjects.goQualificationApplication, nullptr);  // a module not shown runs no set-up
  EXPECT_EQ(m.entryObjects.goUserApplication, nullptr);
  ASSERT_NE(m.entryObjects.goRoleApplication, nullptr);
  EXPECT_TRUE(com::get(m.entryObjects.goRoleApplication.get(), u"Viewer").toBool());
  ASSERT_NE(m.entryObjects.goHandbookApplication, nullptr);
  ASSERT_NE(m.entryObjects.goDocumentApplication, nullptr);  // the handbooks' set-up comes after the documents'
  // Siblings keep one depth whatever is hidden before them: two spaces at depth 1, three at 2.
  const auto depthOf = [&](const QString& name) {
    for (const html::Node& a : elements(doc, QStringLiteral("A")))
      if (a.textContent().trimmed() == name) return a.parentNode().textContent().indexOf(name.at(0)) ;
    return qsizetype(-1);
  };
  EXPECT_EQ(depthOf(QStringLiteral("Open")), 2);
  EXPECT_EQ(depthOf(QStringLiteral("Tail")), 2);
  EXPECT_EQ(depthOf(QStringLiteral("Inner")), 3);
  // The markup name is text: no script element, the name shown as stored.
  EXPECT_TRUE(elements(doc, QStringLiteral("SCRIPT"), QStringLiteral("src"), QString()).size() <= 1);
  for (const html::Node& s : elements(doc, QStringLiteral("SCRIPT"))) EXPECT_TRUE(s.hasAttribute(QStringLiteral("src")));
  EXPECT_TRUE(links.contains(u"</td><script>alert(1)</script>"));
  // The status text drops quotes and line breaks; the rest stays text.
  for (const html::Node& a : elements(doc, QStringLiteral("A")))
    if (a.textContent().trimmed() == u"Open")
      EXPECT_EQ(a.parentNode().getAttribute(QStringLiteral("data-help")), u"Says <b>and more");
  // Folder links carry the folder's number and page code and no module.
  bool found = false;
  for (const html::Node& a : elements(doc, QStringLiteral("A")))
    if (a.textContent().trimmed() == u"Inner") {
      found = true;
      EXPECT_EQ(a.getAttribute(QStringLiteral("href")),
                QStringLiteral("default.asp?WCI=Online&WCE=%1&WP=RL").arg(inner_));
    }
  EXPECT_TRUE(found);
  // Cycle1 and Cycle2 hang below each other, not below the module.
  EXPECT_FALSE(links.contains(u"Cycle1"));
}

TEST_F(Navigation, AWalkIntoACycleEnds) {
  TOVViewer::TOVMain& m = request();
  m.entryObjects.SetupRoles();
  std::unique_ptr<QObject> permission = com::create(QStringLiteral("TOVCPermission.Permission"), com_);
  com::put(permission.get(), u"ConnectionString", inst_.dataConnectionString());
  com::put(permission.get(), u"CurrentUser", user_);
  com::put(permission.get(), u"ProgramFolder", 5);
  TOVViewer::LeftPanel panel(m);
  panel.msMenu = panel.BeginVertMenu();
  panel.TraverseRoleFolders(cycle1_, 0, permission.get(), 2);
  const QStringList links = linkTexts(parse(panel.msMenu + panel.EndVertMenu()));
  EXPECT_EQ(links, QStringList{QStringLiteral("Cycle2")});
}

TEST_F(Navigation, TreeMenuNestsEveryFolderInItsModule) {
  app_.set(QStringLiteral("TreeMenu"), true);
  TOVViewer::TOVMain& m = request();
  const auto doc = parse(TOVViewer::LeftPanel(m).BuildMenu());
  const auto trees = elements(doc, QStringLiteral("UL"), QStringLiteral("id"), QStringLiteral("treemenu"));
  ASSERT_EQ(trees.size(), 1u);
  EXPECT_EQ(trees.front().getAttribute(QStringLiteral("class")), u"treeview");
  // Inner's item lies in Open's list, which lies in the roles module's list.
  for (const html::Node& a : elements(doc, QStringLiteral("A"))) {
    if (a.textContent().trimmed() != u"Inner") continue;
    const html::Node openItem = a.parentNode().parentNode().parentNode();
    ASSERT_EQ(openItem.nodeName(), u"LI");
    EXPECT_EQ(openItem.children().front().textContent().trimmed(), u"Open");
    const html::Node moduleItem = openItem.parentNode().parentNode();
    EXPECT_EQ(moduleItem.children().front().textContent().trimmed(), u"Roles");
    EXPECT_EQ(moduleItem.parentNode().getAttribute(QStringLiteral("id")), u"treemenu");
  }
}

TEST_F(Navigation, StyleOneShowsOnlyTheCurrentModule) {
  app_.set(QStringLiteral("ViewerNavigationStyle"), 1);
  state_.set(QStringLiteral("ModuleId"), 22);
  TOVViewer::TOVMain& m = request();
  EXPECT_EQ(linkTexts(parse(TOVViewer::LeftPanel(m).BuildMenu())), QStringList{QStringLiteral("Handbooks")});
  EXPECT_EQ(m.entryObjects.goRoleApplication, nullptr);
  EXPECT_EQ(m.entryObjects.goNewsApplication, nullptr);
  // The module bar: news always, then the modules with a level and their switch on; the current
  // one marked, each link setting the module.
  const auto bar = parse(TOVViewer::LeftPanel(m).BuildACMenu());
  QStringList cells;
  for (const html::Node& td : elements(bar, QStringLiteral("TD")))
    if (td.getAttribute(QStringLiteral("class")).startsWith(u"simpleACmenubaritem")) cells << td.textContent().trimmed();
  EXPECT_EQ(cells, (QStringList{QStringLiteral("News"), QStringLiteral("Handbooks"), QStringLiteral("Roles")}));
  const auto selected = elements(bar, QStringLiteral("TD"), QStringLiteral("class"), QStringLiteral("simpleACmenubaritemSelected"));
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected.front().textContent().trimmed(), u"Handbooks");
  EXPECT_EQ(elements(bar, QStringLiteral("A")).front().getAttribute(QStringLiteral("href")),
            u"default.asp?WCI=Online&WCE=0&MOD=27&WP=NL");

  state_.set(QStringLiteral("ModuleId"), 41);  // no module of that number: the frame alone
  TOVViewer::TOVMain& m2 = request();
  const auto doc = parse(TOVViewer::LeftPanel(m2).BuildMenu());
  EXPECT_TRUE(linkTexts(doc).isEmpty());
  EXPECT_EQ(elements(doc, QStringLiteral("TABLE"), QStringLiteral("class"), QStringLiteral("flatmenu")).size(), 1u);

  app_.set(QStringLiteral("ViewerNavigationStyle"), 0);
  EXPECT_TRUE(TOVViewer::LeftPanel(request()).BuildACMenu().isEmpty());
}

// The menu shows the folders as they stand, with CacheObjects on too, and nothing of it is kept
// in the session (a stored value is never read back as markup).
TEST_F(Navigation, TheMenuIsNeverStaleNorKeptInTheSession) {
  app_.set(QStringLiteral("CacheObjects"), true);
  state_.set(QStringLiteral("Menu"), QStringLiteral("<ul><li>old</li></ul>"));
  const web::Html first = TOVViewer::LeftPanel(request()).BuildMenu();
  EXPECT_FALSE(first.toString().contains(u"<li>old</li>"));
  EXPECT_FALSE(linkTexts(parse(first)).contains(u"Added later"));
  {
    ado::Connection c(inst_.dataConnectionString());
    roleFolder(c, QStringLiteral("Added later"), 0);
  }
  TOVViewer::TOVMain& m = request();
  EXPECT_TRUE(linkTexts(parse(TOVViewer::LeftPanel(m).BuildMenu())).contains(u"Added later"));
  EXPECT_NE(m.entryObjects.goRoleApplication, nullptr);  // the set-ups run
  EXPECT_EQ(state_.text(QStringLiteral("Menu")), u"<ul><li>old</li></ul>") << "the session's value is left alone";
}

// News counts what the user has not read, in the session's language: on the module entry and in
// bold on each folder.
TEST_F(Navigation, NewsShowsUnreadCounts) {
  int topLevel = 0;
  {
    ado::Connection c(inst_.dataConnectionString());
    c.Execute(QStringLiteral("INSERT INTO TOVNewsFolder (SeqNumber, Folder, Name) VALUES (401, 0, 'Bulletins'), "
                             "(402, 0, 'Quiet')"));
    const std::vector<std::tuple<int, int, int>> items{{501, 401, 5000}, {502, 401, 5000}, {503, 401, 0},
                                                        {504, 401, 5000}, {505, 0, 5000}};
    for (const auto& [seq, folder, language] : items)
      c.Execute(QStringLiteral("INSERT INTO TOVNews (SeqNumber, Folder, Headline, TOVLanguage) VALUES (?, ?, 'Item', ?)"),
                {seq, folder, language});
    c.Execute(QStringLiteral("INSERT INTO TOVNewsUser (TOVNews, TOVUser) VALUES (504, ?)"), {user_});
    topLevel = c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVNews WHERE Folder = 0 AND TOVLanguage = 5000"))
                   .toInt();
  }
  const auto doc = parse(TOVViewer::LeftPanel(request()).BuildMenu());
  const auto rows = elements(doc, QStringLiteral("TD"), QStringLiteral("class"), QStringLiteral("simplebasecolor"));
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows.at(0).textContent().simplified(), QStringLiteral("News (%1)").arg(topLevel));
  int folders = 0;
  for (const html::Node& a : elements(doc, QStringLiteral("A"))) {
    const QString text = a.textContent().simplified();
    if (text.startsWith(u"Bulletins") || text.startsWith(u"Quiet")) ++folders;
    if (text.startsWith(u"Bulletins")) {
      EXPECT_EQ(text, u"Bulletins (2)");
      EXPECT_EQ(a.children().front().nodeName(), u"B");
    } else if (text.startsWith(u"Quiet")) {
      EXPECT_EQ(text, u"Quiet");
      EXPECT_TRUE(a.children().empty());
    }
  }
  EXPECT_EQ(folders, 2);
}

// Registration folders below the root registration folder by ShowInViewer and FolderType.
TEST_F(Navigation, RegistrationFoldersFollowTheirKindAndViewerMark) {
  {
    ado::Connection c(inst_.dataConnectionString());
    c.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) "
                             "VALUES (2, 1, 2, 21, 1)"));
    const std::vector<std::tuple<int, int, QString, int, bool>> rows{
        {301, 2, QStringLiteral("Complaints"), 1, true},    {302, 2, QStringLiteral("Dynamic checks"), 2, true},
        {303, 2, QStringLiteral("Plain shown"), 0, true},   {304, 2, QStringLiteral("Not shown"), 1, false},
        {305, 304, QStringLiteral("Below not shown"), 1, true}, {306, 2, QStringLiteral("Plain unmarked"), 0, false}};
    for (const auto& [seq, parent, name, type, shown] : rows)
      c.Execute(QStringLiteral("INSERT INTO TOVDocumentFolder (SeqNumber, Folder, Name, FolderType, Enabled, ShowInViewer) "
                               "VALUES (?, ?, ?, ?, 1, ?)"),
                {seq, parent, name, type, shown});
  }
  TOVViewer::TOVMain& m = request();
  const auto doc = parse(TOVViewer::LeftPanel(m).BuildMenu());
  QMap<QString, html::Node> byName;
  for (const html::Node& a : elements(doc, QStringLiteral("A"))) byName.insert(a.textContent().trimmed(), a);
  ASSERT_TRUE(byName.contains(QStringLiteral("Registrations")));
  // The module entry opens the root registration folder, found by its kind.
  EXPECT_EQ(byName.value(QStringLiteral("Registrations")).getAttribute(QStringLiteral("href")),
            QStringLiteral("default.asp?WCI=Online&WCE=%1&WP=FORL").arg(TOVViewer::LeftPanel(m).GetFolder(true)));
  EXPECT_NE(m.entryObjects.goDataAnalysisApplication, nullptr);
  const auto childTags = [&](const QString& name) {
    QStringList tags;
    for (const html::Node& n : byName.value(name).children()) tags << n.nodeName();
    return tags;
  };
  EXPECT_EQ(childTags(QStringLiteral("Complaints")), QStringList());
  EXPECT_EQ(childTags(QStringLiteral("Dynamic checks")), QStringList{QStringLiteral("IMG")});
  EXPECT_TRUE(byName.value(QStringLiteral("Dynamic checks")).children().front().getAttribute(QStringLiteral("src")).endsWith(u"dynamic.ico"));
  EXPECT_EQ(childTags(QStringLiteral("Plain shown")), QStringList{QStringLiteral("I")});
  EXPECT_EQ(childTags(QStringLiteral("Plain unmarked")), QStringList{QStringLiteral("I")});
  EXPECT_FALSE(byName.contains(QStringLiteral("Not shown")));
  EXPECT_FALSE(byName.contains(QStringLiteral("Below not shown")));
}

TEST_F(Navigation, FolderRightsWalkDownFromTheModule) {
  request();
  web::Rights rights(*ctx_);
  EXPECT_EQ(rights.moduleLevel(5), 2);
  EXPECT_EQ(rights.folderLevel(5, 0), 2);
  EXPECT_EQ(rights.folderLevel(5, open_), 2);
  EXPECT_EQ(rights.folderLevel(5, inner_), 2);
  EXPECT_EQ(rights.folderLevel(5, hidden_), 0);
  EXPECT_EQ(rights.folderLevel(5, deep_), 0);  // its own level 3 does not lift the hidden parent's
  EXPECT_EQ(rights.folderLevel(5, 99999), 0);
  EXPECT_EQ(rights.folderLevel(2, 1), 0);      // no level on the users module
  EXPECT_EQ(rights.folderLevel(41, 1), 0);     // no such module
  EXPECT_EQ(rights.folderLevel(5, cycle2_), 0);   // outside the module's tree
}

}  // namespace

// Rights given on the document module alone, as a new installation gives them: the valid
// documents and the registrations are entered at folders 1 and 2, which carry no level of their
// own, and take the module's.
TEST_F(Navigation, DocumentModulesTakeTheModuleLevelWhereTheirFoldersHaveNone) {
  ado::Connection c(inst_.dataConnectionString());
  c.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) "
                           "VALUES (2, 1, 0, 21, 1)"));
  QStringList links = linkTexts(parse(TOVViewer::LeftPanel(request()).BuildMenu()));
  EXPECT_TRUE(links.contains(u"Valid documents")) << links.join(u'|').toStdString();
  EXPECT_TRUE(links.contains(u"Registrations")) << links.join(u'|').toStdString();
  // A level 0 of the entry folder's own still hides the module.
  c.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) "
                           "VALUES (2, 1, 1, 21, 0)"));
  app_.set(QStringLiteral("CacheObjects"), false);
  links = linkTexts(parse(TOVViewer::LeftPanel(request()).BuildMenu()));
  EXPECT_FALSE(links.contains(u"Valid documents"));
  EXPECT_TRUE(links.contains(u"Registrations"));
}
