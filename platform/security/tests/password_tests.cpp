// Password hashes: made, checked, told apart from plain text.
#include <gtest/gtest.h>

#include "platform/security/password.h"
#include "platform/security/testhooks.h"

namespace {

TEST(Password, HashVerifiesOnlyItsOwnPassword) {
  // Letters outside ASCII exercise the UTF-8 conversion on both paths, and the pair Æ and æ shows
  // that letter case counts.
  const QString hash = security::hashPassword(QStringLiteral("Æblegrød-ñ"));
  EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
  EXPECT_LE(hash.size(), 128);
  EXPECT_TRUE(security::isPasswordHash(hash));
  EXPECT_TRUE(security::verifyPassword(hash, QStringLiteral("Æblegrød-ñ")));
  EXPECT_FALSE(security::verifyPassword(hash, QStringLiteral("æblegrød-ñ")));
  EXPECT_FALSE(security::verifyPassword(hash, QString()));
  EXPECT_FALSE(security::needsRehash(hash));
}

// Each hash gets a fresh random salt, so equal passwords cannot be found by comparing stored
// texts.
TEST(Password, TwoHashesOfOnePasswordDiffer) {
  EXPECT_NE(security::hashPassword(QStringLiteral("Admin")), security::hashPassword(QStringLiteral("Admin")));
}

TEST(Password, PlainTextIsNeitherAHashNorAMatch) {
  // The first three fail on the prefix, argon2i being another variant than argon2id. The last has
  // the right prefix and a permitted length, so it passes isPasswordHash and is turned down by
  // libsodium itself.
  for (const char* stored : {"Admin", "", "$argon2i$v=19$m=4096,t=3,p=1$abc$def", "$argon2id$garbage"}) {
    const QString s = QString::fromLatin1(stored);
    EXPECT_FALSE(security::verifyPassword(s, s)) << stored;
    EXPECT_TRUE(security::needsRehash(s)) << stored;
  }
  EXPECT_FALSE(security::isPasswordHash(QStringLiteral("Admin")));
  EXPECT_FALSE(security::isPasswordHash(QString()));
}

TEST(Password, AHashWithOlderLimitsStillOpensButAsksForARehash) {
  // The weak hash differs from a normal one in its limits alone, so it verifies while needsRehash
  // reports it.
  const QString weak = security::testhooks::weakHash(QStringLiteral("Admin"));
  EXPECT_TRUE(security::verifyPassword(weak, QStringLiteral("Admin")));
  EXPECT_TRUE(security::needsRehash(weak));
}

}  // namespace
