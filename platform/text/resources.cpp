// The resources folder lookup.
#include "platform/text/resources.h"

#include <QDir>
#include <filesystem>
#include <system_error>

namespace text {
namespace {

// "<program dir>/../resources" when that folder exists; found once, the program does not move.
QString besideProgram() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const auto dir = exe.parent_path().parent_path() / "resources";
  if (!std::filesystem::is_directory(dir, ec)) return {};
  return QDir::cleanPath(QString::fromStdString(dir.string()));
}

}  // namespace

QString resourceDir() {
  const QString env = qEnvironmentVariable("SORVANI_RESOURCES");
  if (!env.isEmpty()) return env;
  static const QString beside = besideProgram();
  if (!beside.isEmpty()) return beside;
  return QStringLiteral(SORVANI_SOURCE_RESOURCES);
}

}  // namespace text
