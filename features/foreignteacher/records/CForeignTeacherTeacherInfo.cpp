/*
 * Reads a foreign teacher from JSON and completes it with two requests whose replies write into
 * the same record. CForeignTeacherUserInfo reads the shared fields first, then the teacher's own
 * follow. Each request has a loaded flag, set only by an accepted reply, so a repeated call either
 * answers at once from the record or asks the service again. Both reply handlers end in
 * ft::Finish, which calls the requester back with 200 or 400 and frees the answer.
 */
#include "features/foreignteacher/records/CForeignTeacherTeacherInfo.h"

#include "base/vqJson.h"
#include "features/foreignteacher/records/vqForeignTeacherObjects.h"
#include "features/foreignteacher/records/vqForeignTeacherText.h"
#include "features/foreignteacher/requests/vqForeignTeacherRequest.h"
#include "features/foreignteacher/records/CForeignTeacherCourseInfo.h"
#include "features/foreignteacher/screens/vqForeignTeacherTeacherDetailScene.h"
#include "base/vqClock.h"
#include "app/public/vqAppEntry.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"

namespace ft = vqForeignTeacherRequest;

CForeignTeacherTeacherInfo* CForeignTeacherTeacherInfo::CreateWithJson(vqJson* json) { return vqForeignTeacherObjects::Create<CForeignTeacherTeacherInfo>(json); }

bool CForeignTeacherTeacherInfo::InitWithJson(vqJson* json) {
    // The base fails only for a null object, so the reads below can rely on json.
    if (!CForeignTeacherUserInfo::InitWithJson(json)) {
        return false;
    }
    nationality = json->getString("nationality", "");
    teaching_experience = json->getInt("teaching_experience", 0);
    video = json->getString("video", "");
    photo = json->getString("photo", "");
    zo_photo = json->getString("zo_photo", "");
    self_intro_en = vqForeignTeacherObjects::Trimmed(json, "self_intro_en");
    education = vqForeignTeacherObjects::Trimmed(json, "education");
    experience_teaching = vqForeignTeacherObjects::Trimmed(json, "experience_teaching");
    return true;
}

void CForeignTeacherTeacherInfo::OnOpenDetailTouch(cocos2d::CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    // A list's item carries the list's course: the detail pages through its teachers.
    auto* holder = node ? dynamic_cast<CForeignTeacherCourseInfo*>(node->getUserObject()) : nullptr;
    vqForeignTeacherTeacherDetailScene::Open(this, holder);
}

// The result refers to a string that the caller or this record owns, so it must not outlive
// either; it is empty when all four are. With preferred and zo_photo empty and avatar "a.png", it
// is "a.png".
const std::string& CForeignTeacherTeacherInfo::GetPhotoUrl(const std::string& preferred) const {
    for (const std::string* address : {&preferred, &zo_photo, &avatar}) {
        if (!address->empty()) {
            return *address;
        }
    }
    return photo;
}

void CForeignTeacherTeacherInfo::RequestDetail(cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    if (detail_loaded) {
        ft::AnswerNow(target, callback, nullptr, 200);
        return;
    }
    std::string query;
    ft::AppendQueryInt64(query, "teacher_id", id);
    ft::Send(ft::Method::kGet, "/ftoto/teacher?", query, this,
             httpresponse_selector(CForeignTeacherTeacherInfo::OnDetailReply), ft::NewAnswer(target, callback, nullptr));
}

void CForeignTeacherTeacherInfo::OnDetailReply(int status, vqHttpResponse* response, void* userData) {
    int answer = 400;
    if (vqJson* reply = ft::CheckForeignTeacherResult(status, response, false)) {
        // A reply passes the check on "code" 1000 alone, so "result" is tested as well: code 1000
        // with result 3 ends as 400.
        if (reply->getInt("result", 0) == 0) {
            // Refills this record in place: a member the reply lacks falls back to its default,
            // while all_classes and the two flags, which InitWithJson leaves alone, keep their
            // values.
            InitWithJson(reply->getObject("data", false));
            detail_loaded = true;
            answer = 200;
        }
    }
    ft::Finish(static_cast<ft::Answer*>(userData), answer);
}

void CForeignTeacherTeacherInfo::RequestEvaluation(cocos2d::CCObject* target, SEL_CallbackInfo callback,
                                                   void* userValue) {
    if (evaluation_loaded) {
        ft::AnswerNow(target, callback, userValue, 200);
        return;
    }
    std::string query;
    ft::AppendQueryParam(query, "start_time", "1970-01-01 00:00:00");
    ft::AppendQueryDateTime(query, "end_time", vq_now());
    ft::AppendQueryInt64(query, "teacher_id", id);
    ft::Send(ft::Method::kGet, "/ftoto/teacher_evaluation?", query, this,
             httpresponse_selector(CForeignTeacherTeacherInfo::OnEvaluationReply),
             ft::NewAnswer(target, callback, userValue));
}

void CForeignTeacherTeacherInfo::OnEvaluationReply(int status, vqHttpResponse* response, void* userData) {
    int answer = 400;
    if (vqJson* reply = ft::CheckForeignTeacherResult(status, response, false)) {
        // Without a data object the flag stays false, and the next call asks again.
        if (vqJson* data = reply->getInt("result", 0) == 0 ? reply->getObject("data", false) : nullptr) {
            all_classes = data->getInt("all_classes", 0);
            evaluation_loaded = true;
            answer = 200;
        }
    }
    ft::Finish(static_cast<ft::Answer*>(userData), answer);
}
