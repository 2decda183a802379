#pragma once

#include <string>

// A link a management page's banner may open: a web address or one of the program's own app addresses,
// without control characters; a tab and a line feed is no link, and "file://" never opens.
bool IsOpenableBannerLink(const std::string& link);
// Runs such a link as one from a banner; false, and nothing run, for any other.
bool OpenSchoolBannerLink(const std::string& link);
