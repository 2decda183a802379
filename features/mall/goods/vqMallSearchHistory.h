#pragma once

#include <string>
#include <vector>

class vqJson;

// The last keywords searched in the goods mall, oldest first, kept in the user's settings document as the
// string array "mall_search_history".
namespace vqMallSearchHistory {

constexpr size_t kMaxEntries = 10;
constexpr const char* kMember = "mall_search_history";

// Empty when the member is missing or not an array of strings; at most the last ten entries.
std::vector<std::string> Read(vqJson* settings);
// Appends a keyword not yet held, dropping the oldest of ten; false when it was held (nothing changes) or
// is empty.
bool Add(std::vector<std::string>* history, const std::string& keyword);
// Writes the history into the user's settings document and saves it whole (an empty history removes the
// member); false without a signed-in user or when the save fails.
bool Save(const std::vector<std::string>& history);

}  // namespace vqMallSearchHistory
