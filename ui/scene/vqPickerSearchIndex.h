#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class vqPickerNode;

// The names and initials of a picker tree's loaded nodes laid out flat in depth-first order, so that a search
// reads them as one run instead of walking the tree node by node. A search sets matched and branchMatched
// on the nodes as vqPickerTree::HasMatchInBranch reads them, writing only to the nodes whose answer changed
// since the last search over the same layout. The layout is read again whenever nodes were added to or
// taken from any picker tree since it was made.
class vqPickerSearchIndex {
public:
    // Searches the loaded nodes below root.
    void Search(vqPickerNode* root, std::string_view query);

private:
    struct Entry {
        vqPickerNode* node;
        uint32_t name;
        uint32_t nameLength;
        uint32_t initials;
        uint32_t initialsLength;
        int32_t parent;  // index of the parent's entry, -1 for a child of the root
    };
    enum State : uint8_t { kMatched = 1, kInBranch = 2 };

    void Build(vqPickerNode* root);
    void Add(vqPickerNode* node, int32_t parent);
    bool Matches(const Entry& entry, std::string_view query, const std::vector<std::string_view>& chars,
                 std::string_view upperLetters) const;

    vqPickerNode* m_pRoot = nullptr;
    uint64_t m_structure = 0;
    std::vector<Entry> m_entries;
    std::string m_text;
    // The answers the nodes hold; bytes of State. Empty until the nodes were written once.
    std::vector<uint8_t> m_written;
};
