#pragma once

#include <string>

// The texts of a group found on the server, as its card and the search rows show them: the group number,
// and the introduction (a nameless filler for none) in the remark format.
std::string vqGroupNumberText(int zoneId);
std::string vqGroupRemarkText(const std::string& comment);
