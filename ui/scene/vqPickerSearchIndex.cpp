#include "ui/scene/vqPickerSearchIndex.h"

#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerTree.h"

#include <cctype>

void vqPickerSearchIndex::Search(vqPickerNode* root, std::string_view query) {
    if (!root)
        return;
    if (root != m_pRoot || m_structure != vqPickerNode::StructureChanges())
        Build(root);
    const std::vector<std::string_view> chars = vqPickerTree::SplitQuery(query);
    // A query of ASCII letters only needs them, upper case, in a row of the initials; one where no byte can
    // stand for an initial needs its bytes in a row of the name. Either is looked for first, in one scan.
    std::string upperLetters;
    bool lettersOnly = !query.empty();
    bool anyInitial = false;
    for (char c : query) {
        const auto byte = static_cast<unsigned char>(c);
        lettersOnly = lettersOnly && ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'));
        anyInitial = anyInitial || std::isalpha(byte) != 0;
        upperLetters += static_cast<char>(std::toupper(byte));
    }
    if (!lettersOnly)
        upperLetters.clear();
    const std::string_view bytes = anyInitial ? std::string_view() : query;
    std::vector<uint8_t> state(m_entries.size(), 0);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!chars.empty() && Matches(m_entries[i], bytes, chars, upperLetters))
            state[i] = kMatched | kInBranch;
    }
    // Children come after their parents: one backward pass carries every match up its branch.
    for (size_t i = m_entries.size(); i-- > 0;) {
        if ((state[i] & kInBranch) && m_entries[i].parent >= 0)
            state[static_cast<size_t>(m_entries[i].parent)] |= kInBranch;
    }
    const bool written = m_written.size() == state.size();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (written && m_written[i] == state[i])
            continue;
        m_entries[i].node->matched = (state[i] & kMatched) != 0;
        m_entries[i].node->branchMatched = (state[i] & kInBranch) != 0;
    }
    m_written = std::move(state);
}

void vqPickerSearchIndex::Build(vqPickerNode* root) {
    m_pRoot = root;
    m_entries.clear();
    m_text.clear();
    m_written.clear();
    for (unsigned i = 0; i < root->ChildCount(); ++i)
        Add(root->ChildAt(i), -1);
    m_structure = vqPickerNode::StructureChanges();
}

void vqPickerSearchIndex::Add(vqPickerNode* node, int32_t parent) {
    const std::string& initials = vqPickerTree::EnsureInitials(node);
    Entry entry{};
    entry.node = node;
    entry.name = static_cast<uint32_t>(m_text.size());
    entry.nameLength = static_cast<uint32_t>(node->name.size());
    entry.initialsLength = static_cast<uint32_t>(initials.size());
    entry.parent = parent;
    m_text += node->name;
    entry.initials = static_cast<uint32_t>(m_text.size());
    m_text += initials;
    const auto self = static_cast<int32_t>(m_entries.size());
    m_entries.push_back(entry);
    for (unsigned i = 0; i < node->ChildCount(); ++i)
        Add(node->ChildAt(i), self);
}

bool vqPickerSearchIndex::Matches(const Entry& entry, std::string_view bytes,
                                  const std::vector<std::string_view>& chars,
                                  std::string_view upperLetters) const {
    const std::string_view name(m_text.data() + entry.name, entry.nameLength);
    const std::string_view initials(m_text.data() + entry.initials, entry.initialsLength);
    if (name.empty() || initials.empty())
        return false;
    if (!bytes.empty() && name.find(bytes) == std::string_view::npos)
        return false;
    if (!upperLetters.empty() && initials.find(upperLetters) == std::string_view::npos)
        return false;
    return vqPickerTree::MatchesChars(name, initials, chars);
}
