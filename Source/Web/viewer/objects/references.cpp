// TOVMain's reference-data lists in the object list frame: the folder lists and searches of roles,
// qualifications, word lists and requirements, and the four relation lists between roles,
// qualifications and users (a role's users and qualifications, a qualification's roles and users).
#include "Source/Web/host/link.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/reports.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCQualification/Qualification.h"
#include "client/common/members/TOVCRole/Role.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;

namespace {

constexpr std::int16_t kTextClickForDetails = 493;

// A Yes/No column: the relation column, the list it opens and the tooltip of its link.
struct Relation {
  const char* column;
  std::int16_t header;
  const char* icon;
  const char* page;
  std::int16_t tooltip;
};

// Each list of the family: its titles (0: the folder's own), the details page of its rows and
// the relation columns after Id and Name. The relation lists add the Folder column.
struct ReferenceList {
  const char* page;
  std::int16_t heading, subheading, empty;
  const char* details;
  Relation relations[2];
};
constexpr Relation kNone{};
constexpr ReferenceList kLists[] = {
    {"RL", 701, 0, 702, "RD", {{"RoleUsers", 17, "users.ico", "RU", 721}, {"RoleQualifications", 77, "qualifications.ico", "RQ", 722}}},
    {"RS", 703, 704, 705, "RD", {{"RoleUsers", 17, "users.ico", "RU", 721}, {"RoleQualifications", 77, "qualifications.ico", "RQ", 722}}},
    {"QL", 755, 0, 756, "QD", {{"QualUsers", 17, "users.ico", "QU", 721}, {"QualRoles", 78, "roles.ico", "QR", 757}}},
    {"QS", 759, 760, 761, "QD", {{"QualUsers", 17, "users.ico", "QU", 721}, {"QualRoles", 78, "roles.ico", "QR", 757}}},
    {"WL", 714, 0, 715, "WD", {kNone, kNone}},
    {"WS", 716, 717, 718, "WD", {kNone, kNone}},
    {"RQL", 888, 0, 793, "RQD", {kNone, kNone}},
    {"RQS", 890, 891, 892, "RQD", {kNone, kNone}},
    {"RU", 723, 725, 724, "UD", {kNone, kNone}},
    {"RQ", 839, 725, 724, "QD", {kNone, kNone}},
    {"QR", 838, 840, 724, "RD", {kNone, kNone}},
    {"QU", 723, 840, 724, "UD", {kNone, kNone}},
};

const ReferenceList& listOf(const ObjectList& l) {
  for (const ReferenceList& r : kLists)
    if (l.page == QLatin1String(r.page)) return r;
  return kLists[0];
}

bool isRelationList(const ObjectList& l) {
  for (const char* code : {"RU", "RQ", "QR", "QU"})
    if (l.page == QLatin1String(code)) return true;
  return false;
}

// The relation list's rows of the role or qualification, by the page code.
members::Member relationMember(const ObjectList& l) {
  if (l.page == u"RU"_s) return members::TOVCRole::Role::RoleUserReferences;
  if (l.page == u"RQ"_s) return members::TOVCRole::Role::RoleQualificationReferences;
  if (l.page == u"QR"_s) return members::TOVCQualification::Qualification::QualificationRoleReferences;
  return members::TOVCQualification::Qualification::QualificationUserReferences;
}

}  // namespace

Html ObjectListFrame::ListReferenceData(ObjectList& l, ListStep step) {
  const ReferenceList& r = listOf(l);
  switch (step) {
    case ListStep::Columns:
      l.columns = {{9, u"Id"_s, {}, true}, {8, u"Name"_s, {}, true}};
      for (const Relation& rel : r.relations)
        if (rel.column)
          l.columns.push_back({rel.header, QString::fromLatin1(rel.column), QString::fromLatin1(rel.icon), true});
      if (isRelationList(l)) l.columns.push_back({225, u"FolderName"_s, {}, true});
      return {};
    case ListStep::Titles:
      // Folder lists keep the folder's own titles below the top level.
      if (r.subheading != 0 || l.number == 0) {
        l.heading = text(r.heading);
        l.subheading = r.subheading ? text(r.subheading) : QString();
      }
      l.emptyText = text(r.empty);
      return {};
    case ListStep::Rows:
      if (isRelationList(l)) {
        l.rows = rowsOf(com::call(l.object, relationMember(l), {l.sortExpression()}));
      }
      return {};
    case ListStep::Cells: {
      const ado::Recordset& rs = *l.rows;
      const QString& c = l.rowClass;
      const com::Variant seq = rs.value(u"SeqNumber"_s);
      Html h = Reports::gfuncLinkCell(rs.value(u"Id"_s), c, recordLink(com::toLong(seq), r.details),
                                      text(kTextClickForDetails), l.format) +
               Reports::gfuncCell(rs.value(u"Name"_s), c, l.format, false);
      for (const Relation& rel : r.relations) {
        if (!rel.column) continue;
        const bool related = !com::isBlank(rs.value(QString::fromLatin1(rel.column)));
        h += Reports::gfuncYesNoCell(related, l.language, c, related ? recordLink(com::toLong(seq), rel.page) : QString(),
                                     text(rel.tooltip), false, l.format);
      }
      if (isRelationList(l)) h += Reports::gfuncCell(rs.value(u"FolderName"_s), c, l.format, false);
      return h;
    }
    default: return {};
  }
}

}  // namespace TOVViewer
