#pragma once

#include <string>

class vqLiveItemInfo;

// The checks a first-design lesson passes before it is previewed or saved as a draft, in their order: the
// message key of the first failure, "" when it passes. A meeting needs a name, a start and a receiver
// range only; there is no end, length or replay check.
std::string CheckLegacyLiveBeforeRelease(const vqLiveItemInfo& record);
