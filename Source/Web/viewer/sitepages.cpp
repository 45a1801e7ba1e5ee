// The site's own pages and the template's tags around the workspace: the start page, the
// offline page, help and about, the style sheet, the horizontal menu, the print bar and the images.
#include "Source/Web/viewer/sitepages.h"

#include <QDir>
#include <QFile>
#include <QStringBuilder>
#include <QStringList>
#include <vector>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/menus.h"
#include "Source/Web/viewer/requestlog.h"
#include "Source/Web/viewer/tovmain.h"
#include "platform/com/error.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
using web::Link;

namespace {

const QString kOffline = QStringLiteral("Offline");
const QString kOnline = QStringLiteral("Online");
const QString kProduct = QStringLiteral("Sorvani Rarodevidi");

// The installation's version file ("major.minor.0.revision") as "major.minor.revision"; empty
// when there is none.
QString installedVersion(const QString& installation) {
  QFile f(QDir(installation).filePath(u"version"_s));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QStringList parts = QString::fromUtf8(f.readAll()).trimmed().split(u'.');
  if (parts.size() < 2) return {};
  const auto part = [&](int i) { return i < parts.size() ? QString::number(parts[i].trimmed().toInt()) : u"0"_s; };
  return part(0) + u'.' + part(1) + u'.' + part(3);
}

}  // namespace

web::Html SitePages::ShowOfflinePage() {
  m.entryObjects.SetupNews();
  msWebPage = QStringLiteral("NL");
  return m.BuildWorkspace(true);
}

web::Html SitePages::BuildStyleSheetTag() {
  // The same two tags on every page: made once.
  static const QString sheet = Main::gfuncResourcePath(QStringLiteral("tov.css"));
  static const QString sheetLog = QStringLiteral("Stylesheet: ") + sheet;
  static const Html plain = Html::lit("<link rel=\"stylesheet\" type=\"text/css\"") +
                            Html::attr(QStringLiteral("href"), sheet) + Html::lit(">");
  static const Html withTree = plain + Html::lit("<link rel=\"stylesheet\" type=\"text/css\"") +
                               Html::attr(QStringLiteral("href"), Main::gfuncResourcePath(QStringLiteral("simpletree.css"))) +
                               Html::lit(">");
  m.log(QStringLiteral("BuildStyleSheetTag - Start"));
  m.log(sheetLog);
  const Html& tag = ctx_.application()->flag(u"TreeMenu"_s) ? withTree : plain;
  m.log(QStringLiteral("BuildStyleSheetTag - End"));
  return tag;
}

web::Html SitePages::ShowStartPage() {
  if (!session().get(sv::Online)) return ListNews();
  const QString link = Link(kOnline, session().text(sv::UserNo)).append(Main::gfuncWebPageParam(QStringLiteral("UDE"))).toString();
  const QString welcome = text(526);
  const qsizetype at = welcome.indexOf(u'%');
  const Html anchor = Html::lit("<a") + Html::attr(QStringLiteral("title"), text(809)) +
                      Html::attr(QStringLiteral("href"), link) + Html::lit(">") + session().get(sv::UserName) +
                      Html::lit("</a>");
  Html heading = Html::lit("<h1>");
  if (at < 0)
    heading += welcome + Html::lit(" ") + anchor;
  else
    heading += welcome.left(at) + anchor + welcome.mid(at + 1);
  return heading + Html::lit("</h1><br><br>") + ListNews();
}

// The logged-on bar is kept by what it shows (language, administrator, the page's record).
web::Html SitePages::BuildHorizontalMenu(bool bOnline) {
  if (!bOnline || !rq_.counters.sound) return freshHorizontalMenu(bOnline);
  const QString key = m.keptKey("bar", session().text(sv::Admin) % u'|' % msSeqNumber);
  if (auto kept = rq_.kept->parts.find(key, rq_.counters)) return (*kept)->with(ctx_.csrfToken().toLatin1());
  rq_.keeping = true;
  const Html bar = freshHorizontalMenu(true);
  rq_.keeping = false;
  const std::shared_ptr<const KeptPart> part = KeptPart::of(bar, QByteArrayLiteral("@JXTOKEN@"));
  rq_.kept->parts.keep(key, rq_.counters, 0, part, part->bytes);
  return part->with(ctx_.csrfToken().toLatin1());
}

web::Html SitePages::freshHorizontalMenu(bool bOnline) {
  const auto t = [this](std::int16_t n) { return text(n); };
  const auto link = [](const QString& item, const QString& event, const QString& page) {
    Link l(item, event);
    if (!page.isEmpty()) l.append(Main::gfuncWebPageParam(page));
    return l.toString();
  };
  // Entries with an empty link are the log-off: a posted form.
  std::vector<std::pair<QString, QString>> entries;
  const QString logoff = link(kOffline, QStringLiteral("0"), QStringLiteral("OP"));
  if (bOnline) {
    const QString here = msSeqNumber.isEmpty() ? QStringLiteral("0") : msSeqNumber;
    entries.emplace_back(t(518), link(kOnline, QStringLiteral("0"), QStringLiteral("NL")));
    if (session().get(sv::Admin))
      entries.emplace_back(t(12), link(kOnline, here, QStringLiteral("SA")));
    else
      entries.emplace_back(t(517), link(kOnline, here, QStringLiteral("MP")));
    entries.emplace_back(t(521), QString());
    if (ctx_.application()->flag(u"CacheObjects"_s))
      entries.emplace_back(t(185).remove(u'&'), link(kOnline, QStringLiteral("CLCA"), QStringLiteral("NL")));
    entries.emplace_back(t(520), link(kOnline, QStringLiteral("0"), QStringLiteral("Help")));
    entries.emplace_back(t(124), link(kOnline, QStringLiteral("0"), QStringLiteral("AboutJX")));
  } else {
    const bool offlinePage = ctx_.application()->flag(u"ShowOfflinePage"_s);
    entries.emplace_back(t(518), link(kOffline, QStringLiteral("0"), offlinePage ? QStringLiteral("OP") : QString()));
    entries.emplace_back(t(512), link(kOffline, QStringLiteral("0"), QStringLiteral("LP")));
    entries.emplace_back(t(520), link(kOffline, QStringLiteral("0"), QStringLiteral("Help")));
    entries.emplace_back(t(124), link(kOffline, QStringLiteral("0"), QStringLiteral("AboutJX")));
  }
  Html bar = Menus::gfuncBeginHorzMenuBar();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) bar += Menus::gfuncMenuBarSeparator();
    bar += entries[i].second.isEmpty() ? Menus::gfuncHorzMenuBarFormItem(entries[i].first, logoff, formToken())
                                       : Menus::gfuncHorzMenuBarItem(entries[i].first, entries[i].second);
  }
  return bar + Menus::gfuncEndHorzMenuBar() + Html::lit("<!-- END HORIZONTAL MENU -->");
}


// ---------------------------------------------------------------- the print bar

Html SitePages::BuildPrinterFriendlyLink() {
  if (!session().get(sv::Online)) return {};
  if (!rq_.counters.sound) return printBar();
  const QString key = u"print|"_s % session().text(sv::LanguageId) % u'|' % ctx_.request.path % u'?' %
                      ctx_.request.queryString % u'|' % m.GetFormElementValue(u"RegistrationViews"_s);
  if (auto kept = rq_.kept->parts.find(key, rq_.counters)) return (*kept)->with({});
  const Html bar = printBar();
  rq_.kept->parts.keep(key, rq_.counters, 0, KeptPart::of(bar, {}), bar.size());
  return bar;
}

Html SitePages::printBar() {
  QString query = ctx_.request.queryString;
  // Only the WCI value names the item: an event or a search text that holds the word stays.
  for (qsizetype at = 0; at < query.size();) {
    qsizetype end = query.indexOf(u'&', at);
    if (end < 0) end = query.size();
    if (QStringView(query).mid(at, 4).compare(u"WCI=", Qt::CaseInsensitive) == 0) {
      QString value = query.mid(at + 4, end - at - 4);
      for (const QString& name : {u"Offline"_s, u"Online"_s}) value.replace(name, u"PrinterFriendly"_s, Qt::CaseInsensitive);
      query = query.left(at + 4) + value + query.mid(end);
      break;
    }
    at = end + 1;
  }
  QString address = ctx_.request.path + u'?' + query;
  // A view in the address that is no 16-bit number stays as it is; the page itself answers it.
  bool linkedView = true;
  try {
    linkedView = url().GetRegistrationViewFromURL() != 0;
  } catch (const com::Error& e) {
    qCDebug(lcRequest).noquote() << "the registration view in the address:" << e.description();
    linkedView = true;  // the address keeps the view it has
  }
  if (!linkedView) {
    const QString posted = m.GetFormElementValue(u"RegistrationViews"_s).trimmed();
    bool ok = false;
    const int view = posted.toInt(&ok);
    if (ok && view != 0 && view >= -32768 && view <= 32767)
      address += Main::gfuncRegistrationViewParam(std::int16_t(view));
  }
  const QString title = text(1294);
  return Html::lit("<table width=\"100%\" border=\"0\"><tr><td valign=\"top\" align=\"right\" width=\"100%\">") +
         Html::lit("<a target=\"_blank\"") + Html::attr(u"title"_s, title) + Html::attr(u"href"_s, address) +
         Html::lit("><img") + Html::attr(u"src"_s, Main::gfuncResourcePath(u"Print.gif"_s)) +
         Html::lit(" width=\"18\" height=\"18\" border=\"0\"") + Html::attr(u"title"_s, title) + Html::lit("></a>") +
         Html::lit("</td><td valign=\"bottom\" width=\"100%\"><p align=\"right\"><a target=\"_blank\"") +
         Html::attr(u"title"_s, title) + Html::attr(u"href"_s, address) + Html::lit(">") + text(1295) +
         Html::lit("</a></p></td></tr></table>");
}


// ---------------------------------------------------------------- help and about

Html SitePages::ShowOnLineHelpPage() {
  // 576 and 577 are the help's own markup in the string table.
  return Html::lit("<H1>") + text(556) + Html::lit("</H1>") + Html::trusted(text(576)) + Html::trusted(text(577));
}

Html SitePages::ShowOffLineHelpPage() {
  Html page = Html::lit("<H1>") + text(556) + Html::lit("</H1>");
  for (std::int16_t n : {557, 558, 559}) page += Html::lit("<br><p>") + text(n) + Html::lit("</p>");
  return page;
}

Html SitePages::ShowAboutPage() {
  Html page = Html::lit("<H1>Sorvani Rarodevidi Edition</H1><br><p>") + text(566) + Html::lit("<p><br><p>") +
              text(567) + Html::lit("<p><br>");
  const QString version = installedVersion(ctx_.settings.installation);
  if (!version.isEmpty()) page += Main::gfuncInformationParagraph(text(213) + u": "_s + version);
  return page;
}

// ---------------------------------------------------------------- images

Html SitePages::ShowRightImage() {
  // The same markup on every page: built once.
  static const Html image = Html::lit("<A><IMG width=\"170\" height=\"70\"") + Html::attr(u"title"_s, kProduct) +
                            Html::attr(u"src"_s, Main::gfuncResourcePath(u"sorvani-logo.png"_s)) +
                            Html::lit(" border=\"0\"") + Html::attr(u"alt"_s, kProduct) + Html::lit("></A>");
  return image;
}

Html SitePages::ShowTopImages() {
  const auto app = ctx_.application();
  // A site that names no image of its own shows the default one.
  QString top = app->flag(u"UseDefaultTopImage"_s) ? QString() : app->text(u"TopImage"_s).trimmed();
  if (top.isEmpty()) top = u"jxlogo.gif"_s;
  // The markup follows from the image alone: each thread keeps the last one it built.
  ThreadKept& t = threadKept(ctx_.worker());
  QString& keptTop = t.topImage;
  Html& kept = t.topImages;
  if (!kept.isEmpty() && top == keptTop) return kept;
  kept = Html::lit("<A><IMG height=\"50\"") + Html::attr(u"title"_s, kProduct) +
         Html::attr(u"src"_s, Main::gfuncResourcePath(u"sorvani-logo.png"_s)) + Html::lit(" width=\"150\" border=\"0\"") +
         Html::attr(u"alt"_s, kProduct) + Html::lit("></A><IMG height=\"50\"") + Html::attr(u"src"_s, Main::gfuncResourcePath(top)) +
         Html::lit(">");
  keptTop = top;
  return kept;
}

}  // namespace TOVViewer
