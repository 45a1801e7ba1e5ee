// The members of TOVCHandbookUser.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCHandbookUser::Application {

inline constexpr char kProgId[] = "TOVCHandbookUser.Application";

// The members every application class offers.
using namespace members::application;
inline constexpr std::span<const Member> kShared = members::application::kAll;

inline constexpr Member MailReaders{u"MailReaders", kProperty};
inline constexpr Member NotifyReaders{u"NotifyReaders", kProperty};

inline constexpr Member kAll[] = {MailReaders, NotifyReaders};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCHandbookUser::Application
