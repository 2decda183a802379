/*
 * Keeps an in-memory list of download records that mirrors a JSON file. The list is loaded on the
 * first lookup or addition, searched by binary search and written back by Save or when the
 * singleton is destroyed. Lookups depend on the list being sorted by reference, so each step that
 * adds or reorders entries sorts it again. The list holds one retain on each entry.
 */
#include "features/ebook/rsc/CRscDownloadHistroyMng.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"

#include <algorithm>
#include <cstring>

namespace {

// Bounds how much of the file's list is read; elements past this index are ignored.
constexpr size_t kMaxEntriesRead = 100000;

// Must order entries the same way as the comparison in Find, or the binary search would miss them.
bool ByPath(const CRscDownloadHistroy* a, const CRscDownloadHistroy* b) {
    return a->rsc < b->rsc;
}

}  // namespace

CRscDownloadHistroy* CRscDownloadHistroy::create(const std::string& rsc, const std::string& pathname,
                                                 int64_t time) {
    auto* entry = new CRscDownloadHistroy();
    entry->autorelease();
    entry->rsc = rsc;
    entry->pathname = pathname;
    entry->time = time;
    return entry;
}

// The fields are overwritten even when the result is false, so a rejected entry should be dropped,
// as Load does.
bool CRscDownloadHistroy::ParseJson(vqJson& json) {
    rsc = json.getString("rsc", "");
    pathname = json.getString("pathname", "");
    time = json.getInt64("time", 0);
    return !rsc.empty() && !pathname.empty();
}

CRscDownloadHistroyMng& CRscDownloadHistroyMng::Get() {
    static CRscDownloadHistroyMng history;
    return history;
}

CRscDownloadHistroyMng::~CRscDownloadHistroyMng() {
    // Saving has to come before Clear, which empties the list that Save writes.
    Save();
    Clear();
}

void CRscDownloadHistroyMng::Clear() {
    for (CRscDownloadHistroy* entry : m_entries)
        entry->release();
    m_entries.clear();
}

// Changes not yet saved are dropped, so call Save first to keep them. Emptying the path makes
// GetPath ask for the shared folder again.
void CRscDownloadHistroyMng::Reset() {
    Clear();
    m_strPath.clear();
    m_bLoaded = false;
    m_bChanged = false;
}

// The path is built once and kept. The returned pointer belongs to m_strPath and is good only
// until Reset.
const char* CRscDownloadHistroyMng::GetPath() {
    if (m_strPath.empty()) {
        m_strPath = vqApp::GetShareDir();
        if (!m_strPath.empty() && m_strPath.back() != '/')
            m_strPath += '/';
        m_strPath += "rschistroy.json";
    }
    return m_strPath.c_str();
}

void CRscDownloadHistroyMng::Sort() {
    std::sort(m_entries.begin(), m_entries.end(), ByPath);
}

// A missing or unreadable file gives an empty history and still counts as loaded, so the result is
// true either way. Elements that are no object or lack a text are skipped.
bool CRscDownloadHistroyMng::Load() {
    if (m_bLoaded)
        return true;
    Clear();
    vqJson file;
    if (vq_file_exists(GetPath()) && file.loadFromFile(GetPath())) {
        if (std::vector<vqJsonNode*>* list = file.getArray("list")) {
            for (size_t i = 0; i < list->size() && i < kMaxEntriesRead; ++i) {
                vqJson* object = (*list)[i]->getObject();
                CRscDownloadHistroy* entry = CRscDownloadHistroy::create("", "", 0);
                if (object && entry->ParseJson(*object)) {
                    entry->retain();
                    m_entries.push_back(entry);
                }
            }
        }
    }
    Sort();
    m_bChanged = false;
    m_bLoaded = true;
    return true;
}

CRscDownloadHistroy* CRscDownloadHistroyMng::Find(const char* path) {
    if (!path || !*path)
        return nullptr;
    Load();
    // The search stops at the first reference not less than the path, so equality is checked
    // afterwards: with "a" and "c" stored, looking for "b" lands on "c" and gives null.
    auto found =
        std::lower_bound(m_entries.begin(), m_entries.end(), path,
                         [](const CRscDownloadHistroy* entry, const char* key) { return entry->rsc < key; });
    return found != m_entries.end() && (*found)->rsc == path ? *found : nullptr;
}

bool CRscDownloadHistroyMng::AddAll(const std::vector<CRscDownloadHistroy*>& entries) {
    if (entries.empty())
        return true;
    // Loading comes first because Load clears both the list and the changed mark.
    Load();
    // New entries wait here instead of going straight into m_entries, which must stay sorted while
    // Find is used in the loop. References repeated within the batch are therefore looked up in
    // this list too, and the last one wins.
    std::vector<CRscDownloadHistroy*> added;
    for (CRscDownloadHistroy* entry : entries) {
        if (!entry || entry->rsc.empty())
            continue;
        if (CRscDownloadHistroy* known = Find(entry->rsc.c_str())) {
            known->pathname = entry->pathname;
            known->time = entry->time;
            continue;
        }
        auto same = std::find_if(added.begin(), added.end(),
                                 [&](const CRscDownloadHistroy* other) { return other->rsc == entry->rsc; });
        if (same != added.end()) {
            (*same)->pathname = entry->pathname;
            (*same)->time = entry->time;
            continue;
        }
        // A copy is stored, so the caller's object stays independent of the history.
        added.push_back(CRscDownloadHistroy::create(entry->rsc, entry->pathname, entry->time));
    }
    for (CRscDownloadHistroy* entry : added) {
        entry->retain();
        m_entries.push_back(entry);
    }
    Sort();
    m_bChanged = true;
    return true;
}

bool CRscDownloadHistroyMng::Save() {
    if (!m_bChanged)
        return true;
    // With 801 entries, the 500 newest stay and 301 are released. Cutting well below the limit
    // means the next few additions do not cause another cut.
    if (m_entries.size() > kCutAbove) {
        // The newest downloads are the ones a list still asks about.
        std::stable_sort(
            m_entries.begin(), m_entries.end(),
            [](const CRscDownloadHistroy* a, const CRscDownloadHistroy* b) { return a->time > b->time; });
        for (size_t i = kKeptAfterCut; i < m_entries.size(); ++i)
            m_entries[i]->release();
        m_entries.resize(kKeptAfterCut);
        // The cut left the list in order of time; Find needs it by reference again.
        Sort();
    }
    vqJson file;
    file.setEmptyArray("list");
    for (const CRscDownloadHistroy* entry : m_entries) {
        auto* element = new vqJson();
        element->setStdString("rsc", entry->rsc);
        element->setStdString("pathname", entry->pathname);
        element->setInt64("time", entry->time);
        file.appendObjectToArray("list", element, true);
    }
    std::string text;
    file.toString(&text);
    // On failure the changed mark stays set, so the next Save tries again.
    if (!vq_write_file(GetPath(), text.data(), static_cast<int64_t>(text.size()))) {
        cocos2d::CCLog("ebook: the download history %s could not be written", GetPath());
        return false;
    }
    m_bChanged = false;
    return true;
}
