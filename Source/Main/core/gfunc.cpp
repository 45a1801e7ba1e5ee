// Texts, the message box call and the trace log.
#include "Source/Main/core/gfunc.h"

#include <QDir>
#include <QFile>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "platform/text/stringtable.h"

namespace GFUNC {

QString gfuncGetText(int n) {
  const int sum = TOV::logOn().LanguageId + n;
  // Blocks above the 16-bit range, and languages without a block of tov, read English.
  const int offset = sum > 32767 ? 5000 : TOV::logOn().LanguageId;
  return text::get(QStringLiteral("tov"), offset, n);
}

QString tooLongText(const QString& field, int room, int length) {
  QString caption = field;
  caption.remove(QLatin1Char('&'));
  if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
  return gfuncGetText(4808).arg(caption.trimmed()).arg(room).arg(length);
}

namespace {
MessageBoxPresenter& presenter() {
  static MessageBoxPresenter p = nullptr;
  return p;
}
}  // namespace

void setMessageBoxPresenter(MessageBoxPresenter p) { presenter() = p; }

std::int16_t gfuncMessageBox(const QString& message, std::uint8_t buttons, const QString& title, std::int16_t icon,
                             std::int16_t defaultButton, std::int16_t setting) {
  MessageBoxRequest request{message, title.isEmpty() ? TOV::applicationTitle() : title, buttons, icon, defaultButton,
                            setting != 0};
  if (!presenter()) {
    gprocWriteLog(QStringLiteral("Message (no window to show it): ") + message);
    return 0;
  }
  const MessageBoxAnswer answer = presenter()(request);
  if (setting != 0) GPROC::gprocSaveUserSettings(setting, answer.dontShowAgain);
  return answer.button;
}

void gprocWriteLog(const QString& text, const QString& fileName) {
  QFile f(QDir(TOV::installation().InstallationPath).filePath(QStringLiteral("logs/") + fileName));
  if (!f.open(QIODevice::Append | QIODevice::Text)) return;
  f.write(text.toUtf8());
  f.write("\n");
}

}  // namespace GFUNC
