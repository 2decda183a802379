/*
 * Looks up an online course by the course part of a reference and keeps a copy of the listed
 * object to answer with. SplitReference is the shared first step of the request and the link, so
 * both accept the same references. OnCourse uses ReadRecord as its filter, which makes a hidden or
 * untitled course answer as not found.
 */
#include "features/news/references/vqMoocContentParser.h"

#include "app/public/vqCommentReplies.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqReplyChecks.h"

using namespace cocos2d;

namespace {

constexpr const char* kNotFound = "mooc not found";

}  // namespace

vqMoocContentParser::~vqMoocContentParser() {
    delete m_pCourse;
}

// "12" gives course 12 and lesson 0; "12_5" gives course 12 and lesson 5. The split is at the
// first underscore, and both parts must read as ids.
bool vqMoocContentParser::SplitReference(const std::string& reference, int* courseId, int* lessonId) {
    const size_t at = reference.find('_');
    *lessonId = 0;
    if (at == std::string::npos)
        return ReadReferenceId(reference, courseId);
    return ReadReferenceId(reference.substr(0, at), courseId) &&
           ReadReferenceId(reference.substr(at + 1), lessonId);
}

bool vqMoocContentParser::ReadRecord(vqJson* object, Course* course) {
    // The tag is a set of bits: 24 (0x18) contains 0x10 and hides the course, while 8 does not. A
    // missing tag reads as 0, which is shown.
    if (!object || !*object->getString("title", "") || (object->getInt("tag", 0) & kHiddenTag))
        return false;
    course->title = object->getString("title", "");
    course->poster = object->getString("poster", "");
    return true;
}

bool vqMoocContentParser::RequestContent(int, std::string reference, CCObject* target,
                                         SEL_ContentParsed callback, void* userData) {
    KeepTarget(target, callback, userData);
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    int courseId = 0;
    int lessonId = 0;
    if (!client || !SplitReference(reference, &courseId, &lessonId))
        return false;
    vqHttpParams form;
    form.addInt("app_id", kAppId);
    // Only the course is asked for. The lesson id is not sent, yet a lesson part that cannot be
    // read still refuses the request.
    form.addInt("_id", courseId);
    form.addInt("page_index", 1);
    form.addInt("page_size", 1);
    return client->PostForm(kPath, this, httpresponse_selector(vqMoocContentParser::OnCourse), nullptr, true,
                            &form);
}

void vqMoocContentParser::OnCourse(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    vqJson* listed = reply ? FirstObject(reply->getArray("data")) : nullptr;
    Course course;
    const bool found = ReadRecord(listed, &course);
    if (found) {
        // A found course replaces the previous copy, so a pointer from an earlier answer is
        // invalid from here on. When nothing is found the old copy stays, but null is answered.
        delete m_pCourse;
        m_pCourse = listed->clone();
    }
    AnswerFound(found ? m_pCourse : nullptr, kResultGone, kNotFound);
}

std::string vqMoocContentParser::GetLinkUri(const std::string& reference, int commentId, int,
                                            int commentUserId, const std::string&) {
    int courseId = 0;
    int lessonId = 0;
    if (!SplitReference(reference, &courseId, &lessonId))
        return "";
    // For "12_5" and comment 7 of user 9 the link carries id 12, replyid 7, reply2userid 9 and
    // lessonid 5. The casts write the ids as unsigned, so -1 would become 4294967295 with a 32-bit
    // int.
    return "vqshell://mooc?id=" + std::to_string(courseId) +
           "&replyid=" + std::to_string(static_cast<unsigned>(commentId)) +
           "&reply2userid=" + std::to_string(static_cast<unsigned>(commentUserId)) +
           "&lessonid=" + std::to_string(lessonId);
}

bool vqMoocContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                       int commentUserId, const std::string& commentText,
                                       const std::string& replyText) {
    return vqCommentReply::Standard(kAppId).Send(
        reference, {commentId, commentSubId, commentUserId, commentText}, replyText);
}
