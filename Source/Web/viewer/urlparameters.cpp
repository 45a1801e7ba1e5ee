// The page address's parameters, read as the viewer's classic readers read them.
#include "Source/Web/viewer/urlparameters.h"

#include <cmath>
#include <limits>

#include "platform/com/error.h"

namespace TOVViewer {

namespace {

// --- The readers' conversions, as VB's CLng, CInt, CByte and CBool convert a query value.
qint64 wholeNumber(const QString& name, const QString& value) {
  const QString t = value.trimmed();
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  if (ok) return n;
  const double d = t.toDouble(&ok);
  if (!ok || !std::isfinite(d))
    throw com::Error::runtime(com::vb::TypeMismatch, QStringLiteral("Type mismatch (%1)").arg(name));
  if (std::fabs(d) > 9e18) throw com::Error::runtime(com::vb::Overflow, QStringLiteral("Overflow (%1)").arg(name));
  return static_cast<qint64>(std::nearbyint(d));  // banker's rounding, as VB rounds
}

qint64 inRange(const QString& name, qint64 n, qint64 low, qint64 high) {
  if (n < low || n > high) throw com::Error::runtime(com::vb::Overflow, QStringLiteral("Overflow (%1)").arg(name));
  return n;
}

// A number parameter: 0 when it is missing; raises 13 when it is present but empty or no number,
// 6 when it lies outside [low, high].
qint64 numberFromURL(const web::Request& request, const char* name, qint64 low, qint64 high) {
  const QString n = QString::fromLatin1(name);
  if (!request.query.contains(n)) return 0;
  return inRange(n, wholeNumber(n, request.query.value(n)), low, high);
}

// A Boolean parameter: "True" and "False" in any case, or a number (0 False); False when missing.
bool flagFromURL(const web::Request& request, const char* name) {
  const QString n = QString::fromLatin1(name);
  if (!request.query.contains(n)) return false;
  const QString v = request.query.value(n).trimmed();
  if (v.compare(u"True", Qt::CaseInsensitive) == 0) return true;
  if (v.compare(u"False", Qt::CaseInsensitive) == 0) return false;
  return wholeNumber(n, v) != 0;
}

constexpr qint64 kLongMin = std::numeric_limits<std::int32_t>::min();
constexpr qint64 kLongMax = std::numeric_limits<std::int32_t>::max();
}  // namespace

QString UrlParameters::GetWebPageFromURL() const { return request_.query.value(u"WP"); }
std::uint8_t UrlParameters::GetModuleFromURL() const { return std::uint8_t(numberFromURL(request_, "MOD", 0, 255)); }
QString UrlParameters::GetSortColumnFromURL() const { return request_.query.value(u"SC"); }
QString UrlParameters::GetFromValueFromURL() const { return request_.query.value(u"FV"); }
QString UrlParameters::GetAttachedFileFromURL() const { return request_.query.value(u"AF"); }
bool UrlParameters::GetRegistrationAttachmentFromURL() const { return flagFromURL(request_, "REGATT"); }
// Read as a long first, then as 16 bits.
std::int16_t UrlParameters::GetRegistrationViewFromURL() const {
  return std::int16_t(inRange(QStringLiteral("REGVW"), numberFromURL(request_, "REGVW", kLongMin, kLongMax), -32768, 32767));
}
std::int32_t UrlParameters::GetRegistrationFolderFromURL() const { return std::int32_t(numberFromURL(request_, "REGFOLDER", kLongMin, kLongMax)); }
std::int32_t UrlParameters::GetRegistrationDataStructureFromURL() const {
  return std::int32_t(numberFromURL(request_, "REGDATASTR", kLongMin, kLongMax));
}
std::int32_t UrlParameters::GetRegistrationSeqNumberFromURL() const { return std::int32_t(numberFromURL(request_, "REGSEQ", kLongMin, kLongMax)); }
std::int32_t UrlParameters::GetRegistrationParentFromURL() const { return std::int32_t(numberFromURL(request_, "REGPAR", kLongMin, kLongMax)); }
bool UrlParameters::GetExportToExcelFromURL() const { return flagFromURL(request_, "EEXPORT"); }
std::int16_t UrlParameters::GetObjectViewFromURL() const {
  return std::int16_t(inRange(QStringLiteral("OBJVW"), numberFromURL(request_, "OBJVW", kLongMin, kLongMax), -32768, 32767));
}
std::int32_t UrlParameters::GetDocumentForActionFromURL() const { return std::int32_t(numberFromURL(request_, "DOCFAC", kLongMin, kLongMax)); }
QString UrlParameters::GetLanguageFromURL() const { return request_.query.value(u"LANGUAGE"); }
QString UrlParameters::GetDatabaseFromURL() const { return request_.query.value(u"DATABASE"); }

}  // namespace TOVViewer
