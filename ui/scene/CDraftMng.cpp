/*
 * Keeps one editor's drafts in a JSON file and opens that editor on one of them. Reading, saving
 * and deleting each begin by parsing the file afresh into m_pDocument; changes are made on that
 * copy and handed whole to Write, so the file and not the memory is the master. m_nCurrent ties
 * the calls together: OpenDraft sets it, SaveDraft and RemoveCurrentDraft act on it, and
 * DeleteDraft corrects it when positions shift.
 */
#include "ui/scene/CDraftMng.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqGlobalParams.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr const char* kDraftArray = "draft";

}  // namespace

CDraftMng::CDraftMng() = default;
CDraftMng::~CDraftMng() {
    ClosePopup();
}

std::string CDraftMng::GetDraftPath() const {
    std::string folder = GetAppFolderServices().GetUserShareDir();
    if (folder.empty())
        return std::string();
    if (folder.back() != '/')
        folder += '/';
    return folder + GetDraftFileName();
}

// The returned document belongs to the manager and dies at the next LoadDrafts, which the count,
// save and delete calls also run, so nodes and strings taken from it must not be kept across them.
vqJson* CDraftMng::LoadDrafts() {
    m_pDocument = std::make_unique<vqJson>();
    const std::string path = GetDraftPath();
    m_bUnreadable = false;
    if (path.empty() || !vq_file_exists(path.c_str()))
        return m_pDocument.get();
    if (!m_pDocument->loadFromFile(path.c_str())) {
        m_bUnreadable = true;
        m_pDocument = std::make_unique<vqJson>();
    }
    return m_pDocument.get();
}

int CDraftMng::GetDraftCount() {
    LoadDrafts();
    return LoadedCount();
}

int CDraftMng::LoadedCount() const {
    const std::vector<vqJsonNode*>* drafts = m_pDocument ? m_pDocument->getArray(kDraftArray) : nullptr;
    return drafts ? static_cast<int>(drafts->size()) : 0;
}

bool CDraftMng::Write() {
    const std::string path = GetDraftPath();
    if (path.empty())
        return false;
    // What could not be read may still be mended by hand: it is kept beside the new file.
    if (m_bUnreadable && !vq_rename(path.c_str(), (path + ".bad").c_str())) {
        cocos2d::CCLog("drafts: %s could not be set aside", path.c_str());
        return false;
    }
    m_bUnreadable = false;
    // What a user wrote and did not publish is theirs alone: the file is readable by its user only.
    std::string text;
    m_pDocument->toString(&text);
    return vq_write_private_file(path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

bool CDraftMng::SaveDraft(const vqJson& content) {
    vqJson* document = LoadDrafts();
    const int count = LoadedCount();
    // An index outside the array means a new draft. With ten stored, index 4 can still be saved
    // because it replaces, while index -1 is refused.
    const bool replacing = m_nCurrent >= 0 && m_nCurrent < count;
    if (!replacing && count >= kMaxDrafts)
        return false;
    if (replacing)
        document->removeArrayItem(kDraftArray, m_nCurrent);
    // Removing first and appending here makes the saved draft the newest: with 4 drafts and index
    // 1 the array goes to 3, back to 4, and the index becomes 3, so the next save replaces the
    // same draft.
    document->appendObjectToArray(kDraftArray, content.clone(), true);
    if (!Write())
        return false;
    m_nCurrent = LoadedCount() - 1;
    return true;
}

bool CDraftMng::RemoveCurrentDraft() {
    if (m_nCurrent < 0 || m_nCurrent >= GetDraftCount())
        return false;
    m_pDocument->removeArrayItem(kDraftArray, m_nCurrent);
    m_nCurrent = -1;
    return Write();
}

bool CDraftMng::DeleteDraft(int index) {
    if (index < 0 || index >= GetDraftCount())
        return false;
    m_pDocument->removeArrayItem(kDraftArray, index);
    if (!Write())
        return false;
    // Later drafts moved down one place: editing 3 and deleting 1 leaves 2. Deleting the edited
    // draft gives -1, so its next save adds a new one.
    if (index == m_nCurrent)
        m_nCurrent = -1;
    else if (index < m_nCurrent)
        --m_nCurrent;
    return true;
}

vqJson* CDraftMng::GetCurrentDraft() {
    const std::vector<vqJsonNode*>* drafts = LoadDrafts()->getArray(kDraftArray);
    if (!drafts || m_nCurrent < 0 || m_nCurrent >= static_cast<int>(drafts->size()))
        return nullptr;
    vqJsonNode* node = (*drafts)[static_cast<size_t>(m_nCurrent)];
    return node ? node->getObject() : nullptr;
}

bool CDraftMng::AddSceneParam(const char* name, void* value) {
    if (!name || !*name || !value)
        return false;
    // The name is copied, but the value is a bare pointer that must stay valid until OpenDraft has
    // used it.
    m_sceneParams.emplace_back(name, value);
    return true;
}

void CDraftMng::OpenDraft(int index) {
    ClosePopup();
    m_nCurrent = index;
    if (Fire(kEventOpenDraft, this, reinterpret_cast<void*>(static_cast<intptr_t>(index)))) {
        m_sceneParams.clear();
        return;
    }
    // The parameters exist only while CreateScene runs: an editor has to read them while it is
    // built, since they are gone before pushScene.
    SetGlobalParam(kParamName, this);
    for (const auto& [name, value] : m_sceneParams)
        SetGlobalParam(name.c_str(), value);
    cocos2d::CCScene* scene = CreateScene();
    RemoveGlobalParam(kParamName);
    for (const auto& [name, value] : m_sceneParams)
        RemoveGlobalParam(name.c_str());
    m_sceneParams.clear();
    if (scene)
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
}
