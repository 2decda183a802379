#include "features/classroom/logs/CCTStatLogItem.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpRequest.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/CVQHttpClient.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

constexpr const char* kAddActionPath = "/Lesson/AddAction";
constexpr int kStudentRole = 1;
constexpr int kTeacherRole = 3;

bool IsStudentCopyType(int type) {
    return type == CCTStatLogItem::kStudentAnswer || type == CCTStatLogItem::kStudentFlowers ||
           type == CCTStatLogItem::kStudentShake;
}

bool CarriesLessonExtend(int type) {
    return type == CCTStatLogItem::kSessionBegin || type == CCTStatLogItem::kSessionEnd;
}

}  // namespace

CCTStatLogItem* CCTStatLogItem::create() {
    auto* item = new CCTStatLogItem();
    item->autorelease();
    return item;
}

void CCTStatLogItem::AppendKey(std::string* out, std::string_view key) {
    out->append(",\"", 2).append(key).append("\":", 2);
}

void CCTStatLogItem::AppendInteger(std::string* out, int64_t value) {
    char digits[24];
    out->append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void CCTStatLogItem::AppendNumber(std::string* out, std::string_view key, int64_t value) {
    // Put together on the stack and appended at once: every record files several.
    char member[64];
    if (key.size() > sizeof member - 28) {
        AppendKey(out, key);
        AppendInteger(out, value);
        return;
    }
    char* at = member;
    *at++ = ',';
    *at++ = '"';
    at = std::copy(key.begin(), key.end(), at);
    *at++ = '"';
    *at++ = ':';
    at = std::to_chars(at, member + sizeof member, value).ptr;
    out->append(member, at);
}

void CCTStatLogItem::AppendText(std::string* out, std::string_view key, const std::string& value) {
    AppendKey(out, key);
    vqJsonNode::appendQuotedText(out, value.c_str());
}

void CCTStatLogItem::AppendContent(std::string* out) {
    vqJsonNode::appendQuotedText(out, content.c_str());
}

void CCTStatLogItem::AppendLine(std::string* out) {
    out->append("{\"type\":");
    AppendInteger(out, type);
    AppendNumber(out, "subtype", subtype);
    AppendNumber(out, "start", start);
    AppendNumber(out, "end", end);
    AppendNumber(out, "user", user);
    AppendNumber(out, "class", classId);
    AppendText(out, "title", title);
    AppendKey(out, "content");
    AppendContent(out);
    AppendText(out, "action", action);
    AppendText(out, "lesson", lesson);
    AppendNumber(out, "resultnum", resultNum);
    if (extend) {
        const size_t mark = out->size();
        AppendKey(out, "extend");
        if (!extend->appendText(out))
            out->resize(mark);
    }
    AppendKindMembers(out);
    out->push_back('}');
}

void CCTStatLogItem::WriteJson(vqJson* out) {
    std::string line;
    AppendLine(&line);
    out->parse(line.c_str());
}

void CCTStatLogItem::ReadJson(vqJson* json) {
    type = json->getInt("type", 0);
    subtype = json->getInt("subtype", 0);
    start = json->getInt64("start", 0);
    end = json->getInt64("end", 0);
    user = json->getInt("user", 0);
    classId = json->getInt("class", 0);
    title = json->getString("title", "");
    content = json->getString("content", "");
    action = json->getString("action", "");
    lesson = json->getString("lesson", "");
    resultNum = json->getInt("resultnum", 0);
    vqJson* extendObject = json->getObject("extend", false);
    extend = extendObject ? std::shared_ptr<vqJson>(extendObject->clone()) : nullptr;
    // A per-student copy keeps its role once filed.
    if (IsStudentCopyType(type))
        student = true;
    ReadKindJson(json);
}

void CCTStatLogItem::WriteUploadJson(vqJson* out) {
    out->setStdString("LessonId", lesson);
    out->setStdString("ActionId", action);
    out->setStdString("Content", content);
    out->setStdString("RelationActionId", relationActionId);
    out->setInt64("StartTime", start);
    out->setInt64("EndTime", end);
    out->setInt("ActionType", type % 10000);
    out->setInt("ActionSubType", subtype);
    out->setInt("ClassId", classId);
    out->setInt("UserId", user);
    out->setStdString("Title", title);
    out->setInt("ActionResultNum", resultNum);
    out->setInt("UserRole", student ? kStudentRole : kTeacherRole);
    if (CGroupInfo* zone = GetSessionDataServices().FindZone(classId)) {
        out->setInt("SchoolId", zone->m_nSchoolId);
        out->setInt("Grade", zone->m_nYearNum);
    }
    if (extend && CarriesLessonExtend(type))
        out->setObject("LessonExtend", extend->clone(), true);
}

void CCTStatLogItem::Send(CVQHttpClient* client, const std::string& baseAddress, DoneListener listener) {
    if (client == nullptr)
        return;
    vqHttpRequest* request = client->NewRequest((baseAddress + kAddActionPath).c_str());
    if (request == nullptr)
        return;
    vqJson upload;
    WriteUploadJson(&upload);
    std::string body = "[";
    upload.appendText(&body);
    body += "]";
    request->method = vqHttpRequest::POST;
    request->setHeader("Content-Type", "application/json; charset=utf-8");
    request->setTextBody(body.c_str());
    m_done = std::move(listener);
    sendState = kSending;
    client->Enqueue(request, this, httpresponse_selector(CCTStatLogItem::OnSendReply), nullptr, 0, false);
}

void CCTStatLogItem::OnSendReply(int status, vqHttpResponse* response, void* /*userData*/) {
    Outcome outcome = ReadServiceReply(status, response);
    sendState = outcome == Outcome::Accepted ? kAccepted : kFailed;
    DoneListener done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(this, outcome);
}

void CCTStatLogItem::CopyFrom(const CCTStatLogItem* other) {
    type = other->type;
    subtype = other->subtype;
    start = other->start;
    end = other->end;
    user = other->user;
    classId = other->classId;
    content = other->content;
    action = other->action;
    lesson = other->lesson;
    title = other->title;
    resultNum = other->resultNum;
    extend = other->extend;
    student = other->student;
}
