// The cached string tables and the lookup with its English fallback.
#include "platform/text/stringtable.h"

#include <QDir>
#include <QHash>
#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "platform/com/error.h"
#include "platform/text/languages.h"
#include "platform/text/resources.h"
#include "platform/text/tablefile.h"

namespace text {
namespace {

// File names of the languages, in the order of kLanguageOffsets.
constexpr std::array<const char*, 6> kFileNames = {"da.txt", "en.txt", "et.txt", "fr.txt", "de.txt", "es.txt"};

using Tables = std::array<QHash<int, QString>, kLanguageOffsets.size()>;

[[noreturn]] void invalid(const QString& what) {
  throw com::Error(com::vb::InvalidProcedureCall, what, QStringLiteral("text"));
}

size_t languageIndex(int languageId) {
  for (size_t i = 0; i < kLanguageOffsets.size(); ++i)
    if (kLanguageOffsets[i] == languageId) return i;
  invalid(QStringLiteral("%1 is not a language offset").arg(languageId));
}

// A deliverable is a bare directory name below resources/text.
void checkDeliverable(const QString& deliverable) {
  if (deliverable.isEmpty() || deliverable.startsWith(u'.') || deliverable.contains(u'/') ||
      deliverable.contains(u'\\') || deliverable.contains(QChar(0)))
    invalid(QStringLiteral("'%1' is not a deliverable name").arg(deliverable));
}

Tables readTables(const QString& dir) {
  Tables t;
  for (size_t i = 0; i < kFileNames.size(); ++i)
    t[i] = readTableFile(QDir(dir).filePath(QString::fromLatin1(kFileNames[i])));
  return t;
}

// The tables of one deliverable's folder, read on first use. A folder whose files fail to
// read is not kept, so every lookup reports the fault.
std::shared_ptr<const Tables> tablesOf(const QString& dir) {
  static std::mutex mutex;
  static std::map<QString, std::shared_ptr<const Tables>> cache;
  const std::lock_guard lock(mutex);
  auto& slot = cache[dir];
  if (!slot) {
    try {
      slot = std::make_shared<const Tables>(readTables(dir));
    } catch (...) {
      cache.erase(dir);
      throw;
    }
  }
  return slot;
}

std::shared_ptr<const Tables> tablesOfDeliverable(const QString& deliverable) {
  checkDeliverable(deliverable);
  // A window's captions look up one deliverable over and over: the tables last found on this
  // thread are taken again while the resources are where they were, without making the folder's
  // path (tablesOf keeps a folder's tables once read, so they are the ones it would give).
  struct Last {
    QString resources, deliverable;
    std::shared_ptr<const Tables> tables;
  };
  thread_local Last last;
  QString resources = resourceDir();
  if (last.tables && last.deliverable == deliverable && last.resources == resources) return last.tables;
  std::shared_ptr<const Tables> tables = tablesOf(QDir(resources).filePath(QStringLiteral("text/") + deliverable));
  last = {std::move(resources), deliverable, tables};
  return tables;
}

}  // namespace

bool hasLanguage(const QString& deliverable, int languageId) {
  const size_t language = languageIndex(languageId);
  return !(*tablesOfDeliverable(deliverable))[language].isEmpty();
}

QString get(const QString& deliverable, int languageId, int number) {
  const size_t language = languageIndex(languageId);
  checkDeliverable(deliverable);
  if (number < 0 || number >= kBlockSize)
    invalid(QStringLiteral("%1 is not a text number (0 to %2)").arg(number).arg(kBlockSize - 1));

  const auto tables = tablesOfDeliverable(deliverable);
  for (const size_t i : {language, languageIndex(English)}) {
    const auto it = (*tables)[i].constFind(number);
    if (it != (*tables)[i].cend()) return *it;
  }
  throw com::Error(kMissingText,
                   QStringLiteral("Resource with identifier '%1' not found: text %2 of %3 is missing in "
                                  "language %4 and in English")
                       .arg(languageId + number)
                       .arg(number)
                       .arg(deliverable)
                       .arg(languageId),
                   QStringLiteral("text"));
}

}  // namespace text
