#pragma once

#include <string>
#include <vector>

// The answer to a page's permission question: {"authname":N,"permission":true} and, when keys were asked
// about, "detail" with one granted entry per key in their order.
std::string BuildPermissionAnswer(int authName, const std::vector<std::string>& keys);
