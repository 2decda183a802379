#pragma once

#include "engine/core/CCObject.h"
#include "features/classroom/logs/CCTServiceReply.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CVQHttpClient;
class vqHttpResponse;
class vqJson;

// One fact about a lesson for the lesson-statistics service: the line it is filed as, the object it is
// sent as and the request that sends it. The kinds add members of their own to the line.
class CCTStatLogItem : public cocos2d::CCObject {
public:
    enum SendState { kNew = 0, kSending = 1, kAccepted = 2, kFailed = 3 };
    // A refusal is final; a send without a usable answer may go again.
    using Outcome = CCTReplyOutcome;
    using DoneListener = std::function<void(CCTStatLogItem* item, Outcome outcome)>;

    // Statistics types that more than one place names.
    static constexpr int kSessionBegin = 1;
    static constexpr int kSessionEnd = 10001;
    static constexpr int kStudentAnswer = 13;
    static constexpr int kFlowers = 7;
    static constexpr int kStudentFlowers = 14;
    static constexpr int kShake = 9;
    static constexpr int kStudentShake = 16;
    static constexpr int kVideo = 21;

    static CCTStatLogItem* create();

    // The file line's text, appended to out; written straight, as every record is filed.
    void AppendLine(std::string* out);
    // The file line as an object.
    void WriteJson(vqJson* out);
    void ReadJson(vqJson* json);
    virtual void ReadKindJson(vqJson* /*json*/) {}
    // The object the service takes.
    void WriteUploadJson(vqJson* out);
    // Posts the record, an array of one object, to the service's base address; without a client nothing
    // is sent and the state stays new. The listener hears the outcome on the UI thread.
    void Send(CVQHttpClient* client, const std::string& baseAddress, DoneListener listener);
    void OnSendReply(int status, vqHttpResponse* response, void* userData);
    // Everything but the relation action id, the file offset and the send state; the extend object is
    // shared.
    void CopyFrom(const CCTStatLogItem* other);

    int type = 0;
    int subtype = 0;
    int64_t start = 0;
    int64_t end = 0;
    int user = 0;
    int classId = 0;
    std::string title;
    std::string content;
    std::string lesson;
    std::string action;
    std::string relationActionId;
    bool student = false;
    int resultNum = 1;
    std::shared_ptr<vqJson> extend;
    // Byte offset of the record's line in the statistics file; -1 while it has none.
    int64_t fileOffset = -1;
    int sendState = kNew;

protected:
    CCTStatLogItem() = default;
    // The value of the line's "content"; a kind may file its own.
    virtual void AppendContent(std::string* out);
    // The kind's members after the common ones.
    virtual void AppendKindMembers(std::string* /*out*/) {}
    static void AppendInteger(std::string* out, int64_t value);
    // ,"key": and the value.
    static void AppendKey(std::string* out, std::string_view key);
    static void AppendNumber(std::string* out, std::string_view key, int64_t value);
    static void AppendText(std::string* out, std::string_view key, const std::string& value);

private:
    DoneListener m_done;
};
