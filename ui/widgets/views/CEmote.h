#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

// One built-in emote: the text it stands for (an emoji or a code), the picture sent and the one shown in
// the picker.
struct CEmoteItem {
    std::string text;
    std::string source;
    std::string preview;
};

// The built-in emote table "emote/normal.json" ({"Type", "EmoteList": [{"Text", "Source", "Preview"}]}),
// pictures under "emote/normal/".
class CEmote : public cocos2d::CCObject {
public:
    static constexpr const char* kFolder = "emote/normal/";

    // Reads the table for emote cells of the given size; entries with the wrong types are skipped.
    // False when the file is missing, empty or keeps no item.
    bool Load(int cellWidth, int cellHeight);
    // Null outside the items.
    const CEmoteItem* GetItem(int index) const;
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    int GetCellWidth() const { return m_nCellWidth; }
    int GetCellHeight() const { return m_nCellHeight; }
    const std::string& GetFolder() const { return m_strFolder; }

    // The process-wide table (loaded for 60 x 60 by the rich-text editor); not retained.
    static void SetShared(CEmote* table);
    static CEmote* Shared();
    // The first item of the shared table whose text is exactly this emoji (a text whose first byte is F0,
    // E2 or E3); null for any other text.
    static const CEmoteItem* FindByText(const std::string& text);

private:
    int m_nType = 0;
    std::string m_strFolder;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    std::vector<CEmoteItem> m_items;
};
