// The common members of the client business objects.
#include "client/common/business.h"

#include <QMetaProperty>
#include <cstring>
#include <utility>
#include <vector>

namespace client {
namespace {

// The component's and the list's name, each made a QString once per thread: a long list makes
// many objects, and their copies then share one text.
QString named(const char* name) {
  thread_local std::vector<std::pair<QByteArray, QString>> made;
  for (const auto& [latin1, text] : made)
    if (std::strcmp(latin1.constData(), name) == 0) return text;
  made.emplace_back(QByteArray(name), QString::fromLatin1(name));
  return made.back().second;
}

}  // namespace

BusinessObject::BusinessObject(com::Session& session, const char* component, const char* list, QObject* parent)
    : com::Object(session, parent), component_(named(component)), bag_(session, component_, named(list)) {}

TOVCProperty::TOVProperties& BusinessObject::TOVProperties() {
  TOVCProperty::TOVProperties& properties = bag_.get();
  if (getOnlyMarked_) return properties;
  const QMetaObject* mo = metaObject();
  for (const auto& p : properties) {
    const int at = mo->indexOfProperty(p->Key().toLatin1().constData());
    if (at >= 0 && !mo->property(at).isWritable()) p->setGetOnly(true);
  }
  getOnlyMarked_ = true;
  return properties;
}

}  // namespace client
