#pragma once

#include <string>

// The title of a homework item kind, cut before a "(" that is not its first character when asked: the
// first-design homework item's own title (CHWItemInfo::GetKindTitle).
std::string& HWItemTitle(std::string& out, int itemType, int subType, bool cutAtParenthesis);
