#include "features/foreignteacher/records/CForeignTeacherAssessmentInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/foreignteacher/records/vqForeignTeacherObjects.h"
#include "features/foreignteacher/requests/vqForeignTeacherRequest.h"

namespace ft = vqForeignTeacherRequest;
using Assessment = CForeignTeacherAssessmentInfo;

bool Assessment::CScoreData::InitWithJson(vqJson* json) {
    if (json == nullptr) {
        return false;
    }
    grade = json->getString("grade", "");
    desc = vqForeignTeacherObjects::Trimmed(json, "desc");
    level = json->getInt("level", 0);
    return true;
}

Assessment* Assessment::CreateWithJson(vqJson* json) { return vqForeignTeacherObjects::Create<Assessment>(json); }

bool Assessment::InitWithJson(vqJson* json) {
    if (json == nullptr) {
        return false;
    }
    id = json->getInt64("id", 0);
    teacher.reset(CForeignTeacherTeacherInfo::CreateWithJson(json->getObject("teacher", false)));
    create_time = vq_parse_date_time(json->getString("create_time", ""));
    total.score = json->getInt("total", 0);
    total.level = json->getInt("level", 0);
    return true;
}

bool Assessment::InitDetailWithJson(vqJson* json) {
    if (json == nullptr) {
        return false;
    }
    total.InitWithJson(json->getObject("total_desc", false));
    const struct {
        CScoreData* item;
        const char* object;
        const char* score;
    } items[] = {{&comprehension, "comprehension_desc", "comprehension"},
                 {&pronunciation, "pronunciation_desc", "pronunciation"},
                 {&vocabulary, "vocabulary_desc", "vocabulary"},
                 {&grammar, "grammar_desc", "grammar"},
                 {&fluency, "fluency_desc", "fluency"}};
    for (const auto& entry : items) {
        if (entry.item->InitWithJson(json->getObject(entry.object, false))) {
            entry.item->score = json->getInt(entry.score, 0);
        }
    }
    good_points = vqForeignTeacherObjects::Trimmed(json, "good_points");
    need_to_improve = vqForeignTeacherObjects::Trimmed(json, "need_to_improve");
    progress_plan = vqForeignTeacherObjects::Trimmed(json, "progress_plan");
    return true;
}

void Assessment::RequestDetail(cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    if (detail_loaded) {
        ft::AnswerNow(target, callback, nullptr, 200);
        return;
    }
    std::string query;
    ft::AppendQueryInt64(query, "assessment_id", id);
    ft::Answer* answer = ft::NewAnswer(target, callback, nullptr);
    answer->showWaiting = true;
    ft::Send(ft::Method::kGet, "/ftoto/assessment?", query, this, httpresponse_selector(Assessment::OnDetailReply),
             answer);
}

void Assessment::OnDetailReply(int status, vqHttpResponse* response, void* userData) {
    int answer = 400;
    if (vqJson* data = ft::AcceptedData(status, response, true)) {
        InitDetailWithJson(data);
        detail_loaded = true;
        answer = 200;
    }
    ft::Finish(static_cast<ft::Answer*>(userData), answer);
}
