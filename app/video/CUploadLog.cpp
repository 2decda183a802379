/*
 * Turns stored JSON fields into watch records that can be merged, written back and posted. New
 * picks the class by kind and Init copies the fields, taking "retry" out into a member; WriteTo
 * puts both together again, so a record survives the round trip through a file. GetKey decides
 * which records count as the same one, and an empty key makes Init fail, so New and Create return
 * no record without a key.
 */
#include "app/video/CUploadLog.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"

#include <algorithm>
#include <new>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Any other character counts as no parts watched.
    return 0;
}

}  // namespace

CUploadLogBase* CUploadLogBase::Create(int kind, vqJson* json, bool sendNow) {
    CUploadLogBase* record = New(kind, json, sendNow);
    if (record)
        record->autorelease();
    return record;
}

CUploadLogBase* CUploadLogBase::New(int kind, vqJson* json, bool sendNow) {
    CUploadLogBase* record = nullptr;
    if (kind == kWatchVideo)
        record = new (std::nothrow) CUploadLogWatchVideo();
    else if (kind == kWatchLive)
        record = new (std::nothrow) CUploadLogWatchLive();
    if (!record)
        return nullptr;
    if (!record->Init(json, sendNow)) {
        // A record that Init refused still holds its first reference, which is given up here.
        record->release();
        return nullptr;
    }
    return record;
}

CUploadLogBase::CUploadLogBase(int kind) : m_nKind(kind) {}

CUploadLogBase::~CUploadLogBase() = default;

bool CUploadLogBase::Init(vqJson* json, bool sendNow) {
    if (!json)
        return false;
    m_bSendNow = sendNow;
    m_pRecord.reset(json->clone());
    if (!m_pRecord)
        return false;
    m_nRetries = m_pRecord->getInt("retry", 0);
    // The video record is posted whole, so the retry count must not stay among its fields.
    m_pRecord->remove("retry", true);
    // GetKey is virtual and needs the fields, so the check runs here, after the copy, and not in
    // the constructor.
    return !GetKey().empty();
}

bool CUploadLogBase::Merge(vqJson* json) {
    MergeRetries(json);
    return true;
}

void CUploadLogBase::MergeRetries(vqJson* json) {
    m_nRetries = std::max(m_nRetries, json->getInt("retry", 0));
}

void CUploadLogBase::AddViewIncrement(vqJson* json) {
    m_pRecord->setInt("ViewIncrement",
                      m_pRecord->getInt("ViewIncrement", 0) + json->getInt("ViewIncrement", 0));
}

bool CUploadLogBase::WriteTo(vqJson* json) {
    if (!json || !m_pRecord)
        return false;
    json->clear(true);
    json->setInt("retry", m_nRetries);
    // moveNodesFrom empties its source, so a copy is moved and the record can still be sent or
    // merged afterwards.
    std::unique_ptr<vqJson> fields(m_pRecord->clone());
    return fields && json->moveNodesFrom(nullptr, fields.get());
}

int CUploadLogBase::GetUserId() const {
    return m_pRecord ? m_pRecord->getInt("UserID", 0) : 0;
}

bool CUploadLogWatchVideo::Merge(vqJson* json) {
    if (!json)
        return false;
    if (!m_pRecord)
        return Init(json, false);
    // Fields not merged here, such as "LastProgress", keep this record's values, so the newer
    // record should be the one that Merge is called on.
    MergeRetries(json);
    m_pRecord->setStdString(
        "Progress", MergeProgress(m_pRecord->getString("Progress", ""), json->getString("Progress", "")));
    AddViewIncrement(json);
    return true;
}

// Digits line up from the left and are joined with OR: "1A" and "6" give "7A", since 1 | 6 is 7
// and the rest of the longer text is kept. Joined digits come out in upper case, and no part
// already watched is lost.
std::string CUploadLogWatchVideo::MergeProgress(const std::string& a, const std::string& b) {
    static const char kDigits[] = "0123456789ABCDEF";
    const std::string& longer = a.size() >= b.size() ? a : b;
    const std::string& shorter = a.size() >= b.size() ? b : a;
    std::string merged = longer;
    for (size_t i = 0; i < shorter.size(); ++i)
        merged[i] = kDigits[hexValue(longer[i]) | hexValue(shorter[i])];
    return merged;
}

bool CUploadLogWatchVideo::Send(CVQHttpClient* client, cocos2d::CCObject* target, SEL_HttpResponse callback,
                                void* userData) {
    return client && m_pRecord &&
           client->RequestJsonBody("/uservideo/User/UpdateVidioProgress", target, callback, userData, true,
                                   m_pRecord.get());
}

// Video "abc" of user 7 gives "abc_7"; a user id of 0 or below gives an empty key.
std::string CUploadLogWatchVideo::GetKey() const {
    const std::string video = m_pRecord ? m_pRecord->getString("VideoID", "") : "";
    const int user = GetUserId();
    if (user <= 0 || video.empty())
        return std::string();
    return video + "_" + std::to_string(static_cast<unsigned>(user));
}

bool CUploadLogWatchLive::Merge(vqJson* json) {
    if (!json)
        return false;
    if (!m_pRecord)
        return Init(json, false);
    // Only the time and the retry count change: 30 and 20 seconds become 50, and the higher count
    // stays.
    MergeRetries(json);
    AddViewIncrement(json);
    return true;
}

bool CUploadLogWatchLive::Send(CVQHttpClient* client, cocos2d::CCObject* target, SEL_HttpResponse callback,
                               void* userData) {
    if (!client || !m_pRecord)
        return false;
    vqHttpParams params;
    // The form is built from single fields, with the merged "ViewIncrement" sent as the time
    // online.
    params.add("live_id", m_pRecord->getString("VideoID", ""));
    params.add("tm_online", std::to_string(m_pRecord->getInt("ViewIncrement", 0)).c_str());
    params.add("flag", std::to_string(m_pRecord->getInt("ViewType", 0)).c_str());
    return client->PostForm("/statistic/user/UpdateUserView", target, callback, userData, true, &params);
}

std::string CUploadLogWatchLive::GetKey() const {
    const std::string video = m_pRecord ? m_pRecord->getString("VideoID", "") : "";
    const int user = GetUserId();
    if (user <= 0 || video.empty())
        return std::string();
    // The view type is part of the key, so times of different types for one lesson are never added
    // together: "abc_7_1" and "abc_7_2" stay apart.
    return video + "_" + std::to_string(static_cast<unsigned>(user)) + "_" +
           std::to_string(m_pRecord->getInt("ViewType", 0));
}
