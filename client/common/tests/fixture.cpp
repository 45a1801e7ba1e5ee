// The fixture component's ProgIDs.
#include "client/common/tests/fixture.h"

#include "platform/com/registry.h"

// Registers the fixture's classes under the ProgIDs through which com::createAs and com::create
// find them, each made for a given session.
COM_REGISTER_CLASS("TOVCFixture.Application", TOVCFixture::Application);
COM_REGISTER_CLASS("TOVCFixture.Role", TOVCFixture::Role);
COM_REGISTER_CLASS("TOVCFixture.Roles", TOVCFixture::Roles);
COM_REGISTER_CLASS("TOVCFixture.Folder", TOVCFixture::Folder);
COM_REGISTER_CLASS("TOVCFixture.Folders", TOVCFixture::Folders);
