#pragma once

#include <string>

// A homework id that came from outside (a shared link): at most 64 bytes of letters, digits, "-" and "_".
bool IsLinkHomeworkId(const std::string& id);
