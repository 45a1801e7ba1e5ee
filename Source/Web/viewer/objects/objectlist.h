// One object list of ObjectListFrame::ListObjects while it is built: the page code's descriptor, the
// checked sort state, the subject folder or object, the rows and titles, and what the list's
// family (documents, employees, reference data, a document's comments, approvers and actions)
// tells the frame. The frame calls the family's member once per step.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Source/Web/host/html.h"
#include "Source/Web/host/link.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/part.h"
#include "Source/Web/viewer/request.h"
#include "platform/ado/recordset.h"

namespace web {
class Context;
}

namespace TOVViewer {

class TOVMain;
class EntryObjects;
class ViewerSession;
struct ObjectList;
struct DetailPage;
enum class DescriptionRule;

// The steps in which the frame asks the family; each returns HTML ("" where it sets members).
enum class ListStep {
  Columns,      // fill `columns` (the header cells in order; their sortable names are the sort whitelist)
  Titles,       // set `heading`, `subheading`, `emptyText`, `extra` (the frame sets folder titles first)
  Rows,         // personal lists and sub-lists set `rows`; folder lists may prepare the entry object
  HeadingRight, // the right cell of the heading; "" for the list's icon
  BeforeTable,  // HTML under the heading block, before the table or the empty-list text
  Cells,        // the family's cells of the current row, before the shared ones
  TailCells,    // the family's cells after the shared ones
  AfterRows,    // HTML after the last row, before the table closes (a gallery's open row)
};

enum class ListKind { FolderList, Search, Personal, SubList };

class ObjectListFrame;
using ListFamily = web::Html (ObjectListFrame::*)(ObjectList&, ListStep);

// One row of the descriptor table: what a page code lists and through which classes.
struct ListDescriptor {
  const char* page;
  ListKind kind;
  const char* folders;     // the Folders (or, for sub-lists, the collection) class; null: none
  const char* folder;      // the Folder class of the top level; null: none
  std::uint8_t module;     // the viewer module whose rights guard the list (0: personal, none)
  void (EntryObjects::*setup)();            // makes the entry object of the request
  std::unique_ptr<QObject> EntryObjects::*entry;  // the entry object passed to the collections
  const char* icon;        // at the right of the heading
  const char* sortColumn;  // the default
  ListFamily family;
};

// A header cell of the list, in the frame's order.
struct ListColumn {
  std::int16_t text = 0;  // the caption's text number
  QString column;         // the field name a sort link asks for
  QString icon;           // an icon in place of the caption; "" for the caption
  bool sortable = false;
  bool iconOnly = false;  // Reports.gfuncIconHeaderCell of the icon, no caption or link
  bool tail = false;      // after the shared Folder and Description columns
};

struct ObjectList {
  const ListDescriptor* d = nullptr;
  QString page;             // the page code as the descriptor spells it
  std::int16_t objectView = 0;
  std::int32_t language = 0;  // the session's language offset
  QString seqNumber;        // msSeqNumber
  std::int32_t number = 0;  // msSeqNumber as a number (the folder or object)

  QString sortColumn;  // checked against the whitelist
  bool sortAsc = true;
  QString sortExpression() const { return sortColumn + (sortAsc ? QStringLiteral(" asc") : QStringLiteral(" desc")); }

  std::vector<ListColumn> columns;
  bool showFolder = false;       // the shared Folder column
  bool showDescription = false;  // the shared Description column

  std::unique_ptr<QObject> owner;  // what holds the subject: the Folders class, the collection, the top-level Folder
  QObject* folder = nullptr;       // folder lists and searches: the folder (the top level: a new Folder)
  QObject* object = nullptr;       // sub-lists: the object whose rows are listed
  std::int32_t subjectFolder = 0;   // the folder whose rights guard the list

  std::optional<ado::Recordset> rows;
  QString heading, subheading, emptyText;
  web::Html extra;  // under the subheading

  // The current row while the cells are built.
  QString rowClass;          // "Odd", "even"
  std::int32_t format = 0;   // the row's format code (Reports: 0 normal, 1 bold)
  bool skipRow = false;      // set in Cells: the row is not shown (and not counted)
  std::int64_t shown = 0;    // rows shown so far
  std::int64_t counter = 0;  // rows read so far (from 0)
  bool ownRows = false;      // the family writes its own <tr> and </tr> (the picture gallery)
  bool unavailable = false;  // the family has nothing to show yet: an empty workspace

  // The column that names each row's folder, for lists whose rows may come from folders other
  // than the one checked (searches, personal lists, references): a row of a folder the user may
  // not read is left out as if it were not there. "" when every row is of the checked folder.
  QString rowFolderColumn;

  // The header cells' link: this list of this folder or object.
  QString baseLink;
};

// The row's stored portrait is one the portrait handler serves (a picture type, not empty).
bool portraitServed(const ado::Recordset& rs);

// The recordset a data call returned; none for Nothing or an empty optional.
std::optional<ado::Recordset> rowsOf(const QVariant& v);

// The link of a row to a page of its record: the Online item with the record's number as the
// event name and the page code.
inline QString recordLink(std::int32_t seqNumber, const char* page) {
  return web::Link(QStringLiteral("Online"), QString::number(seqNumber))
      .append(Main::gfuncWebPageParam(QString::fromLatin1(page)))
      .toString();
}


// The object list frame of a request: the list once its page code and view are read, the
// subject folder or object when it exists and the user may read its folder, the rows and the
// table; and the families' own row and cell steps, over the request of `m`.
class ObjectListFrame : public ViewerPart {
 public:
  using ViewerPart::ViewerPart;
  // ---- The object lists: the frame and its families, each called by the frame once per step
  // of the list. The frame's result is the whole workspace of a list page.
  web::Html ListObjects();
  // Valid and handbook documents, their searches, favourites, documents to read, references.
  web::Html ListDocuments(ObjectList& list, ListStep step);
  // Employees and their search, with the object views and the picture gallery.
  web::Html ListEmployees(ObjectList& list, ListStep step);
  // Roles, qualifications, word lists and requirements, their searches and relation lists.
  web::Html ListReferenceData(ObjectList& list, ListStep step);
  // The comments and approvers of a document and the user's document actions.
  web::Html ListDocumentActivity(ObjectList& list, ListStep step);

  web::Html buildList(ObjectList& l);
  // The document lists' cells of the current row before the shared ones.
  web::Html documentCells(ObjectList& l);
  // The employee, reference-data and document-activity lists' own steps.
  web::Html employeeCells(ObjectList& l);
  web::Html galleryCell(ObjectList& l);
  void allUsersRows(ObjectList& l);
  void activityRows(ObjectList& l);
  web::Html activityCells(ObjectList& l);

 private:
  // The list from the database, once its sort and search state are settled.
  web::Html freshList(ObjectList& l);
  bool findSubject(ObjectList& l);
  void readRows(ObjectList& l);
  web::Html listTable(ObjectList& l);
};


// The detail pages' pattern: the row of one object, its description by the site's rule, and the
// page of the reference data's objects, over the request of `m`.
class DetailPages : public ViewerPart {
 public:
  using ViewerPart::ViewerPart;
  // The row of the object of that ProgID and number; nullopt when no row has the number.
  std::optional<ado::Recordset> detailRecord(const char* progId, std::int32_t seqNumber);
  // The description by the rule: HTML sanitised, plain text escaped with its line breaks (also
  // where the HTML column is empty); empty when there is none.
  web::Html describedAs(const ado::Recordset& rs, DescriptionRule rule, const QString& htmlColumn,
                        const QString& textColumn);
  web::Html standardDetails(const DetailPage& page);

  // ---- The detail pages of one object, msSeqNumber its record number (the employee page also
  // takes a "who" stamp). Each sets up its own component and asks the rights on the object's
  // folder; a record that is not there or that the user may not read gives the neutral page.
  web::Html ShowNewsDetails();
  web::Html ShowRequirementDetails();
  web::Html ShowWordDetails();
  web::Html ShowRoleDetails();
  web::Html ShowQualificationDetails();
  web::Html ShowDocumentDetails();
  // editMode: the own card with the form that saves to "UDU"; any other user's card is read-only.
  web::Html ShowUserDetails(bool editMode);
  // The action msSeqNumber of the document DOCFAC; refused when it is not the document's.
  web::Html ShowActionDetails();
  web::Html ShowCommentDetails();
  // The "DA" page of a document's file: the file opened (a redirect to the download address or
  // to a hyperlink stored in the row) or an HTML document shown in the workspace.
  web::Html ShowDocumentFile();
  // The "DA" page decided before the template: a registration's pages, or the document's file.
  FilePage documentFilePage();

 private:
  static web::Html plainText(const QString& text);
};

}  // namespace TOVViewer
