// The handbooks of the handbook servers' tests: handbook H with two subfolders (S1 before S2 by
// record number, after it by name) and a second handbook H2; three valid documents A, B, C whose
// rows are their own first versions; one reader of H and H2 with marks on A and B; document A's
// file indexed with its words.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "platform/ado/recordset.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace handbooktest {

class Handbooks : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (!db().available()) return;
    h = handbook(0, "Handbook");
    s1 = handbook(h, "Sub B");
    s2 = handbook(h, "Sub A");
    h2 = handbook(0, "Second");
    a = document("QM", "Quality manual");
    b = document("SR", "Safety rules");
    c = document("AP", "Audit plan");
    for (const auto& [folder, doc, position] : {std::tuple{h, a, 1}, {h, b, 2}, {s1, c, 1}, {s2, b, 1}, {h2, a, 1}})
      entry(folder, doc, position);
    reader = servertest::insert(cs(), "TOVUser", {{"Folder", 1}, {"Id", "rd"}, {"Name", "Reader"}});
    for (int book : {h, h2}) servertest::insert(cs(), "TOVHandbookUser", {{"Folder", book}, {"TOVUser", reader}});
    for (int doc : {a, b}) mark(doc);
    const QString file = db().dir().file(QStringLiteral("TOV%1.txt").arg(a));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write("Calibration of the torque wrenches; quality records are kept for ten years.");
    f.close();
    TOVSDocument::fileindex::indexFile(cs(), a, file);
  }
  int handbook(int parent, const QString& name) {
    return servertest::insert(cs(), "TOVHandbookFolder", {{"Folder", parent}, {"Name", name}});
  }
  int document(const QString& id, const QString& name) {
    const int seq = servertest::insert(
        cs(), "TOVDocument",
        {{"Folder", 1}, {"Id", id}, {"Name", name}, {"Stage", 2}, {"Version", 1}, {"Issue", 0},
         {"ValidFrom", QDateTime::currentDateTime().addDays(-3)}, {"DescriptionText", "about " + name}});
    servertest::scalar(cs(), "UPDATE TOVDocument SET Parent = ?, DocumentFile = ? WHERE SeqNumber = ?",
                       {seq, QStringLiteral("TOV%1.txt").arg(seq), seq});
    return seq;
  }
  int entry(int folder, int doc, int position) {
    return servertest::insert(cs(), "TOVHandbookDocument", {{"Folder", folder}, {"Document", doc}, {"Position", position}});
  }
  void mark(int doc) {
    servertest::link(cs(), "TOVHandbookDocumentUser",
                     {{"Document", doc}, {"TOVUser", reader}, {"ReadDate", QDateTime::currentDateTime()}});
  }
  bool marked(int doc) {
    return servertest::count(cs(), "TOVHandbookDocumentUser", "Document = ? AND TOVUser = ?", {doc, reader}) > 0;
  }
  std::unique_ptr<servertest::Object> object(int seq, int objectId) {
    auto o = std::make_unique<servertest::Object>(cs(), objectId);
    o->with("SeqNumber", seq).with("LogOperations", true);
    return o;
  }
  // The values of one field over the rows, from the first.
  static QString column(ado::Recordset rs, const QString& name) {
    QStringList out;
    if (rs.RecordCount() > 0)
      for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << com::format(rs.value(name));
    return out.join(u',');
  }
  QString names(std::initializer_list<int> docs) {
    QStringList out;
    for (int d : docs) out << QString::number(d);
    return out.join(u',');
  }
  int h = 0, s1 = 0, s2 = 0, h2 = 0, a = 0, b = 0, c = 0, reader = 0;
};

}  // namespace handbooktest
