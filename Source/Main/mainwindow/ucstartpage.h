// The start page: a page built in memory from the shipped template, with counts, statistics, the
// latest news and three paged lists of the user's pending work; its links open objects or page a list.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "Source/Main/core/obj.h"

class QLabel;
class QTextBrowser;
class QUrl;

namespace startpage {

// One row of a paged list: its title or name, its date and the record numbers its link needs.
struct ListRow {
  QString title;
  QDateTime date;
  std::int32_t seqNumber = 0;
  std::int32_t document = 0;  // the actions only
};

// What one list shows: its count (none when it could not be read), up to six rows (a sixth only
// tells that a next page exists) and whether rows lie before the first one.
struct PagedList {
  std::optional<std::int32_t> count;
  QList<ListRow> rows;
  bool hasPrevious = false;
};

struct NewsRow {
  QString headline;
  QDateTime modified;
  std::int32_t seqNumber = 0;
  std::int32_t folder = 0;
};

// The news the user may read (none without the permission), as of `now`.
struct News {
  QList<NewsRow> rows;
  QDateTime now;
  std::int32_t daysAsNew = 0;
  // With no item in the user's language: the items of the other languages, which are not listed.
  std::int32_t otherLanguages = 0;
};

// The twelve statistics values in the order of the page's rows: documents, drafts, approved,
// historic, users, employees, former employees, log events, operations, errors, warnings, info.
struct Statistics {
  std::array<std::int32_t, 12> values{};
};

// The five status counts since the period start, since a month ago and since two months ago.
struct Status {
  std::int16_t period = 0;
  QDate today;
  std::array<std::int32_t, 5> inPeriod{}, sinceOneMonth{}, sinceTwoMonths{};
};

// One list's paging: the date it pages from and the operation (1 forward, 2 back).
struct Paging {
  QDateTime date;
  std::int32_t operation = 1;
};

}  // namespace startpage

class ucStartPage : public QWidget {
  Q_OBJECT
 public:
  explicit ucStartPage(QWidget* parent = nullptr);

  // Every list back on its first page, then the page built again.
  Q_INVOKABLE void mprocRefreshStartPage();
  // The page shown again: once built, its lists and figures are read anew from their first
  // pages, so that it never shows what was true when it was first shown.
  void mprocShowAgain();
  Q_INVOKABLE void mprocCreateContent(bool refresh);
  void mprocResetPaging();
  const startpage::Paging& paging(int listType) const { return paging_.at(static_cast<std::size_t>(listType)); }
  // True once the first build has run (the first showing starts it).
  bool built() const { return built_; }
  QTextBrowser* htmlStartPage() const { return htmlStartPage_; }
  // Follows a link of the page: pages a list, or opens the linked object.
  void mprocFollowLink(const QString& address);

  // The start of the status period for the setting (0 a day ... 5 a year; any other value the
  // zero date) and its label, "(" text ")".
  static QDateTime mdfuncPeriodStart(std::int16_t setting, const QDateTime& now);
  static QString msfuncPeriodText(std::int16_t setting);

  // The sections: each takes the page text and returns it with its placeholders replaced.
  static QString msfuncFillLatestNews(QString page, const startpage::News& news);
  static QString msfuncFillMissingApprovals(QString page, const startpage::PagedList& list);
  static QString msfuncFillDocumentActions(QString page, const startpage::PagedList& list);
  static QString msfuncFillMissingReadDocuments(QString page, const startpage::PagedList& list);
  static QString msfuncFillStatistics(QString page, const startpage::Statistics& statistics);
  static QString msfuncFillStatus(QString page, const startpage::Status& status);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TOV::Obj entry(TOV::Obj& slot, const char* progId, std::uint8_t program);
  startpage::PagedList readList(int listType, QStringList& failed);
  startpage::News readNews();
  startpage::Statistics readStatistics();
  startpage::Status readStatus();

  QWidget* frHeader_ = nullptr;
  QLabel* lblDate_ = nullptr;
  QTextBrowser* htmlStartPage_ = nullptr;
  bool painted_ = false;
  bool built_ = false;
  TOV::Obj draft_, valid_, users_, log_, news_;
  QString entriesFor_;
  std::array<startpage::Paging, 3> paging_{};
};
