#pragma once

#include <string>
#include <vector>

// The entries of a picked list as the platform hands it over: each entry ended by a zero byte, the list by
// an empty entry. Reading stops at the data's end, so a list cut short keeps the entries it holds whole or
// not; nothing is read past it.
std::vector<std::string> SplitPickedList(const std::string& data);
