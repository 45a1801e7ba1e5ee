// TOVMain's employee lists (a user folder and the employee search) with their object views and
// the picture gallery: the family's titles, columns and cells in the object list frame; and the
// portrait handler that serves a user's stored picture to the gallery.
#include <QRegularExpression>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/reports.h"
#include "Source/Web/viewer/searchforms.h"
#include "Source/Web/viewer/rights.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCUser/Application.h"
#include "client/common/members/TOVCUser/Folder.h"
#include "client/common/members/TOVCUser/User.h"
#include "client/common/members/TOVCUser/Users.h"
#include "client/common/members/TOVCView/Views.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
namespace Users = members::TOVCUser::Users;
using web::Html;

namespace {

constexpr std::int16_t kTextClickForDetails = 493;
constexpr std::uint8_t kUsersModule = 2;
constexpr std::uint8_t kAllUsersView = 5;
// Pictures in one row of the gallery (object view 3).
constexpr std::int64_t kGalleryColumns = 4;

bool is(const ObjectList& l, const char* code) { return l.page == QLatin1String(code); }
bool isGallery(const ObjectList& l) { return l.objectView >= 3; }

// The content type of a stored picture by its extension; "" for one the handler does not serve.
QString pictureType(const QString& extension) {
  const QString e = extension.toLower();
  if (e == u"jpg"_s || e == u"jpeg"_s) return u"image/jpeg"_s;
  if (e == u"png"_s) return u"image/png"_s;
  if (e == u"gif"_s) return u"image/gif"_s;
  if (e == u"bmp"_s) return u"image/bmp"_s;
  return {};
}

bool hasPicture(const ado::Recordset& rs) {
  const QString column = rs.Fields().contains(u"Picture"_s) ? u"Picture"_s : u"Portrait"_s;
  const com::Variant v = rs.value(column);
  if (com::isBlank(v)) return false;
  return v.metaType() != QMetaType::fromType<bool>() || v.toBool();
}

}  // namespace

Html ObjectListFrame::ListEmployees(ObjectList& l, ListStep step) {
  switch (step) {
    case ListStep::Columns:
      if (isGallery(l)) {
        l.ownRows = true;  // the pictures are grouped into rows of their own
        return {};
      }
      l.columns = {{9, u"Id"_s, {}, true},
                   {8, u"Name"_s, {}, true},
                   {34, u"EmployeeOrNot"_s, u"employed.ico"_s, true},
                   {358, u"Portrait"_s, u"portrait.ico"_s, false},
                   {488, u"HireDate"_s, {}, true},
                   {141, u"Phone"_s, {}, true},
                   {251, u"MobilePhone"_s, {}, true},
                   {183, u"Email"_s, {}, true}};
      return {};
    case ListStep::Titles:
      if (is(l, "US")) {
        l.heading = text(497);
        l.subheading = text(503);
        l.emptyText = text(496);
        return {};
      }
      if (l.objectView == 2) {
        l.heading = text(915);
        l.subheading = text(1193);
      } else if (l.number == 0) {
        l.heading = text(506);
        l.subheading.clear();
      }
      l.emptyText = text(501);
      return {};
    case ListStep::Rows:
      if (is(l, "UL") && l.objectView == 2) allUsersRows(l);
      return {};
    case ListStep::HeadingRight: return SearchForms(m).BuildObjectViewSelect(l.objectView, u"users.ico"_s);
    case ListStep::Cells: return isGallery(l) ? galleryCell(l) : employeeCells(l);
    case ListStep::AfterRows:
      // The last row of the grid closes when it is not full.
      if (isGallery(l) && l.objectView == 3 && l.counter % kGalleryColumns != 0) return Reports::gfuncEndReportRow();
      return {};
    default: return {};
  }
}

// "All users" is the users module's view 5, for this request only. Where the site's views hold
// no fifth one (a new installation has one view per module), the rows are the users of the whole
// folder tree, as that view lists them.
void ObjectListFrame::allUsersRows(ObjectList& l) {
  // All users are listed as far as the user may read their folders.
  l.rowFolderColumn = u"Folder"_s;
  QObject* app = need(m.entryObjects.goUserApplication);
  QObject* views = com::toObject(com::get(app, members::TOVCUser::Application::Views));
  if (views && com::toLong(com::get(views, members::TOVCView::Views::Count)) >= kAllUsersView) {
    com::put(app, members::TOVCUser::Application::CurrentView, kAllUsersView);
    return;
  }
  const std::unique_ptr<QObject> top = m.gofuncCreateObject(QLatin1String(members::TOVCUser::Folder::kProgId), {});
  com::put(need(top), members::TOVCUser::Folder::SeqNumber, 0);
  QObject* objects = com::toObject(com::get(top.get(), members::TOVCUser::Folder::Objects));
  if (!objects) throw com::Error::runtime(91, u"Object variable or With block variable not set"_s);
  l.rows = rowsOf(com::call(objects, Users::Search, {QVariant::fromValue(app), QString(), l.sortExpression(), true, false}));
}


Html ObjectListFrame::employeeCells(ObjectList& l) {
  const ado::Recordset& rs = *l.rows;
  const QString& c = l.rowClass;
  const com::Variant hired = rs.value(u"HireDate"_s);
  const QString hireDate =
      com::isBlank(hired) ? QString() : Main::gfuncFormatDate(com::toDate(hired), ctx_.application()->text(u"DateFormat"_s));
  const QString details = recordLink(com::toLong(rs.value(u"SeqNumber"_s)), "UD");
  return Reports::gfuncLinkCell(rs.value(u"Id"_s), c, details, text(kTextClickForDetails), l.format) +
         Reports::gfuncCell(rs.value(u"Name"_s), c, l.format, false) +
         Reports::gfuncCheckMarkCell(com::toBool(rs.value(u"EmployeeOrNot"_s)), c) +
         Reports::gfuncCheckMarkCell(hasPicture(rs), c) + Reports::gfuncCell(hireDate, c, l.format, false) +
         Reports::gfuncCell(rs.value(u"Phone"_s), c, l.format, false) +
         Reports::gfuncCell(rs.value(u"MobilePhone"_s), c, l.format, false) +
         Reports::gfuncMailCell(rs.value(u"Email"_s), c);
}

// One picture of the gallery: the user's portrait from the portrait handler, or the picture of
// nobody when the row has none the handler serves.
Html ObjectListFrame::galleryCell(ObjectList& l) {
  const ado::Recordset& rs = *l.rows;
  const std::int32_t seq = com::toLong(rs.value(u"SeqNumber"_s));
  static const QRegularExpression plain(u"^[A-Za-z0-9]+$"_s);
  const QString ext = rs.Fields().contains(u"PictureExt"_s) ? com::textOf(rs.value(u"PictureExt"_s)) : QString();
  const bool shown = hasPicture(rs) && plain.match(ext).hasMatch() && !pictureType(ext).isEmpty();
  const QString picture = shown ? u"picture?user="_s + QString::number(seq) : Main::gfuncResourcePath(u"NoPicture.jpg"_s);
  const bool opens = l.objectView > 3 || l.counter % kGalleryColumns == 0;
  const bool closes = l.objectView > 3 || l.counter % kGalleryColumns == kGalleryColumns - 1;
  return (opens ? Reports::gfuncBeginReportRow() : Html()) +
         Reports::gfuncPictureCell(picture, com::textOf(rs.value(u"Name"_s)), recordLink(seq, "UD"),
                                   text(kTextClickForDetails), 169, 232, 169) +
         (closes ? Reports::gfuncEndReportRow() : Html());
}

// ---------------------------------------------------------------- the portrait handler

// A stored picture of at least one byte and of a type the handler serves.
bool portraitServed(const ado::Recordset& rs) {
  if (!rs.Fields().contains(u"Picture"_s) || !rs.Fields().contains(u"PictureExt"_s)) return false;
  const com::Variant picture = rs.value(u"Picture"_s);
  return !com::isBlank(picture) && !picture.toByteArray().isEmpty() &&
         !pictureType(com::textOf(rs.value(u"PictureExt"_s))).isEmpty();
}

void TOVMain::Picture_Respond() {
  ctx_.response.setStatus(404);
  ctx_.response.setContentType(u"text/plain; charset=utf-8"_s);
  ctx_.response.setRawBody("Not found");
  if (!session().get(sv::Online)) return;
  bool ok = false;
  const QString asked = ctx_.request.query.value(u"user");
  const qint64 user = asked.toLongLong(&ok);
  if (!ok || user <= 0 || user > 2147483647 || asked != QString::number(user)) return;
  try {
    entryObjects.SetupUsers();
    const std::unique_ptr<QObject> users = gofuncCreateObject(QLatin1String(Users::kProgId), {});
    std::unique_ptr<QObject> found(com::toObject(com::call(need(users), Users::FindObject, {std::int32_t(user)})));
    if (!found) return;
    ado::Recordset rs = com::call(found.get(), members::TOVCUser::User::GetRecordset).value<ado::Recordset>();
    if (rs.Eof() || !rs.Fields().contains(u"Picture"_s)) return;
    // A user the user list would not show has no picture either; the own one is always there.
    const bool own = user == session().get(sv::UserNo);
    if (!own && rights().folderLevel(kUsersModule, com::longOf(rs.value(u"Folder"_s))) <= 0) return;
    if (!portraitServed(rs)) return;
    const QString type = pictureType(com::textOf(rs.value(u"PictureExt"_s)));
    const com::Variant picture = rs.value(u"Picture"_s);
    ctx_.response.setStatus(200);
    ctx_.response.setContentType(type);
    ctx_.response.setHeader(u"Cache-Control"_s, u"private, no-store"_s);
    ctx_.response.setRawBody(picture.toByteArray());
  } catch (const com::Error& e) {
    log(u"Picture "_s + asked + u": "_s + e.description());
  }
}

}  // namespace TOVViewer
