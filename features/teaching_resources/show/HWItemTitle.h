#pragma once

#include <string>

// The title of a homework item kind (item type 1 notice with sub types 0 to 7, 2 upload, 3 true or false,
// 4 single choice, 5 multiple choice, 6 fill-in, 9 vote), cut before its first "(" when asked. Kept here
// until the first-design homework that owns it is built.
std::string& HWItemTitle(std::string& out, int itemType, int subType, bool cutAtParenthesis);
