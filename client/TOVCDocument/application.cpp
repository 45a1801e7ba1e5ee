// The document modules' entry objects' ProgIDs.
#include "client/TOVCDocument/application.h"

#include "platform/com/registry.h"

// Registers the four entry classes under their ProgIDs, so that callers can create each module's
// object by name.
COM_REGISTER_CLASS("TOVCDocument.ApplicationDraft", TOVCDocument::ApplicationDraft);
COM_REGISTER_CLASS("TOVCDocument.ApplicationApproved", TOVCDocument::ApplicationApproved);
COM_REGISTER_CLASS("TOVCDocument.ApplicationHistoric", TOVCDocument::ApplicationHistoric);
COM_REGISTER_CLASS("TOVCDocument.ApplicationValid", TOVCDocument::ApplicationValid);
