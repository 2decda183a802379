/*
 * Fetches a notice by its id, turns the JSON into a notice record, and derives titles and detail
 * scenes from ids and records. RequestContent stores the caller's target and sends a GET through a
 * RequestBuilder; OnNotice then reports the "noticeinfo" object or a read failure with the stored
 * user data. A record made by ParseContent can go to GetTitle and must end in FreeContent.
 */
#include "features/notices/current/vqNoticeContentParser.h"

#include "app/public/vqCommentReplies.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNoticeDetail.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"

using namespace cocos2d;
using bean_notice::CNoticeInfo;
using bean_notice::RequestBuilder;

namespace {

constexpr int kDateParts = 7;
constexpr const char* kReadFailed = "@cam_n_m_read_fail";

// The publisher's name; a stale one is fetched again for the next time.
std::string CreatorName(const CNoticeInfo& notice) {
    // A name that came with the notice wins; the name service is asked only when it is empty.
    if (!notice.creatorname.empty())
        return notice.creatorname;
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(notice.creatorid, false, true, &stale);
    if (stale)
        GetNameServices().FetchIdInfo(notice.creatorid, false, nullptr, nullptr, nullptr);
    return name;
}

}  // namespace

// The target is stored before sending because OnNotice reports with what was kept here. Somebody
// besides the builder must hold the parser until the reply, since the builder skips a target whose
// only reference is its own. False means that nothing was sent, so OnNotice will not run.
bool vqNoticeContentParser::RequestContent(int, std::string reference, CCObject* target,
                                           SEL_ContentParsed callback, void* userData) {
    KeepTarget(target, callback, userData);
    RequestBuilder* request = RequestBuilder::Create("/notice/base/getnoticeinfo");
    if (!request)
        return false;
    // Keeps the fetch from raising the global waiting box, which a builder shows by default.
    request->showWaiting = false;
    request->params.add("noticeid", reference.c_str());
    // The builder holds the parser until the reply.
    request->SetTarget(this, httpresponse_selector(vqNoticeContentParser::OnNotice));
    return request->SendGet();
}

// Each step passes a null on, so a failed transfer, a non-zero result and a missing "data" or
// "noticeinfo" all end in the same report: code 1 with the read-failure text key and no notice.
void vqNoticeContentParser::OnNotice(int status, vqHttpResponse* response, void*) {
    vqJson* reply = bean_notice::CheckNoticeReplySilently(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* notice = data ? data->getObject("noticeinfo", false) : nullptr;
    if (notice)
        NotifyResult(kResultFound, "", notice, GetUserData());
    else
        NotifyResult(1, kReadFailed, nullptr, GetUserData());
}

// The data must be a vqJson, as the pointer is cast without a check; the object OnNotice reports
// is one.
void* vqNoticeContentParser::ParseContent(int, void* data) {
    CNoticeInfo* notice = CNoticeInfo::create(true);
    if (!notice || !notice->ParseJson(static_cast<vqJson*>(data)))
        return nullptr;
    // This is the reference FreeContent gives back, so each parsed record needs exactly one
    // FreeContent call.
    notice->retain();
    return notice;
}

// A null record is accepted and also counts as freed.
bool vqNoticeContentParser::FreeContent(void* record) {
    if (record)
        static_cast<CNoticeInfo*>(record)->release();
    return true;
}

std::string vqNoticeContentParser::GetTitle(void* record) {
    auto* notice = static_cast<CNoticeInfo*>(record);
    if (!notice)
        return "";
    if (!notice->title.empty())
        return notice->title;
    // Filled with zeros, so the text is a valid empty string before the date is written.
    char date[kVqDateTextSize] = {};
    vq_format_date(date, notice->pubtime, kDateParts);
    std::string title;
    FormatRscString(&title, "@notice_old_title", date, CreatorName(*notice).c_str());
    return title;
}

// Only the notice id is used; the comment arguments are ignored. The record handed to the scene
// has no other field set here, so the scene cannot rely on a title or publisher in it.
bool vqNoticeContentParser::OpenContentScene(const std::string& reference, int, int, int,
                                             const std::string&) {
    CNoticeInfo* shared = CNoticeInfo::create(true);
    if (!shared)
        return false;
    shared->noticeid = reference;
    CCScene* scene = CNoticeDetail::sceneForShared(shared);
    if (!scene)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

// The four values that identify the comment travel as one group, separate from the new reply text.
// The result is that of the comment service's Send.
bool vqNoticeContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                         int commentUserId, const std::string& commentText,
                                         const std::string& replyText) {
    return vqCommentReply::Standard(kAppId).Send(
        reference, {commentId, commentSubId, commentUserId, commentText}, replyText);
}
