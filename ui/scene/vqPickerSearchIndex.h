#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class vqPickerNode;

// The names and initials of a picker tree's loaded nodes laid out flat in depth-first order, with the entries
// that hold each character of the names and each initial letter, so that a search checks only the entries
// holding the query's rarest character instead of walking the tree node by node. A search sets matched and
// branchMatched
// on the nodes as vqPickerTree::HasMatchInBranch reads them, touching only the nodes whose answer changed
// since the last search over the same layout, and lists those nodes. The layout is read again whenever
// nodes were added to or taken from any picker tree since it was made.
class vqPickerSearchIndex {
public:
    // Searches the loaded nodes below root. True when only the nodes of Changed() have a new answer; false
    // when the layout was read again and every node's answer is to be read.
    bool Search(vqPickerNode* root, std::string_view query);
    // The nodes whose answer the last search changed, in no particular order.
    const std::vector<vqPickerNode*>& Changed() const { return m_changed; }
    size_t NodeCount() const { return m_nodes.size(); }
    // The positions in ForEachNode's order of the nodes whose branch holds a match of the last search, each
    // once, in no particular order.
    template <class Visit>
    void ForEachInBranch(Visit visit) const {
        for (uint32_t entry : m_stateList) {
            if (m_state[entry] & kInBranch)
                visit(entry);
        }
    }
    // Every searched node, in depth-first order, with whether its branch holds a match of the last search.
    template <class Visit>
    void ForEachNode(Visit visit) const {
        for (size_t i = 0; i < m_nodes.size(); ++i)
            visit(m_nodes[i], (m_state[i] & kInBranch) != 0);
    }

private:
    enum State : uint8_t { kMatched = 1, kInBranch = 2 };

    void Build(vqPickerNode* root);
    void Add(vqPickerNode* node, int32_t parent);
    std::string_view NameOf(size_t entry) const;
    std::string_view InitialsOf(size_t entry) const;
    bool Matches(size_t entry, const std::vector<std::string_view>& chars) const;
    // The entries that can match a query holding this character, in entry order.
    const std::vector<uint32_t>& EntriesFor(std::string_view queryChar) const;
    static uint64_t KeyOf(std::string_view character);
    void Mark(size_t entry);
    void WriteAnswers(bool all);

    vqPickerNode* m_pRoot = nullptr;
    uint64_t m_structure = 0;
    std::vector<vqPickerNode*> m_nodes;
    std::vector<int32_t> m_parents;  // index of the parent's entry, -1 for a child of the root
    // Each name and each initials string ends with a zero byte, which no query holds; starts has one more
    // element than there are entries: the end of the run.
    std::string m_names;
    std::vector<uint32_t> m_nameStarts;
    std::string m_initials;
    std::vector<uint32_t> m_initialStarts;
    // Entries by a character of their name (KeyOf) and by an initial letter ('A' to 'Z').
    std::unordered_map<uint64_t, std::vector<uint32_t>> m_byCharacter;
    std::array<std::vector<uint32_t>, 26> m_byInitial;
    // The answers the nodes hold and the entries among them that are not 0; the next answers, built in
    // a second array that is all 0 between searches.
    std::vector<uint8_t> m_state;
    std::vector<uint32_t> m_stateList;
    std::vector<uint8_t> m_next;
    std::vector<uint32_t> m_nextList;
    std::vector<vqPickerNode*> m_changed;
};
