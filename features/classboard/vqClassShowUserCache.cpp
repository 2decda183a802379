#include "features/classboard/vqClassShowUserCache.h"

#include "features/classboard/vqClassShowCards.h"
#include "features/classboard/vqClassShowObject.h"
#include "features/classboard/vqSyncFaceUserCache.h"
#include "base/vqArray.h"
#include "base/vqClock.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "runtime/vqReplyChecks.h"

#include <cstdlib>
#include <string>
#include <vector>

using cocos2d::CCLog;

namespace {

constexpr vqClassShowUserItem::Text kCardTexts[] = {vqClassShowUserItem::kCard, vqClassShowUserItem::kCard2,
                                                     vqClassShowUserItem::kCard3};

std::pair<int, std::string> cardKey(const std::string& card) {
    return {vqClassShowCards::KeyOf(card), card};
}

vqJson* objectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
}

}  // namespace

vqClassShowUserCache::vqClassShowUserCache(vqClassShowObject* board) : m_pBoard(board) {}

vqClassShowUserCache::~vqClassShowUserCache() {
    if (m_pBoard)
        m_pBoard->CancelRequestsOf(this);
    if (m_pFaceSync) {
        if (m_pBoard)
            m_pBoard->CancelRequestsOf(m_pFaceSync);
        m_pFaceSync->Detach();
        m_pFaceSync->release();
    }
}

bool vqClassShowUserCache::AddItem(const vqClassShowUserItem& item) {
    const int signId = item.ints[vqClassShowUserItem::kSignId];
    const int userId = item.ints[vqClassShowUserItem::kUserId];
    if (m_bySign.count(signId))
        return true;
    bool added = true;
    auto replaced = m_byUser.find(userId);
    if (replaced != m_byUser.end()) {
        Item old = replaced->second;
        m_bySign.erase(old->ints[vqClassShowUserItem::kSignId]);
        Forget(old);
        added = false;
    }
    auto held = std::make_shared<vqClassShowUserItem>(item);
    for (vqClassShowUserItem::Text card : kCardTexts)
        m_byCard.erase(cardKey(item.texts[card]));
    m_bySign[signId] = held;
    if (item.ints[vqClassShowUserItem::kDeleted] > 0)
        return added;
    m_byUser[userId] = held;
    for (vqClassShowUserItem::Text card : kCardTexts) {
        if (!item.texts[card].empty())
            m_byCard[cardKey(item.texts[card])] = held;
    }
    return added;
}

void vqClassShowUserCache::Forget(const Item& item) {
    auto user = m_byUser.find(item->ints[vqClassShowUserItem::kUserId]);
    if (user != m_byUser.end() && user->second == item)
        m_byUser.erase(user);
    for (vqClassShowUserItem::Text card : kCardTexts) {
        auto entry = m_byCard.find(cardKey(item->texts[card]));
        if (entry != m_byCard.end() && entry->second == item)
            m_byCard.erase(entry);
    }
}

const vqClassShowUserItem* vqClassShowUserCache::FindByUserId(int userId) const {
    auto at = m_byUser.find(userId);
    return at == m_byUser.end() ? nullptr : at->second.get();
}

const vqClassShowUserItem* vqClassShowUserCache::FindByCard(const std::string& card) const {
    auto at = m_byCard.find(cardKey(card));
    return at == m_byCard.end() ? nullptr : at->second.get();
}

void vqClassShowUserCache::Clear() {
    m_bySign.clear();
    m_byUser.clear();
    m_byCard.clear();
    m_nFaceMark = m_nStoredMark = m_nKnownMark = m_nNamedMark = 0;
}

bool vqClassShowUserCache::Load(const std::string& path) {
    // A reply still on its way belongs to the users held before, maybe another school's.
    if (m_pBoard && m_bRequestInFlight)
        m_pBoard->CancelRequestsOf(this);
    if (m_pFaceSync) {
        if (m_pBoard)
            m_pBoard->CancelRequestsOf(m_pFaceSync);
        m_pFaceSync->Forget();
    }
    m_bRequestInFlight = false;
    m_tLastRequest = 0;
    int64_t size = 0;
    char* data = vq_read_file(path.c_str(), &size, 0, 1, 0, 0);
    vqClassShowUserFile file;
    const bool usable = data && file.Parse(std::string(data, static_cast<size_t>(size)));
    std::free(data);
    bool rewrite = !usable;
    Clear();
    if (usable && m_nSchoolId > 0 && file.schoolId != m_nSchoolId) {
        rewrite = true;
    } else if (usable) {
        m_nSchoolId = file.schoolId;
        m_nFaceMark = file.faceMark;
        for (const vqClassShowUserItem& user : file.users)
            rewrite = !AddItem(user) || rewrite;
        rewrite = rewrite || !file.complete;
    }
    if (!m_bySign.empty())
        m_nStoredMark = m_nKnownMark = m_nNamedMark = m_bySign.rbegin()->first;
    return !rewrite || Save(path);
}

bool vqClassShowUserCache::Save(const std::string& path) const {
    vqClassShowUserFile file;
    file.schoolId = m_nSchoolId;
    file.faceMark = m_nFaceMark;
    for (const auto& [signId, user] : m_bySign) {
        if (user->ints[vqClassShowUserItem::kDeleted] <= 0)
            file.users.push_back(*user);
    }
    vq_make_parent_dirs(path.c_str());
    const std::string bytes = file.Serialize();
    return vq_write_private_file(path.c_str(), bytes.data(), static_cast<int64_t>(bytes.size()));
}

bool vqClassShowUserCache::AppendNew(const std::string& path) {
    if (m_nStoredMark >= m_nKnownMark)
        return true;
    if (m_nNamedMark < m_nKnownMark)
        return false;
    std::string records;
    for (auto at = m_bySign.upper_bound(m_nStoredMark); at != m_bySign.end(); ++at) {
        // A user too large for a record is held, but only until the next start.
        if (!vqClassShowUserFile::AppendRecord(*at->second, &records))
            CCLog("board: user %d does not fit a record of the user cache", at->second->ints[vqClassShowUserItem::kUserId]);
    }
    m_nStoredMark = m_nKnownMark;
    // A file that is gone is written whole, with its header and private from the start.
    if (path.empty() || !vq_file_exists(path.c_str()))
        return Save(path);
    VQFILE* file = vq_fopen(path.c_str(), "ab");
    const bool written = file && vq_fwrite(records.data(), 1, static_cast<int64_t>(records.size()), file) ==
                                     static_cast<int64_t>(records.size());
    return vq_fclose(file) && written;
}

void vqClassShowUserCache::Tick() {
    if (m_nSchoolId <= 0 || m_bRequestInFlight || !m_pBoard)
        return;
    const int64_t now = vq_now();
    if (m_tLastRequest && now - m_tLastRequest <= kSyncSeconds) {
        if (m_pFaceSync && m_pFaceSync->IsReady())
            m_pFaceSync->Step();
        if (m_tFaceMarkChanged && now - m_tFaceMarkChanged > kFaceMarkSeconds) {
            m_tFaceMarkChanged = 0;
            WriteFaceMark();
        }
        return;
    }
    m_tLastRequest = now;
    if (m_nNamedMark < m_nKnownMark)
        FetchNames();
    else
        FetchBindList();
}

void vqClassShowUserCache::Post(const char* path, SEL_HttpResponse callback, vqJson* body, void* userData) {
    m_bRequestInFlight = m_pBoard->PostBoardRequest(path, this, callback, body, userData,
                                                    vqClassShowObject::Trace::Hidden);
    if (!m_bRequestInFlight)
        RetrySoon();
}

void vqClassShowUserCache::RetrySoon() {
    m_tLastRequest = vq_now() - (kSyncSeconds - kRetrySeconds + 1);
}

void vqClassShowUserCache::FetchBindList() {
    vqJson body;
    body.setInt("schoolid", m_nSchoolId);
    body.setInt("classid", 0);
    body.setInt("signid", m_nKnownMark);
    body.setInt("pagenum", 1);
    body.setInt("pagesize", kPageSize);
    Post("/classshow/api/userbindlist", httpresponse_selector(vqClassShowUserCache::OnBindListReply), &body, nullptr);
}

void vqClassShowUserCache::OnBindListReply(int status, vqHttpResponse* response, void*) {
    m_bRequestInFlight = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    std::vector<vqJsonNode*>* page = reply ? reply->getArray("data") : nullptr;
    if (!page || page->empty()) {
        RetrySoon();
        return;
    }
    const int knownBefore = m_nKnownMark;
    size_t taken = 0;
    for (vqJsonNode* node : *page) {
        vqJson* user = objectOf(node);
        if (!user)
            continue;
        if (++taken > kMaxPageUsers)
            break;
        const vqClassShowUserItem item = vqClassShowUserItem::FromJson(user);
        if (item.ints[vqClassShowUserItem::kSignId] > m_nKnownMark)
            m_nKnownMark = item.ints[vqClassShowUserItem::kSignId];
        AddItem(item);
    }
    // A full page asks for the next one at once, unless it brought nobody new: a server that ignores
    // the sign id would otherwise be asked every frame.
    if (page->size() >= static_cast<size_t>(kPageSize) && m_nKnownMark > knownBefore)
        m_tLastRequest = 0;
    else if (page->size() >= static_cast<size_t>(kPageSize))
        CCLog("board: the class-board API sent a page of users already known");
}

void vqClassShowUserCache::FetchNames() {
    vqArray ids = {kPageSize, sizeof(int), 0, 0, nullptr};
    for (auto at = m_bySign.rbegin(); at != m_bySign.rend() && at->first > m_nNamedMark; ++at)
        vq_array_append(&ids, &at->second->ints[vqClassShowUserItem::kUserId]);
    vqJson body;
    body.addIntArray("userids", &ids);
    std::free(ids.data);
    // The known mark, not the last user's sign id: a user sent again with a lower sign id leaves the
    // last one below it, and names would be asked for again and again.
    const intptr_t lastSign = m_nKnownMark;
    Post("/classshow/api/usernameList", httpresponse_selector(vqClassShowUserCache::OnNamesReply), &body,
         reinterpret_cast<void*>(lastSign));
}

void vqClassShowUserCache::OnNamesReply(int status, vqHttpResponse* response, void* userData) {
    m_bRequestInFlight = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    if (!reply) {
        RetrySoon();
        return;
    }
    m_nNamedMark = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    std::vector<vqJsonNode*>* names = reply->getArray("namelist");
    for (size_t i = 0; names && i < names->size(); ++i) {
        vqJson* entry = objectOf((*names)[i]);
        auto user = entry ? m_byUser.find(entry->getInt("userid", 0)) : m_byUser.end();
        const char* name = entry ? entry->getString("name", "") : nullptr;
        if (user != m_byUser.end() && name)
            user->second->texts[vqClassShowUserItem::kName] = name;
    }
    m_tLastRequest = 0;
    // Without a folder the users are kept in memory only.
    if (!GetPath().empty() && !AppendNew(GetPath()))
        CCLog("board: the user cache file could not be extended");
}

vqClassShowUserCache::Item vqClassShowUserCache::NextFaceUser(int signId) {
    for (auto at = m_bySign.upper_bound(signId); at != m_bySign.end(); ++at) {
        if (!at->second->texts[vqClassShowUserItem::kFace].empty())
            return at->second;
        SetFaceMark(at->first);
    }
    return nullptr;
}

void vqClassShowUserCache::SetFaceMark(int signId) {
    m_nFaceMark = signId;
    m_tFaceMarkChanged = vq_now();
}

void vqClassShowUserCache::WriteFaceMark() {
    const std::string path = GetPath();
    if (path.empty())
        return;
    VQFILE* file = vq_file_exists(path.c_str()) ? vq_fopen(path.c_str(), "r+b") : nullptr;
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>((static_cast<uint32_t>(m_nFaceMark) >> (8 * i)) & 0xFF);
    const bool written = file && vq_fseek(file, 32, SEEK_SET) == 0 && vq_fwrite(bytes, 1, 4, file) == 4;
    if (!vq_fclose(file) || !written)
        CCLog("board: the face mark of the user cache could not be written");
}

void vqClassShowUserCache::OnFaceResult(int userId, const std::string& picturePath) {
    auto user = m_byUser.find(userId);
    if (user == m_byUser.end() || !m_pBoard) {
        CCLog("board: the face engine named user %d, who is not in the cache", userId);
        return;
    }
    m_pBoard->OnFaceRecognised(*user->second, picturePath);
}

void vqClassShowUserCache::StartFaceSync() {
    if (m_pFaceSync || !m_pBoard || !m_pBoard->IsFaceGranted())
        return;
    m_pFaceSync = vqSyncFaceUserCache::create(this);
    m_pFaceSync->retain();
}
