/*
 * Turns a homework reference into its homework data, its title, or the page that fits the user.
 * RequestContent splits the reference, keeps both ids and asks the server; OnHomework later checks
 * the reply against those ids, keeps a copy in m_pReply and hands the target a pointer into that
 * copy. ParseContent then clones the homework for the caller, who gives the clone back through
 * FreeContent. OpenContentScene and ReplyComment work from the reference alone and need no earlier
 * request.
 */
#include "features/homework/vqNewHomeworkContentParser.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCommentReplies.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/checking/vqHWCheckScene.h"
#include "features/homework/common/vqHWServerRequests.h"
#include "features/homework/record/vqHomeworkReplyName.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>

using namespace cocos2d;
using vqHWServerRequests::Encoded;

namespace {

constexpr const char* kReadFailed = "@cam_n_m_read_fail";
constexpr int kFlipClass = 6;
enum UserType { kPupil = 1, kParent = 2 };

// Copies the homework's items into its "item_array", which the answer's reader takes them from.
bool CollectItems(vqJson* data, vqJson* homework) {
    // Flip-class homework carries its items under another key; both kinds end up in the same
    // "item_array", so readers need not tell them apart.
    const char* key = homework->getInt("hw_type", 0) == kFlipClass ? "filp_array" : "hwitems";
    std::vector<vqJsonNode*>* items = data->getArray(key);
    if (!items)
        return false;
    // Starting from an empty array keeps entries the homework already had there from mixing with
    // the copied ones.
    homework->setEmptyArray("item_array");
    for (vqJsonNode* node : *items) {
        vqJson* item = node ? node->getObject() : nullptr;
        // The node stays owned by the reply's own array, so the homework gets a clone; entries
        // that are not objects are skipped.
        if (item)
            homework->appendObjectToArray("item_array", item->clone(), true);
    }
    return true;
}

}  // namespace

vqNewHomeworkContentParser::~vqNewHomeworkContentParser() {
    delete m_pReply;
}

bool vqNewHomeworkContentParser::SplitReference(const std::string& reference, std::string* homeworkId,
                                                int* classId) {
    if (std::count(reference.begin(), reference.end(), '_') != 2)
        return false;
    // Splitting at the last "_" leaves the homework id's own one in place: "a1_b2_7" gives "a1_b2"
    // and class 7.
    const size_t last = reference.rfind('_');
    *homeworkId = reference.substr(0, last);
    return ReadReferenceId(reference.substr(last + 1), classId) && IsPlainId(*homeworkId);
}

bool vqNewHomeworkContentParser::RequestContent(int, std::string reference, CCObject* target,
                                                SEL_ContentParsed callback, void* userData) {
    // The target is kept before the reference is checked, so it is set even when false is returned
    // and no request goes out.
    KeepTarget(target, callback, userData);
    std::string homeworkId;
    int classId = 0;
    if (!SplitReference(reference, &homeworkId, &classId))
        return false;
    // The reply handler gets no user data, so it takes both ids from these members.
    m_nClassId = classId;
    m_strHomeworkId = homeworkId;
    const std::string path =
        std::string(kInfoPath) + "?classid=" + Encoded(classId) + "&hwid=" + Encoded(homeworkId);
    return vqHWServerRequests::GetQuietly(
        path, this, httpresponse_selector(vqNewHomeworkContentParser::OnHomework), nullptr);
}

void vqNewHomeworkContentParser::OnHomework(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!reply) {
        // The check showed what went wrong.
        NotifyResult(FailedResult(status), "", nullptr, GetUserData());
        return;
    }
    if (!data) {
        NotifyResult(kResultGone, nullptr, nullptr, GetUserData());
        return;
    }
    // The copy has to outlive the response, which is why it is a member. Replacing it ends the
    // life of any homework pointer handed out by an earlier answer.
    delete m_pReply;
    m_pReply = data->clone();
    // The class id comes from the reference and is written into the copy, not into the homework
    // object inside it.
    if (m_pReply)
        m_pReply->setInt("class_id", m_nClassId);
    vqJson* homework = m_pReply ? m_pReply->getObject("hwmain", false) : nullptr;
    // Another homework than the reference's is not what the comment speaks of.
    if (!homework || !vqHomeworkReplyName::Fits(homework, "hw_id", m_strHomeworkId) ||
        !CollectItems(m_pReply, homework)) {
        NotifyResult(1, kReadFailed, nullptr, GetUserData());
        return;
    }
    NotifyResult(kResultFound, nullptr, homework, GetUserData());
}

void* vqNewHomeworkContentParser::ParseContent(int, void* data) {
    // The caller's clone does not depend on m_pReply, so a later request leaves it intact.
    return data ? static_cast<vqJson*>(data)->clone() : nullptr;
}

bool vqNewHomeworkContentParser::FreeContent(void* record) {
    delete static_cast<vqJson*>(record);
    return true;
}

std::string vqNewHomeworkContentParser::GetTitle(void* record) {
    return record ? static_cast<vqJson*>(record)->getString("hw_name", "") : "";
}

bool vqNewHomeworkContentParser::OpenContentScene(const std::string& reference, int commentId, int, int,
                                                  const std::string&) {
    std::string homeworkId;
    int classId = 0;
    // True here only means there is nothing more to do: an unreadable reference opens no page, and
    // neither does a parent's tap below.
    if (!SplitReference(reference, &homeworkId, &classId))
        return true;
    m_nClassId = classId;
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int type = user ? user->m_nUserType : 0;
    if (type == kPupil) {
        vqHWTopicScene::OpenFromLink(homeworkId, classId);
        return true;
    }
    if (type == kParent)
        return true;
    CCScene* scene = vqHWCheckScene::sceneWithHomeworkId(homeworkId, commentId, classId, 0);
    if (!scene)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool vqNewHomeworkContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                              int commentUserId, const std::string& commentText,
                                              const std::string& replyText) {
    // Replies go out under kAppId even when the parser was reached through kOlderAppId.
    return vqCommentReply::Standard(kAppId).Send(
        reference, {commentId, commentSubId, commentUserId, commentText}, replyText);
}
