#pragma once

#include <string>
#include <string_view>
#include <vector>

class vqPickerNode;

// What the picker does with its tree apart from showing it: initials, search and the chosen ids.
namespace vqPickerTree {

// The node's initials as stored, computed from its name the first time.
const std::string& EnsureInitials(vqPickerNode* node);
// One upper-case pinyin initial per character of the name, '#' for a character without one.
std::string GetNameInitials(const std::string& name);
// Orders by initials byte by byte as unsigned values, a shorter one before a longer one it begins.
bool InitialsBefore(const vqPickerNode* a, const vqPickerNode* b);
// The index letter a node is listed under: its first initial when that is a letter, else '#'.
char IndexLetter(const std::string& initials);

// Whether the query matches a run of consecutive characters of the name: a character of two or more
// bytes matches the same character, an ASCII letter the initial of the character at that place, whatever
// the case, any other byte the same byte. An empty name or empty initials never match.
bool Matches(std::string_view name, std::string_view initials, std::string_view query);
// The query's characters, and Matches for a query split so.
std::vector<std::string_view> SplitQuery(std::string_view query);
bool MatchesChars(std::string_view name, std::string_view initials,
                  const std::vector<std::string_view>& query);
// The node or a node below it matched the last search (see vqPickerSearchIndex).
bool HasMatchInBranch(const vqPickerNode* node);

// Every node below that is not selected, fixed ones included, among the loaded ones.
bool IsFullySelected(const vqPickerNode* node);
// Depth first: a selected node with an id stands for its whole branch when nothing loaded below it is
// unselected; otherwise its selected descendants are taken.
void CollectSelectedIds(const vqPickerNode* node, std::vector<int>& ids);

}  // namespace vqPickerTree
