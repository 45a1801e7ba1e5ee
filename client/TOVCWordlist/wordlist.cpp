// The word-list module's ProgIDs.
#include "client/TOVCWordlist/wordlist.h"

#include "platform/com/registry.h"

// Binds each ProgID string to its class; code that creates objects by name depends on the string,
// even if the class is renamed.
COM_REGISTER_CLASS("TOVCWordlist.Application", TOVCWordlist::Application);
COM_REGISTER_CLASS("TOVCWordlist.Wordlist", TOVCWordlist::Wordlist);
COM_REGISTER_CLASS("TOVCWordlist.Wordlists", TOVCWordlist::Wordlists);
COM_REGISTER_CLASS("TOVCWordlist.Folder", TOVCWordlist::Folder);
COM_REGISTER_CLASS("TOVCWordlist.Folders", TOVCWordlist::Folders);
