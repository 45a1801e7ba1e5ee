// The requirements module's ProgIDs.
#include "client/TOVCRequirement/requirement.h"

#include "platform/com/registry.h"

// Registers the component's five classes under their ProgIDs, so that a caller can create each one
// by name; nothing else is defined here.
COM_REGISTER_CLASS("TOVCRequirement.Application", TOVCRequirement::Application);
COM_REGISTER_CLASS("TOVCRequirement.Requirement", TOVCRequirement::Requirement);
COM_REGISTER_CLASS("TOVCRequirement.Requirements", TOVCRequirement::Requirements);
COM_REGISTER_CLASS("TOVCRequirement.Folder", TOVCRequirement::Folder);
COM_REGISTER_CLASS("TOVCRequirement.Folders", TOVCRequirement::Folders);
