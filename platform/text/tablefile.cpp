// The string-table file reader.
#include "platform/text/tablefile.h"

#include <QFile>
#include <QStringDecoder>
#include <optional>

#include "platform/com/error.h"
#include "platform/text/languages.h"

namespace text {
namespace {

[[noreturn]] void bad(const QString& path, int line, const QString& what) {
  throw com::Error(kBadTableFile, QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what),
                   QStringLiteral("text"));
}

// Undoes the escapes; an empty optional for an unknown escape or a lone backslash at the end.
std::optional<QString> unescape(QStringView raw) {
  QString out;
  out.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const QChar c = raw[i];
    if (c != u'\\') {
      out += c;
      continue;
    }
    // Steps onto the escaped character, so that the loop's own increment then passes it.
    if (++i == raw.size()) return std::nullopt;
    switch (raw[i].unicode()) {
      case u'n': out += u'\n'; break;
      case u't': out += u'\t'; break;
      case u'r': out += u'\r'; break;
      case u'\\': out += u'\\'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace

QHash<int, QString> readTableFile(const QString& path) {
  QHash<int, QString> texts;
  QFile file(path);
  if (!file.exists()) return texts;
  if (!file.open(QIODevice::ReadOnly)) bad(path, 0, QStringLiteral("cannot be read: ") + file.errorString());
  // Stateless makes a sequence cut off at the end of the file an error. The conversion happens in
  // the assignment below, so hasError is asked after it.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString content = utf8(file.readAll());
  if (utf8.hasError()) bad(path, 0, QStringLiteral("is not valid UTF-8"));

  int lineNo = 0;
  for (QStringView line : QStringView(content).split(u'\n')) {
    ++lineNo;
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0) bad(path, lineNo, QStringLiteral("no tab between number and text"));
    bool ok = false;
    const int number = line.left(tab).trimmed().toInt(&ok);
    if (!ok || number < 0 || number >= kBlockSize)
      bad(path, lineNo, QStringLiteral("the text number must be a whole number from 0 to %1").arg(kBlockSize - 1));
    if (texts.contains(number)) bad(path, lineNo, QStringLiteral("text %1 is given twice").arg(number));
    // Only the first tab separates; later ones belong to the text. Nothing after the tab gives an
    // empty text, which still counts as present.
    const auto value = unescape(line.mid(tab + 1));
    if (!value) bad(path, lineNo, QStringLiteral("unknown escape (only \\n, \\t, \\r and \\\\ are known)"));
    texts.insert(number, *value);
  }
  return texts;
}

}  // namespace text
