// The base of the server components' engine tests: a fresh data database on each engine, and
// the business code that a call raises.
#pragma once

#include <functional>

#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "server/common/template/testing/datafixture.h"

namespace servertest {

class DataTest : public fixture::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (db().available()) servertest::createDatabase(schema::Kind::Data, cs());
  }
  QString cs() const { return connectionString(); }
};

// 0 when f returns, otherwise the code of the com::Error it raises (1005 for 0x800403ED).
inline int codeOf(const std::function<void()>& f) {
  try {
    f();
    return 0;
  } catch (const com::Error& e) {
    return e.code();
  }
}

}  // namespace servertest
