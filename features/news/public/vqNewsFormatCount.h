#pragma once

#include <string>

// Counts above 9999 in tens of thousands ("1.6w"), others as they are; shared by both news apps.
std::string vqNewsFormatCount(int count);
