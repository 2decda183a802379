/*
 * Keeps the list of searched keywords between the settings document and a vector held by the
 * caller. Read fills the vector, Add changes it in memory only, and nothing lasts until Save
 * writes it back.
 */
#include "features/mall/goods/vqMallSearchHistory.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>

namespace vqMallSearchHistory {

std::vector<std::string> Read(vqJson* settings) {
    std::vector<std::string> history;
    const std::vector<vqJsonNode*>* list = settings ? settings->getArray(kMember) : nullptr;
    for (size_t i = 0; list && i < list->size(); ++i) {
        const vqJsonNode* node = (*list)[i];
        // One entry that is no string discards the whole list, including the entries already read.
        if (!node || node->kind != vqJsonNode::kString)
            return {};
        history.emplace_back(vqJson::StringOf(node, ""));
    }
    // Twelve stored entries lose the first two, the oldest.
    if (history.size() > kMaxEntries)
        history.erase(history.begin(), history.end() - kMaxEntries);
    return history;
}

bool Add(std::vector<std::string>* history, const std::string& keyword) {
    if (keyword.empty() || std::find(history->begin(), history->end(), keyword) != history->end())
        return false;
    // Makes room for one more: ten entries lose one and twelve lose three, so nine remain before
    // the push.
    if (history->size() >= kMaxEntries)
        history->erase(history->begin(), history->end() - (kMaxEntries - 1));
    history->push_back(keyword);
    return true;
}

bool Save(const std::vector<std::string>& history) {
    vqJson* settings = vqApp::GetUserSettings();
    if (!settings)
        return false;
    // The new list replaces the old one in the same document, which is saved whole and atomically: no
    // temporary member ever reaches the file.
    settings->remove(kMember, true);
    if (!history.empty()) {
        // These pointers lead into the strings of history, which must stay unchanged until the
        // call below has returned.
        std::vector<const char*> texts;
        for (const std::string& keyword : history)
            texts.push_back(keyword.c_str());
        settings->addStringVector(kMember, &texts);
    }
    return vqApp::SaveUserSettings();
}

}  // namespace vqMallSearchHistory
