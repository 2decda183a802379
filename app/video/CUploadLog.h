#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <memory>
#include <string>

class vqJson;

// One watch-progress record: which parts of a video a user watched (kind 1) or how long a live lesson was
// attended (kind 2). Records of the same video and user merge; the stored form carries the failed sends
// under "retry". UI thread, except Init, Merge and WriteTo, which the manager's thread calls too.
class CUploadLogBase : public cocos2d::CCObject {
public:
    enum Kind { kWatchVideo = 1, kWatchLive = 2 };
    static constexpr int kMaxTries = 10;

    // A record of the kind made from its fields; null for another kind or unusable fields. Autoreleased,
    // so UI thread only.
    static CUploadLogBase* Create(int kind, vqJson* json, bool sendNow);
    // The same with the reference the caller's, for any thread.
    static CUploadLogBase* New(int kind, vqJson* json, bool sendNow);
    ~CUploadLogBase() override;

    virtual bool Init(vqJson* json, bool sendNow);
    // Adds a stored record of the same key into this one.
    virtual bool Merge(vqJson* json);
    // The stored form: "retry" and the fields.
    virtual bool WriteTo(vqJson* json);
    // Posts the record; the reply goes to target. False when it cannot be sent.
    virtual bool Send(CVQHttpClient* client, cocos2d::CCObject* target, SEL_HttpResponse callback,
                      void* userData) = 0;
    // "<VideoID>_<UserID>" and more; empty when the record names no user or no video.
    virtual std::string GetKey() const = 0;

    int GetKind() const { return m_nKind; }
    bool IsSendNow() const { return m_bSendNow; }
    void SetSendNow(bool sendNow) { m_bSendNow = sendNow; }
    int GetRetries() const { return m_nRetries; }
    void SetRetries(int retries) { m_nRetries = retries; }
    int GetUserId() const;
    vqJson* GetRecord() { return m_pRecord.get(); }

protected:
    explicit CUploadLogBase(int kind);
    // The base merge: the larger of the two retry counts.
    void MergeRetries(vqJson* json);
    // ViewIncrement grows by the other record's.
    void AddViewIncrement(vqJson* json);

    int m_nKind;
    bool m_bSendNow = false;
    int m_nRetries = 0;
    std::unique_ptr<vqJson> m_pRecord;
};

// Parts of a recorded video watched: "UserID", "VideoID", "Progress" (hex digits, each a set of four
// parts), "ViewIncrement" (seconds) and "LastProgress".
class CUploadLogWatchVideo : public CUploadLogBase {
public:
    CUploadLogWatchVideo() : CUploadLogBase(kWatchVideo) {}
    bool Merge(vqJson* json) override;
    bool Send(CVQHttpClient* client, cocos2d::CCObject* target, SEL_HttpResponse callback,
              void* userData) override;
    std::string GetKey() const override;

    // The watched parts of both texts, digit by digit.
    static std::string MergeProgress(const std::string& a, const std::string& b);
};

// Time spent in a live lesson: "UserID", "VideoID" (the lesson), "ViewIncrement" (seconds), "ViewType".
class CUploadLogWatchLive : public CUploadLogBase {
public:
    CUploadLogWatchLive() : CUploadLogBase(kWatchLive) {}
    bool Merge(vqJson* json) override;
    bool Send(CVQHttpClient* client, cocos2d::CCObject* target, SEL_HttpResponse callback,
              void* userData) override;
    std::string GetKey() const override;
};
