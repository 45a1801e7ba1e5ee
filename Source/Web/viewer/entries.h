// The entry objects of a request's set-up: each made afresh or taken back from those the web
// session kept, given the session's log-in values, and kept again when the request ends.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace TOVViewer {

class TOVMain;

class EntryObjects {
 public:
  explicit EntryObjects(TOVMain& main) : m(main) {}
  // The entry object of the ProgID in `slot`, given the log-in values up to SQLServer.
  QObject* setupEntry(std::unique_ptr<QObject>& slot, const QString& progId, const QString& context);
  static void finishEntry(QObject* o, bool readViews);
  // The request's entry objects back to the web session's kept ones.
  void keepEntries();
  void forgetEntries();

 private:
  QString entryKey() const;

  TOVMain& m;
};

}  // namespace TOVViewer
