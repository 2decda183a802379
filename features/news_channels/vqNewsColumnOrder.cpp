/*
 * Keeps the user's order of a channel's tabs as text in the settings document and turns it back
 * into order indexes. Store writes the text that Stored reads, and Apply takes that text together
 * with the tabs to be numbered. NewsColumnInRange stands apart from this: it decides from a
 * receiver range who may read a column.
 */
#include "features/news_channels/vqNewsColumnOrder.h"

#include "base/vqJson.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <cstdlib>

namespace {

constexpr int kEveryone = 7;
constexpr int kOthersWeight = 4;
constexpr int kParentsWeight = 2;
constexpr int kStudentsWeight = 1;

// The ids of the text, each one closed by its comma.
std::vector<int> savedIds(const std::string& stored) {
    std::vector<int> ids;
    size_t start = 0;
    // "15,12,3" gives 15 and 12 only, so a writer of this text has to close the last id with a
    // comma too.
    for (size_t comma = stored.find(','); comma != std::string::npos; comma = stored.find(',', start)) {
        ids.push_back(std::atoi(stored.substr(start, comma - start).c_str()));
        start = comma + 1;
    }
    return ids;
}

int presetOrFirst(const std::vector<vqNewsColumnOrder::Tab>& tabs, int presetColumn) {
    if (tabs.empty())
        return -1;
    // A preset of -1, or one without a tab, falls through to the first tab.
    for (size_t i = 0; presetColumn != -1 && i < tabs.size(); ++i)
        if (tabs[i].columnId == presetColumn)
            return static_cast<int>(i);
    return 0;
}

}  // namespace

std::string vqNewsColumnOrder::SettingKey(int channelId) {
    return "news_column_sort_" + std::to_string(channelId);
}

std::string vqNewsColumnOrder::Stored(int channelId) {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    // No document reads as an empty text, which Apply takes as no saved order.
    return settings ? settings->getString(SettingKey(channelId).c_str(), "") : std::string();
}

bool vqNewsColumnOrder::Store(int channelId, const std::vector<int>& columnIds) {
    vqSettingsDocumentServices& documents = GetSettingsDocumentServices();
    vqJson* settings = documents.GetUserSettingsDocument();
    if (!settings)
        return false;
    std::string text;
    for (int id : columnIds)
        text += std::to_string(id) + ",";
    settings->setStdString(SettingKey(channelId).c_str(), text);
    return documents.SaveUserSettingsDocument();
}

int vqNewsColumnOrder::Apply(const std::string& stored, std::vector<Tab>* tabs, int columnCount,
                             int presetColumn, bool select, bool hasSelection) {
    int selected = -1;
    if (stored.empty()) {
        if (select)
            selected = presetOrFirst(*tabs, presetColumn);
        // Brings an unplaced tab back to its column's position: with 5 columns, position 2 is held
        // as 8, and 8 - 6 = 2.
        for (Tab& tab : *tabs)
            if (tab.order > columnCount)
                tab.order -= columnCount + 1;
        return selected;
    }
    int counter = 0;
    for (int id : savedIds(stored)) {
        for (size_t i = 0; i < tabs->size(); ++i) {
            if ((*tabs)[i].columnId != id)
                continue;
            (*tabs)[i].order = counter++;
            // The counter is already raised here: 1 means the first saved id that has a tab.
            const bool pick = presetColumn != -1 ? id == presetColumn : counter == 1 && !hasSelection;
            if (select && pick && selected == -1)
                selected = static_cast<int>(i);
            break;
        }
    }
    if (selected == -1 && !hasSelection)
        selected = presetOrFirst(*tabs, presetColumn);
    // Tabs the text does not name continue the count in list order: after "15,12," has placed two
    // tabs, the next one gets 2.
    for (Tab& tab : *tabs)
        if (tab.order > columnCount)
            tab.order = counter++;
    return selected;
}

bool NewsColumnInRange(int range, int userType, bool hasChildren) {
    if (range >= kEveryone)
        return true;
    if (range <= 0)
        return false;
    // Range 5 is 4 + 1: it lets in type 1 and the types other than 1 and 2, but type 2 only with
    // weight 2 and children.
    const int weights = range % kEveryone;
    return ((weights & kOthersWeight) && userType != 1 && userType != 2) ||
           ((weights & kParentsWeight) && hasChildren) || ((weights & kStudentsWeight) && userType == 1);
}
