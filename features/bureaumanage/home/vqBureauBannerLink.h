#pragma once

#include <string>

// A link a banner may open: a web address or one of the program's own app addresses, without control
// characters; "file://" links are never opened from server content.
bool IsOpenableBannerLink(const std::string& link);
// Opens such a link as one from server content; false for any other.
bool OpenBannerLink(const std::string& link);
