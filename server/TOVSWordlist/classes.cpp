// The classes of TOVSWordlist, registered by their ProgIDs.
#include "server/TOVSWordlist/classes.h"

#include "platform/com/registry.h"

namespace TOVSWordlist {

COM_REGISTER_CLASS("TOVSWordlist.Wordlist", Wordlist);
COM_REGISTER_CLASS("TOVSWordlist.Wordlists", Wordlists);
COM_REGISTER_CLASS("TOVSWordlist.Folder", Folder);
COM_REGISTER_CLASS("TOVSWordlist.Folders", Folders);
COM_REGISTER_CLASS("TOVSWordlist.Application", Application);

}  // namespace TOVSWordlist
