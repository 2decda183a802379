/*
 * Reads one user's JSON cache when constructed, trims it and writes it back on Save. Load checks
 * size and nesting before parsing, so the parser meets text within both limits. The attachment
 * creates the cache on the first Get and saves it in its destructor. A screen that still shares
 * the cache after that has to call Save itself to keep later changes.
 */
#include "features/scores/vqScoreCache.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFileSystem.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using cocos2d::CCLog;

namespace {

// How deeply arrays and objects nest in a JSON text, strings skipped; stops counting past the limit.
int NestingOf(const char* text, int64_t size, int limit) {
    // For {"a":[1]} the result is 2. A text nested too deeply returns limit + 1, because the loop
    // ends as soon as the limit is passed.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (int64_t i = 0; i < size && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

vqScoreCache::vqScoreCache(std::string path) : m_path(std::move(path)) {
    CCLog("%s", m_path.c_str());
    Load();
}

void vqScoreCache::Load() {
    if (m_path.empty() || !vq_file_exists(m_path.c_str()))
        return;
    if (vq_file_size(m_path.c_str()) > kMaxFileBytes) {
        CCLog("score cache: %s is too large, starting empty", m_path.c_str());
        return;
    }
    int64_t size = 0;
    char* text = vq_read_file(m_path.c_str(), &size, 0, 1, 0, kMaxFileBytes + 1);
    if (!text)
        return;
    // The size is tested again because the file may have grown since the first check. The order
    // matters: parse runs last, on text that passed the other two tests.
    const bool good =
        size <= kMaxFileBytes && NestingOf(text, size, kMaxDepth) <= kMaxDepth && m_document.parse(text);
    std::free(text);
    if (!good || m_document.findNode(nullptr, false)) {
        m_document.clear(true);
        CCLog("score cache: %s is broken, starting empty", m_path.c_str());
        return;
    }
    ClearPieChart();
    DropOldestPages();
}

void vqScoreCache::DropOldestPages() {
    std::vector<vqJsonNode*>* pages = m_document.getArray("pages");
    if (!pages)
        return;
    // A "pages" member of another kind is removed whole, because the loops below treat it as a
    // list.
    if (m_document.findNode("pages", false)->kind != vqJsonNode::kArray) {
        m_document.remove("pages", true);
        return;
    }
    // Entries without a target key belong to no page.
    for (int i = static_cast<int>(pages->size()) - 1; i >= 0; --i) {
        // Running from the last index down, a removal shifts only entries already visited. The
        // kind is tested before the object is read.
        vqJsonNode* entry = (*pages)[i];
        if (entry->kind != vqJsonNode::kObject || !*entry->value.object->getString("pid", ""))
            m_document.removeArrayItem("pages", i);
    }
    // Entries leave from the front: a list of 503 loses its first three.
    while (static_cast<int>(pages->size()) > kMaxPages)
        m_document.removeArrayItem("pages", 0);
}

void vqScoreCache::ClearPieChart() {
    m_document.remove("piechart", true);
}

bool vqScoreCache::Save() {
    // This changes the document in memory too, and it happens even when there is no path to write
    // to.
    ClearPieChart();
    if (m_path.empty())
        return false;
    std::string text;
    if (!m_document.toString(&text))
        text = "{}";
    return vq_write_private_file(m_path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

vqScoreCacheAttachment::~vqScoreCacheAttachment() {
    // If Get was never called there is no cache, and the file stays untouched.
    if (m_cache)
        m_cache->Save();
}

std::shared_ptr<vqScoreCache> vqScoreCacheAttachment::Get() {
    if (!m_cache) {
        std::string folder = vqApp::GetUserShareDir();
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        // An empty folder passes on an empty path, not a bare file name, so that the cache stays
        // in memory.
        m_cache = std::make_shared<vqScoreCache>(folder.empty() ? folder : folder + vqScoreCache::kFileName);
    }
    return m_cache;
}
