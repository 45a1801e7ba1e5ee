// One operation-log entry.
#include "client/TOVCLog/log.h"

#include "platform/com/registry.h"

namespace TOVCLog {

// Passes an entry's record number and connection string to the server's delete.
COM_REGISTER_CLASS("TOVCLog.Log", Log);

void Log::Delete() {
  if (SeqNumber() == 0) return;
  TOVSLog::Log().Delete(SeqNumber(), ConnectionString());
}

}  // namespace TOVCLog
