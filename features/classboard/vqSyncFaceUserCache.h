#pragma once

#include "features/classboard/vqClassShowUserCache.h"
#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class CReturnBuf;
class vqHttpResponse;

// Fetches the face pictures of the board's users one at a time, in sign-id order, so that the face
// engine knows them; and passes the face engine's events on (kind 4300 records).
class vqSyncFaceUserCache : public cocos2d::CCObject {
public:
    enum Step { kIdle = 0, kFetching = 1, kStored = 4, kFinished = 100 };
    static constexpr int kEventKind = 4300;
    static constexpr int64_t kStepSeconds = 10;
    // A failed fetch is tried again about this much later.
    static constexpr int64_t kRetrySeconds = 3;
    // A picture text longer than this is not taken.
    static constexpr size_t kMaxPictureText = 8 * 1024 * 1024;

    static vqSyncFaceUserCache* create(vqClassShowUserCache* cache);
    // The cache is gone: nothing more is fetched or passed on.
    void Detach() { m_pCache = nullptr; }
    // Drops the user in hand, whose face was asked for the users held before.
    void Forget();

    void Step();
    void OnFaceImageReply(int status, vqHttpResponse* response, void* userData);
    // The face engine's record; false for one it does not send.
    bool HandleEvent(CReturnBuf* record);
    bool IsReady() const { return m_bReady; }
    int GetStep() const { return m_nStep; }
    // Where a face picture is kept in the cache's folder: its reference when that is a plain file name,
    // else the reference's SHA-1; empty without a folder.
    static std::string PicturePath(const std::string& folder, const std::string& reference);

private:
    explicit vqSyncFaceUserCache(vqClassShowUserCache* cache) : m_pCache(cache) {}
    void FetchFace();
    // Writes the picture where the face engine and the board look for it; false when it is no picture or
    // cannot be written.
    bool StorePicture(const std::string& text);
    void FinishUser();
    // The current user is tried again soon.
    void RetryUser();

    vqClassShowUserCache* m_pCache;  // not owned: it owns this
    vqClassShowUserCache::Item m_pUser;
    int m_nStep = kIdle;
    int64_t m_tLastStep = 0;
    bool m_bReady = true;
};
