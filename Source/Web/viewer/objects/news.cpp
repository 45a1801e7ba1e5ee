// The news: the news block of the start page (the newest items of a folder in the
// session's language, page by page, or the items a search found) and the page of one item,
// which marks it read for the logged-on user. A visitor who has not logged on reads the
// public folder only, and marks nothing read.
#include <QDateTime>
#include <optional>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/lists.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/sitepages.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCNews/Folder.h"
#include "client/common/members/TOVCNews/Folders.h"
#include "client/common/members/TOVCNews/NewsItem.h"
#include "client/common/members/TOVCNews/NewsItems.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
namespace NewsFolder = members::TOVCNews::Folder;
namespace NewsFolders = members::TOVCNews::Folders;
namespace NewsItem = members::TOVCNews::NewsItem;
namespace NewsItems = members::TOVCNews::NewsItems;

namespace {

constexpr std::uint8_t kNewsModule = 27;
// Items per page where the site's setting gives none: the setting's own default. A page of
// news is never without a limit.
constexpr qint64 kDefaultNewsPerPage = 10;
constexpr std::int16_t kDefaultDaysAsNew = 14;

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The "FV" of a "more" link: the moment as gfuncFormatDateTimeDefault writes it, or without
// its time; nullopt for anything else (the list then starts at the present moment).
std::optional<QDateTime> fromValueDate(const QString& value) {
  const QString v = value.trimmed();
  for (const char* format : {"dd-MM-yyyy HH:mm:ss", "d-M-yyyy H:mm:ss", "dd-MM-yyyy", "d-M-yyyy"}) {
    QDateTime d = QDateTime::fromString(v, QString::fromLatin1(format));
    if (d.isValid() && d.date().year() >= 1) return d;
  }
  return std::nullopt;
}

}  // namespace

Html SitePages::ListNews() {
  m.entryObjects.setupOnce(m.entryObjects.goNewsApplication, &EntryObjects::SetupNews);
  const auto app = ctx_.application();
  const bool online = session().get(sv::Online);
  const QString item = online ? u"Online"_s : u"Offline"_s;
  const bool search = same(msWebPage, "NS");
  const std::int32_t publicFolder = std::int32_t(app->number(u"OfflinePageNewsFolder"_s));
  if (!online) msSeqNumber = QString::number(publicFolder);

  // The folder of the list: the one named when it exists (and, online, the user may read it),
  // else the top of the news tree. The public folder that is gone lists nothing.
  QString title = text(search ? 531 : 435);
  const std::unique_ptr<QObject> folders = m.gofuncCreateObject(QLatin1String(NewsFolders::kProgId), {});
  std::unique_ptr<QObject> top;
  QObject* folder = nullptr;
  bool gone = false;
  if (const auto n = recordNumberOf(msSeqNumber)) {
    folder = com::toObject(com::call(need(folders), NewsFolders::FindFolder, {*n}));
    if (folder && online && !m.mayRead(kNewsModule, *n)) folder = nullptr;
    if (folder) title += u" ("_s + com::textOf(com::get(folder, NewsFolder::Name)) + u')';
    gone = !folder && !online;
  }
  if (!folder) {
    if (online && !m.mayRead(kNewsModule, 0)) return {};
    top = m.gofuncCreateObject(QLatin1String(NewsFolder::kProgId), {});
    folder = need(top);
    com::put(folder, NewsFolder::SeqNumber, 0);
  }

  const std::optional<QDateTime> from = fromValueDate(url().GetFromValueFromURL());
  const QDateTime fromDate = from ? *from : com::now().addSecs(1);
  const qint64 days = app->number(u"DaysAsNew"_s);
  const std::int16_t daysAsNew = days == 0 ? kDefaultDaysAsNew : std::int16_t(std::clamp<qint64>(days, -32768, 32767));
  const qint64 setting = app->number(u"NewsPerPage"_s);
  const std::int16_t perPage = std::int16_t(setting <= 0 ? kDefaultNewsPerPage : std::min<qint64>(setting, 32767));

  QObject* objects = com::toObject(com::get(folder, NewsFolder::Objects));
  std::optional<ado::Recordset> rows;
  if (search) {
    const QString searchText = session().get(sv::SF);
    if (searchText.isEmpty()) return Main::gfuncErrorParagraph(text(499));
    if (!gone) rows = com::call(need(objects), NewsItems::Search, {searchText, QString()}).value<ado::Recordset>();
  } else {
    // A plain list ends a search: the next one starts from the search panel again.
    if (!session().get(sv::SF).isEmpty()) session().set(sv::SF, QString());
    if (session().get(sv::SSF)) session().set(sv::SSF, false);
    if (!gone) rows = com::call(need(objects), NewsItems::ViewAll, {fromDate, perPage, false}).value<ado::Recordset>();
  }
  const qint64 count = rows ? rows->RecordCount() : 0;

  Html block = Html::lit("\r\n<!-- Start News list -->\r\n<table width=\"100%\"><tr><td><h1>") + title +
               Html::lit("</h1></td><td align=\"right\" valign=\"top\"><img border=\"0\"") +
               Html::attr(u"src"_s, Main::gfuncResourcePath(u"news.ico"_s)) + Html::lit("></td></tr><tr><td><h3>") +
               text(search ? 529 : 527).replace(u'%', QString::number(count)) + Html::lit("</h3></td></tr></table><br>");
  if (count == 0) return block + text(search ? 530 : 528) + Html::lit("\r\n<!-- End News list -->\r\n");

  ado::Recordset& rs = *rows;
  rs.MoveFirst();
  const QString dateFormat = app->text(u"DateFormat"_s);
  // One item object tells, for each row, whether the user has read it.
  const std::unique_ptr<QObject> news = online ? m.gofuncCreateObject(QLatin1String(NewsItem::kProgId), {}) : nullptr;
  block += Lists::gfuncBeginNewsList();
  qint64 shown = 0;
  com::Variant last;
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t seq = com::longOf(rs.value(u"SeqNumber"_s));
    const QString link = web::Link(item, QString::number(seq)).append(Main::gfuncWebPageParam(u"ND"_s)).toString();
    bool read = false;
    if (news) {
      com::put(news.get(), NewsItem::SeqNumber, seq);
      read = com::call(news.get(), NewsItem::ReadByUser).toBool();
    }
    block += Lists::gfuncNewsRow(rs, u"article.gif"_s, link, dateFormat, daysAsNew, read);
    ++shown;
    last = rs.value(u"Modified"_s);
  }
  block += Lists::gfuncEndNewsList();
  if (shown >= perPage) {
    // The next page lists the items modified before the last one shown.
    const QString fv = com::isBlank(last) ? QString() : Main::gfuncFormatDateTimeDefault(com::toDate(last));
    const QString more = web::Link(item, msSeqNumber)
                             .append(Main::gfuncWebPageParam(u"NL"_s) + Main::gfuncFromValueParam(fv))
                             .toString();
    block += Html::lit("<br><br>") + Lists::gfuncMoreNewsLink(text(532), more);
  }
  return block + Html::lit("\r\n<!-- End News list -->\r\n");
}

Html DetailPages::ShowNewsDetails() {
  const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
  if (!seq) return m.neutralPage();
  m.entryObjects.setupOnce(m.entryObjects.goNewsApplication, &EntryObjects::SetupNews);
  const std::optional<ado::Recordset> record = detailRecord(NewsItem::kProgId, *seq);
  if (!record) return m.neutralPage();
  const ado::Recordset& rs = *record;
  const auto app = ctx_.application();
  const bool online = session().get(sv::Online);
  const std::int32_t folder = com::longOf(rs.value(u"Folder"_s));
  // Online the user's rights on the item's folder; offline the public folder alone.
  if (online ? !m.mayRead(kNewsModule, folder) : folder != app->number(u"OfflinePageNewsFolder"_s)) return m.neutralPage();
  if (online && session().get(sv::UserNo) > 0) {
    // The read mark is the session user's own; the menu's count of unread news is built again.
    const std::unique_ptr<QObject> news = m.gofuncCreateObject(QLatin1String(NewsItem::kProgId), {});
    com::put(need(news), NewsItem::SeqNumber, *seq);
    com::call(news.get(), NewsItem::MarkAsRead);
    session().set(sv::Menu, QString());
  }
  Html description;
  if (!com::textOf(rs.value(u"DescriptionText"_s)).isEmpty())
    description = describedAs(rs, DescriptionRule::HtmlOrRtf, u"Description"_s, u"DescriptionText"_s);
  if (description.isEmpty()) description = Html::text(text(605));
  const com::Variant modified = rs.value(u"Modified"_s);
  const QString when =
      com::isBlank(modified) ? QString() : Main::gfuncFormatDateTime(com::toDate(modified), app->text(u"DateFormat"_s));
  const QString published =
      text(608).replace(u"%1"_s, when, Qt::CaseInsensitive).replace(u"%2"_s, com::textOf(rs.value(u"ModifiedBy"_s)), Qt::CaseInsensitive);
  const com::Variant folderName = rs.value(u"FolderName"_s);
  const QString folderText = com::isNull(folderName) || com::isEmpty(folderName) ? u"("_s + text(197) + u')'
                                                                                 : com::textOf(folderName);
  return Html::lit("\r\n<!-- Start News Article Details -->\r\n<h1>") + text(606) + Html::lit("</h1><br><small>") +
         text(607) + Html::lit("<b>") + folderText + Html::lit("</b></small><br><small>") + published +
         Html::lit("</small><hr><h3>") + com::textOf(rs.value(u"HeadLine"_s)) +
         Html::lit("</h3><br><div class=\"description\">") + description +
         Html::lit("</div><br>\r\n<!-- End News Article Details -->\r\n");
}

}  // namespace TOVViewer
