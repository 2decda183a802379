/*
 * Keeps the list of recent search words in memory and mirrors it to one member of the settings
 * document. load must run before add, because add writes the whole list from memory and would
 * otherwise replace what the document held.
 */
#include "features/bookmall/search/vqBookMallSearchHistory.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>

std::string vqBookMallSearchHistory::Cleaned(const std::string& typed) {
    std::string cleaned = typed;
    cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), ' '), cleaned.end());
    return cleaned;
}

void vqBookMallSearchHistory::load(vqJson* settings) {
    // Emptied first, so each early return below leaves an empty history: one bad element discards
    // the whole stored list.
    m_entries.clear();
    std::vector<vqJsonNode*>* array = settings ? settings->getArray(kMember) : nullptr;
    if (array == nullptr)
        return;
    std::vector<std::string> read;
    for (vqJsonNode* node : *array) {
        if (node == nullptr || node->kind != vqJsonNode::kString)
            return;
        const char* text = vqJson::StringOf(node, "");
        const std::string keyword = text ? text : "";
        if (keyword.empty() || keyword.size() > kMaxKeywordBytes)
            return;
        if (std::find(read.begin(), read.end(), keyword) == read.end())
            read.push_back(keyword);
    }
    // The end of the array is the newest part: of 13 keywords the first 3 are dropped.
    if (read.size() > kMaxEntries)
        read.erase(read.begin(), read.end() - static_cast<std::ptrdiff_t>(kMaxEntries));
    m_entries = std::move(read);
}

bool vqBookMallSearchHistory::add(vqJson* settings, const std::string& keyword) {
    if (keyword.empty() || std::find(m_entries.begin(), m_entries.end(), keyword) != m_entries.end())
        return false;
    // A full list of 10 is cut to its last 9, so the new keyword makes 10 again. The length of the
    // keyword is not checked here, and the caller has to keep it within kMaxKeywordBytes for load
    // to accept the list.
    if (m_entries.size() >= kMaxEntries)
        m_entries.erase(m_entries.begin(), m_entries.end() - static_cast<std::ptrdiff_t>(kMaxEntries - 1));
    m_entries.push_back(keyword);
    // Without a document the keyword is still kept in memory, which counts as a change.
    if (settings == nullptr)
        return true;
    // These pointers lead into the strings of m_entries, so the list must not change until
    // addStringVector has run.
    std::vector<const char*> texts;
    for (const std::string& entry : m_entries)
        texts.push_back(entry.c_str());
    settings->remove(kMember, true);
    settings->addStringVector(kMember, &texts);
    vqApp::SaveUserSettings();
    return true;
}

void vqBookMallSearchHistory::clear(vqJson* settings) {
    m_entries.clear();
    if (settings == nullptr)
        return;
    settings->remove(kMember, true);
    vqApp::SaveUserSettings();
}
