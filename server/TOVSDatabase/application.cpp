// TOVSDatabase.Application.
#include "server/TOVSDatabase/application.h"

#include "platform/com/registry.h"

namespace TOVSDatabase {

// Answers a catalogue search by handing the caller's text, modification range and case choice to
// the shared global search, with this library's policy supplying the definition of what is
// searched.
COM_REGISTER_CLASS("TOVSDatabase.Application", Application);

ado::Recordset Application::Search(const QString& sConnectionString, const QString& sSearchText,
                                   const server::ModifiedRange& modified, bool bMatchCase,
                                   bool /*bUserRelationSearch*/) {
  return server::globalsearch::search(Policy::globalSearch(), sConnectionString, sSearchText, modified, bMatchCase,
                                      false);
}

}  // namespace TOVSDatabase
