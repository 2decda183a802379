/*
 * Keeps the recent search words in one JSON document that is loaded at construction and saved
 * after each change. Reading skips entries without a usable keyword, so a damaged entry neither
 * shows up nor blocks a word from being added.
 */
#include "features/search/vqSearchHistory.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"

namespace {

constexpr const char* kList = "list";
constexpr const char* kKeyword = "keyword";

const char* KeywordOf(const vqJsonNode* entry) {
    if (entry->kind != vqJsonNode::kObject)
        return nullptr;
    const char* keyword = entry->value.object->getString(kKeyword, nullptr);
    return keyword && *keyword ? keyword : nullptr;
}

}  // namespace

vqSearchHistory::vqSearchHistory(std::string path) : m_path(std::move(path)), m_document(new vqJson()) {
    // A failed load gets a fresh document, so nothing it may have left behind is used.
    if (m_path.empty() || !m_document->loadFromFile(m_path.c_str()))
        m_document = std::unique_ptr<vqJson>(new vqJson());
}

vqSearchHistory::~vqSearchHistory() = default;

bool vqSearchHistory::Add(const std::string& keyword) {
    if (keyword.empty())
        return false;
    std::vector<vqJsonNode*>* entries = m_document->getArray(kList);
    if (entries) {
        for (const vqJsonNode* entry : *entries) {
            // The comparison is exact, so "Cat" and "cat" are two words.
            const char* listed = KeywordOf(entry);
            if (listed && keyword == listed)
                return false;
        }
        // Trims to one below the limit before inserting: with 20 entries, index 19 goes, 19 remain
        // and the new word makes 20 again.
        while (entries->size() >= kMaxEntries)
            m_document->removeArrayItem(kList, static_cast<int>(entries->size()) - 1);
    }
    auto* entry = new vqJson();
    entry->setStdString(kKeyword, keyword);
    m_document->insertObjectToArray(0, kList, entry, true);
    Save();
    return true;
}

void vqSearchHistory::Clear() {
    m_document = std::unique_ptr<vqJson>(new vqJson());
    m_document->parse(R"({"list":[]})");
    Save();
}

std::vector<std::string> vqSearchHistory::Keywords() const {
    std::vector<std::string> keywords;
    if (std::vector<vqJsonNode*>* entries = m_document->getArray(kList)) {
        for (const vqJsonNode* entry : *entries) {
            if (const char* keyword = KeywordOf(entry))
                keywords.emplace_back(keyword);
        }
    }
    return keywords;
}

void vqSearchHistory::Save() {
    // A failed write is just logged; the words stay in memory.
    if (!m_path.empty() && !m_document->saveToFile(m_path.c_str()))
        cocos2d::CCLog("search history: %s cannot be written", m_path.c_str());
}
