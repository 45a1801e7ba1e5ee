// The unlogged stand-in of a client object.
#include "server/TOVSDocument/unloggedview.h"

#include "platform/com/dispatch.h"

namespace TOVSDocument {

QVariant UnloggedView::read(QStringView name) const { return com::get(o_, name); }
void UnloggedView::write(QStringView name, const QVariant& v) { com::put(o_, name, v); }

}  // namespace TOVSDocument
