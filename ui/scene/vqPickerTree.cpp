#include "ui/scene/vqPickerTree.h"

#include "runtime/vqTextUtilities.h"
#include "ui/scene/vqPickerNode.h"

#include <algorithm>
#include <cctype>

namespace vqPickerTree {

namespace {

constexpr char kNoInitial = '#';
// "Chongqing": its first character reads "zhong" elsewhere.
constexpr std::string_view kChongqing = "\xE9\x87\x8D\xE5\xBA\x86";

// Bytes of the UTF-8 character at the start of text, never past its end.
size_t CharSize(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t size = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size = std::min(size, text.size());
    for (size_t i = 1; i < size; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return i;
    }
    return size;
}

bool CharMatches(std::string_view queryChar, std::string_view nameChar, char initial) {
    if (queryChar.size() == 1 && std::isalpha(static_cast<unsigned char>(queryChar[0])))
        return std::toupper(static_cast<unsigned char>(queryChar[0])) == initial;
    return queryChar == nameChar;
}

}  // namespace

std::vector<std::string_view> SplitQuery(std::string_view text) {
    std::vector<std::string_view> chars;
    while (!text.empty()) {
        const size_t size = CharSize(text);
        chars.push_back(text.substr(0, size));
        text.remove_prefix(size);
    }
    return chars;
}

// Walks the name character by character without copying it: every start position, then the query's
// characters one after another.
bool MatchesChars(std::string_view name, std::string_view initials, const std::vector<std::string_view>& query) {
    size_t startChar = 0;
    for (std::string_view start = name; !start.empty(); start.remove_prefix(CharSize(start)), ++startChar) {
        std::string_view rest = start;
        size_t k = 0;
        for (; k < query.size() && !rest.empty() && startChar + k < initials.size(); ++k) {
            const size_t size = CharSize(rest);
            if (!CharMatches(query[k], rest.substr(0, size), initials[startChar + k]))
                break;
            rest.remove_prefix(size);
        }
        if (k == query.size())
            return true;
    }
    return false;
}

std::string GetNameInitials(const std::string& name) {
    std::string initials = GetPinyinInitialsUtf8(name, kNoInitial);
    for (char& c : initials)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == kChongqing && !initials.empty())
        initials[0] = 'C';
    return initials;
}

const std::string& EnsureInitials(vqPickerNode* node) {
    if (node->initials.empty() && !node->name.empty())
        node->SetInitials(GetNameInitials(node->name));
    return node->initials;
}

bool InitialsBefore(const vqPickerNode* a, const vqPickerNode* b) {
    return a->initials < b->initials;
}

char IndexLetter(const std::string& initials) {
    const char first = initials.empty() ? kNoInitial : initials[0];
    return first >= 'A' && first <= 'Z' ? first : kNoInitial;
}

bool Matches(std::string_view name, std::string_view initials, std::string_view query) {
    const std::vector<std::string_view> chars = SplitQuery(query);
    return !chars.empty() && !name.empty() && !initials.empty() && MatchesChars(name, initials, chars);
}

bool HasMatchInBranch(const vqPickerNode* node) {
    return node && (node->matched || node->branchMatched);
}

bool IsFullySelected(const vqPickerNode* node) {
    for (unsigned i = 0; i < node->ChildCount(); ++i) {
        const vqPickerNode* child = node->ChildAt(i);
        if (!child->selected || !IsFullySelected(child))
            return false;
    }
    return true;
}

void CollectSelectedIds(const vqPickerNode* node, std::vector<int>& ids) {
    if (!node)
        return;
    if (node->selected && node->id != 0 && IsFullySelected(node)) {
        ids.push_back(node->id);
        return;
    }
    for (unsigned i = 0; i < node->ChildCount(); ++i)
        CollectSelectedIds(node->ChildAt(i), ids);
}

}  // namespace vqPickerTree
