/*
 * Reads a table of emotes from JSON and finds them by position or, in one shared instance, by
 * text. SetShared keeps just the pointer, so the instance has to stay alive while it is shared.
 * Item pointers handed out hold until the next Load, which empties the list first.
 */
#include "ui/widgets/views/CEmote.h"

#include "runtime/vqEmoteTable.h"

namespace {

CEmote* g_sharedEmotes = nullptr;

// A missing member and one that is not a string both give an empty string.
std::string StringMember(const rapidjson::Value& entry, const char* name) {
    auto found = entry.FindMember(name);
    return found != entry.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
}

// UTF-8 lead bytes: 0xE2 and 0xE3 start U+2000 to U+3FFF, 0xF0 starts U+10000 to U+3FFFF. Ordinary
// letters such as "A" (0x41) thus skip the search.
bool IsEmojiLead(unsigned char byte) {
    return byte == 0xF0 || byte == 0xE2 || byte == 0xE3;
}

}  // namespace

bool CEmote::Load(int cellWidth, int cellHeight) {
    m_nCellWidth = cellWidth;
    m_nCellHeight = cellHeight;
    m_items.clear();
    std::unique_ptr<rapidjson::Document> table = LoadEmoteTable();
    if (!table || !table->IsObject())
        return false;
    // Read through a const reference: C++20 finds RapidJSON's comparison of mutable iterators ambiguous.
    const rapidjson::Value& root = *table;
    auto type = root.FindMember("Type");
    m_nType = type != root.MemberEnd() && type->value.IsInt() ? type->value.GetInt() : 0;
    m_strFolder = kFolder;
    auto list = root.FindMember("EmoteList");
    if (list == root.MemberEnd() || !list->value.IsArray())
        return false;
    for (const rapidjson::Value& entry : list->value.GetArray()) {
        if (!entry.IsObject())
            continue;
        CEmoteItem item{StringMember(entry, "Text"), StringMember(entry, "Source"), StringMember(entry, "Preview")};
        // A preview is required; a missing text is accepted only when the table's type is not 0.
        if (item.preview.empty() || (item.text.empty() && m_nType == 0))
            continue;
        if (item.source.empty())
            item.source = item.preview;
        m_items.push_back(std::move(item));
    }
    // A list without one usable entry counts as a failed load.
    return !m_items.empty();
}

const CEmoteItem* CEmote::GetItem(int index) const {
    if (index < 0 || index >= ItemCount())
        return nullptr;
    return &m_items[static_cast<size_t>(index)];
}

void CEmote::SetShared(CEmote* table) {
    g_sharedEmotes = table;
}

CEmote* CEmote::Shared() {
    return g_sharedEmotes;
}

const CEmoteItem* CEmote::FindByText(const std::string& text) {
    if (!g_sharedEmotes || text.empty() || !IsEmojiLead(static_cast<unsigned char>(text[0])))
        return nullptr;
    for (const CEmoteItem& item : g_sharedEmotes->m_items) {
        if (item.text == text)
            return &item;
    }
    return nullptr;
}
