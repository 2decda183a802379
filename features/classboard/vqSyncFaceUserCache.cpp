#include "features/classboard/vqSyncFaceUserCache.h"

#include "app/public/CReturnBuf.h"
#include "features/classboard/vqClassShowObject.h"
#include "app/public/CResourceRef.h"
#include "base/vqBase64.h"
#include "base/vqClock.h"
#include "base/vqDigest.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/vqReplyChecks.h"

#include <cctype>
#include <cstdlib>
#include <memory>

using cocos2d::CCLog;

namespace {

enum EventKind { kEngineReady = 0, kRegistered = 1, kRecognised = 2 };

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.')
        return false;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_')
            return false;
    }
    return true;
}

int userIdOf(vqJson* face) {
    const int id = face->getInt("id", 0);
    const char* text = id ? nullptr : face->getString("id", nullptr);
    return text ? std::atoi(text) : id;
}

}  // namespace

vqSyncFaceUserCache* vqSyncFaceUserCache::create(vqClassShowUserCache* cache) {
    auto* sync = new vqSyncFaceUserCache(cache);
    sync->autorelease();
    return sync;
}

std::string vqSyncFaceUserCache::PicturePath(const std::string& folder, const std::string& reference) {
    if (folder.empty())
        return std::string();
    if (isPlainFileName(reference))
        return folder + "/image/" + reference;
    char sha1[41];
    return folder + "/image/" + vq_sha1_hex(reference.data(), static_cast<int>(reference.size()), sha1);
}

void vqSyncFaceUserCache::Step() {
    const int64_t now = vq_now();
    if (!m_pCache || now - m_tLastStep <= kStepSeconds)
        return;
    m_tLastStep = now;
    if (m_pUser || m_pCache->GetFaceMark() >= m_pCache->GetKnownMark())
        return;
    m_pUser = m_pCache->NextFaceUser(m_pCache->GetFaceMark());
    if (!m_pUser)
        return;
    if (m_pUser->ints[vqClassShowUserItem::kDeleted] > 0)
        FinishUser();
    else
        FetchFace();
}

void vqSyncFaceUserCache::FetchFace() {
    m_nStep = kFetching;
    const std::string& face = m_pUser->texts[vqClassShowUserItem::kFace];
    // The reference comes from the server: it may only name a file of the download folder.
    CResourceRef reference;
    const std::string local = reference.Parse(face.c_str(), CResourceRef::Origin::Outside) ? reference.GetLocalPath() : "";
    if (local.empty()) {
        CCLog("board: the face of user %d names no picture and is skipped", m_pUser->ints[vqClassShowUserItem::kUserId]);
        FinishUser();
        return;
    }
    if (vq_file_exists(local.c_str())) {
        m_nStep = kStored;
        FinishUser();
        return;
    }
    vqClassShowObject* board = m_pCache->GetBoard();
    vqJson body;
    body.setInt("userid", m_pUser->ints[vqClassShowUserItem::kUserId]);
    body.setStdString("deviceid", board->GetDeviceSerial());
    body.setInt("type", 0);
    body.setStdString("image", face);
    auto* serial = reinterpret_cast<void*>(static_cast<intptr_t>(m_pUser->ints[vqClassShowUserItem::kSignId]));
    if (!board->PostBoardRequest("/classshow/api/downloadImage", this,
                                 httpresponse_selector(vqSyncFaceUserCache::OnFaceImageReply), &body, serial,
                                 vqClassShowObject::Trace::Hidden))
        RetryUser();
}

void vqSyncFaceUserCache::OnFaceImageReply(int status, vqHttpResponse* response, void* userData) {
    // A reply for a user no longer in hand changes nothing.
    if (!m_pCache || !m_pUser || m_nStep != kFetching ||
        reinterpret_cast<intptr_t>(userData) != m_pUser->ints[vqClassShowUserItem::kSignId])
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    if (!reply) {
        RetryUser();
        return;
    }
    const char* text = reply->getString("image", "");
    if (text && *text && !StorePicture(text))
        CCLog("board: the face picture of user %d is no picture and is skipped",
              m_pUser->ints[vqClassShowUserItem::kUserId]);
    m_nStep = kStored;
    FinishUser();
}

bool vqSyncFaceUserCache::StorePicture(const std::string& text) {
    if (text.size() > kMaxPictureText)
        return false;
    int size = static_cast<int>(text.size());
    std::unique_ptr<char, decltype(&std::free)> bytes(vq_base64_decode(text.c_str(), &size), &std::free);
    cocos2d::image::Pixels pixels;
    if (!bytes || size <= 0 ||
        !cocos2d::image::decode(reinterpret_cast<const uint8_t*>(bytes.get()), static_cast<size_t>(size), pixels))
        return false;
    const std::string& face = m_pUser->texts[vqClassShowUserItem::kFace];
    const std::string local = CResourceRef(face.c_str(), CResourceRef::Origin::Outside).GetLocalPath();
    const std::string kept = PicturePath(m_pCache->GetFolder(), face);
    bool stored = !local.empty();
    for (const std::string& path : {local, kept}) {
        if (path.empty())
            continue;
        vq_make_parent_dirs(path.c_str());
        stored = vq_write_private_file(path.c_str(), bytes.get(), size) && stored;
    }
    return stored;
}

void vqSyncFaceUserCache::RetryUser() {
    m_pUser.reset();
    m_nStep = kIdle;
    m_tLastStep = vq_now() - (kStepSeconds - kRetrySeconds + 1);
}

void vqSyncFaceUserCache::Forget() {
    m_pUser.reset();
    m_nStep = kIdle;
    m_tLastStep = 0;
}

void vqSyncFaceUserCache::FinishUser() {
    if (m_pCache && m_pUser)
        m_pCache->SetFaceMark(m_pUser->ints[vqClassShowUserItem::kSignId]);
    m_nStep = kFinished;
    m_pUser.reset();
    m_tLastStep = 0;
}

bool vqSyncFaceUserCache::HandleEvent(CReturnBuf* record) {
    if (!record || record->m_nType != kEventKind)
        return false;
    switch (record->m_nCode) {
        case kEngineReady:
            if (record->m_nValue == 0)
                m_bReady = true;
            return true;
        case kRegistered:
            // The board asks the engine to register no picture of its own, so no registration is awaited.
            return true;
        case kRecognised: {
            vqJson face;
            if (!record->m_pData || !face.parse(record->m_pData) || !m_pCache)
                return true;
            const char* image = face.getString("image", "");
            m_pCache->OnFaceResult(userIdOf(&face), image ? image : "");
            return true;
        }
        default:
            return false;
    }
}
