#pragma once

#include <string>
#include <vector>

// The order the user gave a channel's column tabs, kept as "news_column_sort_<channel id>" in the user's
// settings document: column ids each followed by a comma ("15,12,"); text after the last comma is ignored.
struct vqNewsColumnOrder {
    // One tab in the tab list's current order: its column and its order index. A tab not placed yet has
    // the index (column count + its column's position + 1), after every saved place.
    struct Tab {
        int columnId = -1;
        int order = 0;
    };

    static std::string SettingKey(int channelId);
    // The stored text of the channel; empty without a signed-in user's document.
    static std::string Stored(int channelId);
    // Keeps the column ids from the first tab on; false when the user's document cannot be written.
    static bool Store(int channelId, const std::vector<int>& columnIds);
    // Gives the tabs their order indexes from the stored text (tabs it does not name follow in their
    // former order) and answers the index in tabs to select: with select, the preset column's tab or else
    // the first saved one; without a selection yet, the preset's tab or the first tab. -1 selects nothing.
    static int Apply(const std::string& stored, std::vector<Tab>* tabs, int columnCount, int presetColumn,
                     bool select, bool hasSelection);
};

// Whether the signed-in user may read a column of that receiver range: 7 and above let everyone in,
// otherwise weight 4 lets in users of types other than 1 and 2, weight 2 users with children, weight 1
// users of type 1; 0 or less lets nobody in.
bool NewsColumnInRange(int range, int userType, bool hasChildren);
