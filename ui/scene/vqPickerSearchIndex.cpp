/*
 * Answers a search by writing a matched flag and a branch flag onto the nodes of a tree. It works
 * on a flat depth-first copy of names, initials and parent positions, which is rebuilt when the
 * root or the structure count differs. A search picks candidates from per-character lists, marks
 * hits and their ancestors in a pending state, writes the flags and then makes the pending state
 * current. The next search compares against that state to touch just the nodes that differ.
 */
#include "ui/scene/vqPickerSearchIndex.h"

#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerTree.h"

#include <algorithm>
#include <cctype>

// True means m_changed holds every node whose flags changed; false means all nodes were rewritten
// and m_changed is empty. A null root returns true and leaves earlier flags as they were.
bool vqPickerSearchIndex::Search(vqPickerNode* root, std::string_view query) {
    m_changed.clear();
    if (!root)
        return true;
    const bool fresh = root != m_pRoot || m_structure != vqPickerNode::StructureChanges();
    if (fresh)
        Build(root);
    const std::vector<std::string_view> chars = vqPickerTree::SplitQuery(query);
    // Every entry that matches holds each of the query's characters (a letter as an initial): those holding
    // the rarest one are checked.
    const std::vector<uint32_t>* candidates = nullptr;
    for (std::string_view c : chars) {
        const std::vector<uint32_t>& entries = EntriesFor(c);
        if (!candidates || entries.size() < candidates->size())
            candidates = &entries;
    }
    // With no characters in the query there are no candidates, so nothing is marked and
    // WriteAnswers clears the earlier flags.
    if (candidates) {
        for (uint32_t entry : *candidates) {
            if (Matches(entry, chars))
                Mark(entry);
        }
    }
    WriteAnswers(fresh);
    return !fresh;
}

const std::vector<uint32_t>& vqPickerSearchIndex::EntriesFor(std::string_view queryChar) const {
    static const std::vector<uint32_t> none;
    if (queryChar.size() == 1 && std::isalpha(static_cast<unsigned char>(queryChar[0])))
        return m_byInitial[static_cast<size_t>(std::toupper(static_cast<unsigned char>(queryChar[0])) - 'A')];
    const auto found = m_byCharacter.find(KeyOf(queryChar));
    return found == m_byCharacter.end() ? none : found->second;
}

// The bytes of a character (at most four) and their count.
uint64_t vqPickerSearchIndex::KeyOf(std::string_view character) {
    // Starting from the size keeps characters of different lengths apart: "A" gives 0x141, and the
    // bytes E4 B8 AD give 0x3E4B8AD.
    uint64_t key = character.size();
    for (size_t i = 0; i < character.size() && i < 4; ++i)
        key = key << 8 | static_cast<unsigned char>(character[i]);
    return key;
}

bool vqPickerSearchIndex::Matches(size_t entry, const std::vector<std::string_view>& chars) const {
    const std::string_view name = NameOf(entry);
    const std::string_view initials = InitialsOf(entry);
    return !name.empty() && !initials.empty() && vqPickerTree::MatchesChars(name, initials, chars);
}

// Entries come in depth-first order, so an ancestor is never marked after its descendants: the walk up
// stops at the first ancestor already in a branch.
void vqPickerSearchIndex::Mark(size_t entry) {
    // Plain assignment is enough because candidates ascend: a matching ancestor was marked
    // earlier, and the walk below leaves its kMatched bit alone.
    m_next[entry] = kMatched | kInBranch;
    m_nextList.push_back(static_cast<uint32_t>(entry));
    for (int32_t up = m_parents[entry]; up >= 0 && m_next[static_cast<size_t>(up)] == 0;
         up = m_parents[static_cast<size_t>(up)]) {
        m_next[static_cast<size_t>(up)] = kInBranch;
        m_nextList.push_back(static_cast<uint32_t>(up));
    }
}

void vqPickerSearchIndex::WriteAnswers(bool all) {
    auto write = [this](size_t i) {
        m_nodes[i]->matched = (m_next[i] & kMatched) != 0;
        m_nodes[i]->branchMatched = (m_next[i] & kInBranch) != 0;
    };
    if (all) {
        for (size_t i = 0; i < m_nodes.size(); ++i)
            write(i);
    } else {
        // First the entries that lost all marks, then those whose marks are new or different, so
        // no node is reported twice. Going from marks on 0, 1, 2 to 0, 3 clears 1 and 2, writes 3,
        // and writes 0 only if its bits differ.
        for (uint32_t i : m_stateList) {
            if (m_next[i] == 0) {
                write(i);
                m_changed.push_back(m_nodes[i]);
            }
        }
        for (uint32_t i : m_nextList) {
            if (m_next[i] != m_state[i]) {
                write(i);
                m_changed.push_back(m_nodes[i]);
            }
        }
    }
    // The old state is zeroed before the new one is copied, since an entry can be in both lists.
    // Going through the lists leaves m_next all zero for the next search without a pass over the
    // whole tree.
    for (uint32_t i : m_stateList)
        m_state[i] = 0;
    for (uint32_t i : m_nextList) {
        m_state[i] = m_next[i];
        m_next[i] = 0;
    }
    std::swap(m_stateList, m_nextList);
    m_nextList.clear();
}

void vqPickerSearchIndex::Build(vqPickerNode* root) {
    m_pRoot = root;
    m_nodes.clear();
    m_parents.clear();
    m_names.clear();
    m_nameStarts.clear();
    m_initials.clear();
    m_initialStarts.clear();
    m_byCharacter.clear();
    for (std::vector<uint32_t>& entries : m_byInitial)
        entries.clear();
    // The root itself gets no entry; its children have parent -1, which ends the walk in Mark.
    for (unsigned i = 0; i < root->ChildCount(); ++i)
        Add(root->ChildAt(i), -1);
    // One extra start closes the last entry: "AB" and "C" give starts 0, 3, 5, so the lengths are
    // 3-0-1 = 2 and 5-3-1 = 1.
    m_nameStarts.push_back(static_cast<uint32_t>(m_names.size()));
    m_initialStarts.push_back(static_cast<uint32_t>(m_initials.size()));
    m_state.assign(m_nodes.size(), 0);
    m_next.assign(m_nodes.size(), 0);
    m_stateList.clear();
    m_nextList.clear();
    m_structure = vqPickerNode::StructureChanges();
}

void vqPickerSearchIndex::Add(vqPickerNode* node, int32_t parent) {
    const auto self = static_cast<int32_t>(m_nodes.size());
    m_nodes.push_back(node);
    m_parents.push_back(parent);
    m_nameStarts.push_back(static_cast<uint32_t>(m_names.size()));
    m_names += node->name;
    m_names += '\0';
    m_initialStarts.push_back(static_cast<uint32_t>(m_initials.size()));
    const std::string& initials = vqPickerTree::EnsureInitials(node);
    m_initials += initials;
    m_initials += '\0';
    const auto entry = static_cast<uint32_t>(self);
    auto list = [entry](std::vector<uint32_t>& entries) {
        // Entry numbers only grow, so comparing with the last one drops repeats within a name and
        // keeps each list ascending, as Mark needs.
        if (entries.empty() || entries.back() != entry)
            entries.push_back(entry);
    };
    for (std::string_view c : vqPickerTree::SplitQuery(node->name))
        list(m_byCharacter[KeyOf(c)]);
    for (char initial : initials) {
        if (initial >= 'A' && initial <= 'Z')
            list(m_byInitial[static_cast<size_t>(initial - 'A')]);
    }
    for (unsigned i = 0; i < node->ChildCount(); ++i)
        Add(node->ChildAt(i), self);
}

std::string_view vqPickerSearchIndex::NameOf(size_t entry) const {
    return std::string_view(m_names.data() + m_nameStarts[entry], m_nameStarts[entry + 1] - m_nameStarts[entry] - 1);
}

std::string_view vqPickerSearchIndex::InitialsOf(size_t entry) const {
    return std::string_view(m_initials.data() + m_initialStarts[entry],
                            m_initialStarts[entry + 1] - m_initialStarts[entry] - 1);
}
