// Late-bound business objects of the process's session.
#include "Source/Main/core/obj.h"

#include "Source/Main/core/globals.h"

namespace TOV {

Obj Obj::create(const QString& progId) { return Obj(std::shared_ptr<QObject>(com::create(progId, session()))); }

}  // namespace TOV
