#pragma once

#include "tools/demo-server/DemoRouter.h"

#include <cstdint>
#include <string>

// What the platform's member imports share: the mobile-number rule and new accounts (the spreadsheets their
// callers uploaded are DemoUploadedSpreadsheet's).
namespace demo::DemoImports {

// A mobile number: 11 digits starting with 1, optionally after "+86", "0086" or "0".
bool IsMobile(const std::string& phone);
// The 11 digits of a mobile number; empty for anything else.
std::string MobileDigits(const std::string& phone);
std::string Trimmed(const std::string& text);
// A new account with the first password under a free login name made of the prefix and a number, or
// under the login name itself when prefix is null.
int64_t AddAccount(DemoContext& context, const char* prefix, const std::string& loginName, const std::string& name,
                   int64_t role, int64_t gender, const std::string& phone, int64_t schoolId, int64_t classId);

}  // namespace demo::DemoImports
