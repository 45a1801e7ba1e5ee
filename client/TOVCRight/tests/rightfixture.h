// The rights component's test fixture, both engines: an administrators' group whose one member
// is the session's user, a registration testers' group, a group tree of three levels with a
// member, a folder tree of the draft documents for rights, and the entry object with its views.
#pragma once

#include <memory>

#include "client/common/testing/clienttest.h"
#include "client/TOVCRight/application.h"
#include "client/TOVCRight/group.h"

namespace righttest {

class RightTest : public clienttest::ClientTest {
 protected:
  void SetUp() override;

  // A group as the server lists it (Value and BeforeValue), or nothing.
  std::unique_ptr<TOVCRight::Folder> group(std::int32_t seqNumber);
  std::int32_t addGroup(const QString& name, std::int32_t parent = 0, bool admin = false, bool testers = false);
  std::int32_t addMember(std::int32_t group, std::int32_t user);
  std::int32_t addUser(const QString& id, const QString& name);
  std::int32_t addRight(std::int32_t group, std::int32_t module, std::int32_t objectNo, std::int32_t level);
  // The stored level of `group` on objectNo of module, -1 when none.
  std::int32_t storedLevel(std::int32_t group, std::int32_t module, std::int32_t objectNo);
  // The error number that f raises, 0 when it raises none.
  template <class F>
  static std::int32_t numberOf(F&& f) {
    try {
      f();
    } catch (const com::Error& e) {
      return e.number();
    }
    return 0;
  }

  static constexpr std::int32_t kDrafts = 17;
  std::unique_ptr<TOVCRight::Application> app;
  std::int32_t admins = 0, testers = 0, quality = 0, audit = 0, lead = 0, member = 0;
  std::int32_t docTop = 0, docChild = 0, docGrandChild = 0;
};

}  // namespace righttest
