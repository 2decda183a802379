/*
 * Loads, edits and submits the questions, titles and comments of the second evaluation design. A
 * request method builds a path or JSON body and hands it to Get or Post, which files the caller
 * under a number sent along as user data. The reply handler reads the data into the object's lists
 * and calls Finish last, which looks the caller up by that number and calls it back. Questions are
 * grouped by title id, and titleOrder decides which titles the scoring and submitting loops visit,
 * so it must be rebuilt after titleNames changes.
 */
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/evaluation/second/data/NewEvalutionQuestionInfo.h"
#include "features/evaluation/second/data/TOptionInfoEva.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/vqWaitingCounter.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Json = std::unique_ptr<vqJson>;

std::string Num(int value) {
    return std::to_string(value);
}

// Pins a wide value to the int range instead of letting it wrap, for score sums and version
// numbers.
int HeldToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Writes into the caller's record, so a school id looked up once is reused by later requests with
// the same record; an id other than 0 is kept.
void FillSchool(stNewEvaluationParam& param) {
    if (param.schoolId == 0)
        param.schoolId = GetSessionDataServices().GetSchoolZoneId();
}

vqJson* ObjectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

std::string TextOf(const vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}

Json CommentJson(const stNewEvaluationParam& p, const std::string& content) {
    Json json(new vqJson());
    json->setInt("version", vqNewEvalutionMgrData::Version(p.year, p.month));
    json->setInt("school_id", p.schoolId);
    json->setInt("from_user", p.appraiserId);
    json->setInt("to_user", p.studentId);
    // A pupil's comment about himself is the own comment, role 0.
    json->setInt("role", p.studentId == p.appraiserId ? 0 : p.role);
    json->setStdString("content", content);
    return json;
}

Json QuestionJson(const NewEvalutionQuestionInfo& question, const stNewEvaluationParam& p) {
    Json json(new vqJson());
    auto* head = new vqJson();
    // Only a changed question sends its id, so an added one goes out without it.
    if (question.modState == NewEvalutionQuestionInfo::kChanged)
        head->setInt("question_id", question.questionId);
    head->setStdString("content", question.content);
    head->setInt("school_id", p.schoolId);
    head->setInt("grade", p.grade);
    head->setInt("title_id", p.titleId);
    head->setInt("role", p.questionRole);
    json->setObject("question", head, true);
    for (const TOptionInfoEva* option : question.options) {
        auto* item = new vqJson();
        item->setStdString("content", option->content);
        item->setInt("score", option->score);
        json->appendObjectToArray("items", item, true);
    }
    return json;
}

// Title bodies spell their keys without underscores ("schoolid", "titleid"), unlike the question
// bodies ("school_id", "title_id"); the two sets must not be mixed.
Json DeleteTitleJson(const stNewEvaluationParam& p, int typeId) {
    Json json(new vqJson());
    json->setInt("grade", p.grade);
    json->setInt("schoolid", p.schoolId);
    json->setInt("titleid", p.titleId);
    json->setInt("role", p.role);
    json->setInt("typeid", typeId);
    return json;
}

Json DeleteQuestionJson(const stNewEvaluationParam& p, int questionId) {
    Json json(new vqJson());
    json->setInt("school_id", p.schoolId);
    json->setInt("question_id", questionId);
    json->setInt("title_id", p.titleId);
    json->setInt("grade", p.grade);
    json->setInt("role", p.questionRole);
    return json;
}

Json TitleJson(const stNewEvaluationParam& p, int typeId, const std::string& title, int isNew) {
    Json json(new vqJson());
    json->setInt("schoolid", p.schoolId);
    json->setInt("grade", p.grade);
    // A new title goes out without an id; an update needs one to name the title it changes.
    if (!isNew)
        json->setInt("titleid", p.titleId);
    json->setInt("typeid", typeId);
    json->setStdString("title", title);
    json->setInt("role", p.role);
    return json;
}

// Lets QuestionsOf return a reference for a title without a list; a local vector would be gone by
// the time the caller reads it.
const std::vector<NewEvalutionQuestionInfo*> kNoQuestions;

}  // namespace

vqNewEvalutionMgrData* vqNewEvalutionMgrData::create() {
    auto* data = new vqNewEvalutionMgrData();
    data->autorelease();
    return data;
}

// Each record in m_callers stands for one Show of the waiting counter and one retained target, so
// both are undone here for requests still unanswered. Their callbacks are not run.
vqNewEvalutionMgrData::~vqNewEvalutionMgrData() {
    for (auto& [id, caller] : m_callers) {
        vqWaitingCounter::Hide();
        CC_SAFE_RELEASE(caller.target);
    }
    ReleaseQuestionLists(questions);
}

// Year and zero-padded month are joined as text: 2024 and 9 give "202409", so 202409, which sorts
// before 202410. It is the "version" of the paths and bodies below.
int vqNewEvalutionMgrData::Version(int year, int month) {
    char text[32];
    std::snprintf(text, sizeof text, "%d%02d", year, month);
    const long long value = std::strtoll(text, nullptr, 10);
    return HeldToInt(value);
}

// forAnswering picks the questions of one month's version; otherwise the path asks for the
// editable questions of one title and sends no version. The flag also comes back to the callback
// as its value.
bool vqNewEvalutionMgrData::RequestQuestions(stNewEvaluationParam& p, cocos2d::CCObject* target,
                                             SEL_EvaluationReply member, int forAnswering) {
    if (!vqApp::GetApiClient())
        return false;
    FillSchool(p);
    const std::string path =
        forAnswering ? "/evaluation2/Question/GetQuestions?schoolid=" + Num(p.schoolId) + "&version=" +
                           Num(Version(p.year, p.month)) + "&role=" + Num(p.role) + "&grade=" + Num(p.grade)
                     : "/evaluation2/Question/GetEditQuestions?schoolid=" + Num(p.schoolId) + "&grade=" +
                           Num(p.grade) + "&role=" + Num(p.role) + "&titleid=" + Num(p.titleId);
    return Get(path, httpresponse_selector(vqNewEvalutionMgrData::OnQuestionsReply), {target, member, forAnswering});
}

bool vqNewEvalutionMgrData::RequestTitleGroups(stNewEvaluationParam& p, cocos2d::CCObject* target,
                                               SEL_EvaluationReply member) {
    if (!vqApp::GetApiClient())
        return false;
    FillSchool(p);
    return Get("/evaluation2/Title/GetTitleGroup", httpresponse_selector(vqNewEvalutionMgrData::OnTitleGroupsReply),
               {target, member, 0});
}

bool vqNewEvalutionMgrData::RequestEditTitles(stNewEvaluationParam& p, cocos2d::CCObject* target,
                                              SEL_EvaluationReply member) {
    if (!vqApp::GetApiClient())
        return false;
    FillSchool(p);
    const std::string path = "/evaluation2/Title/GetEditTitles?schoolid=" + Num(p.schoolId) + "&grade=" +
                             Num(p.grade) + "&role=" + Num(p.role);
    return Get(path, httpresponse_selector(vqNewEvalutionMgrData::OnEditTitlesReply), {target, member, 0});
}

namespace {

// Shared by RequestAnsweredQuestions, which reads questions and answers, and RequestAnswers, which
// reads only the answers. No school id is part of it, so RequestAnswers has no need of FillSchool.
std::string AnsweredPath(const stNewEvaluationParam& p) {
    return "/evaluation2/Question/GetAnsweredQuestions?version=" + Num(vqNewEvalutionMgrData::Version(p.year, p.month)) +
           "&appraiserid=" + Num(p.appraiserId) + "&stuid=" + Num(p.studentId) + "&role=" + Num(p.role);
}

}  // namespace

bool vqNewEvalutionMgrData::RequestAnsweredQuestions(stNewEvaluationParam& p, cocos2d::CCObject* target,
                                                     SEL_EvaluationReply member, int value) {
    if (!vqApp::GetApiClient())
        return false;
    FillSchool(p);
    // Emptied already when asking, so TitleIds() names no title of the earlier load while the
    // reply is pending. The questions themselves stay in their lists.
    titleOrder.clear();
    titleNames.clear();
    return Get(AnsweredPath(p), httpresponse_selector(vqNewEvalutionMgrData::OnAnsweredQuestionsReply),
               {target, member, value});
}

bool vqNewEvalutionMgrData::RequestAnswers(stNewEvaluationParam& p, cocos2d::CCObject* target,
                                           SEL_EvaluationReply member) {
    return Get(AnsweredPath(p), httpresponse_selector(vqNewEvalutionMgrData::OnAnswersReply), {target, member, 1});
}

// The pupil is both writer and addressee and the role is 0, the same mark CommentJson gives an own
// comment. The school id is sent as p holds it.
bool vqNewEvalutionMgrData::RequestUserComment(stNewEvaluationParam& p, cocos2d::CCObject* target,
                                               SEL_EvaluationReply member) {
    const std::string path = "/evaluation2/Question/GetUserComments?schoolid=" + Num(p.schoolId) + "&version=" +
                             Num(Version(p.year, p.month)) + "&fromuser=" + Num(p.studentId) + "&touser=" +
                             Num(p.studentId) + "&role=0";
    return Get(path, httpresponse_selector(vqNewEvalutionMgrData::OnUserCommentReply), {target, member, 1});
}

bool vqNewEvalutionMgrData::RequestParentComments(stNewEvaluationParam& p, cocos2d::CCObject* target,
                                                  SEL_EvaluationReply member) {
    const std::string path = "/evaluation2/Question/GetParent2StuComment?schoolid=" + Num(p.schoolId) +
                             "&version=" + Num(Version(p.year, p.month)) + "&touser=" + Num(p.studentId);
    return Get(path, httpresponse_selector(vqNewEvalutionMgrData::OnParentCommentsReply), {target, member, 1});
}

// isUpdate selects the path only; the body is the same for a first comment and a changed one.
// OnResultReply reports failure by status alone, without a message box.
bool vqNewEvalutionMgrData::SubmitComment(const stNewEvaluationParam& p, const std::string& content,
                                          cocos2d::CCObject* target, SEL_EvaluationReply member, int isUpdate) {
    const char* path = isUpdate ? "/evaluation2/Question/UpdateUserComment" : "/evaluation2/Question/CommentSubmit";
    return Post(path, CommentBody(p, content), httpresponse_selector(vqNewEvalutionMgrData::OnResultReply),
                {target, member, isUpdate});
}

// Sends the choices held in this object, with pupil, appraiser and month from the member param
// rather than from an argument.
bool vqNewEvalutionMgrData::SubmitAnswers(cocos2d::CCObject* target, SEL_EvaluationReply member) {
    return Post("/evaluation2/Question/QuestionSubmit", SubmitBody(),
                httpresponse_selector(vqNewEvalutionMgrData::OnSubmitAnswersReply), {target, member, 0});
}

bool vqNewEvalutionMgrData::RecoverQuestions(cocos2d::CCObject* target, SEL_EvaluationReply member) {
    return Post("/evaluation2/Question/RecoverQuestion", RecoverBody(),
                httpresponse_selector(vqNewEvalutionMgrData::OnChangeReply), {target, member, 0});
}

bool vqNewEvalutionMgrData::SaveQuestion(NewEvalutionQuestionInfo* question, stNewEvaluationParam& p,
                                         cocos2d::CCObject* target, SEL_EvaluationReply member, int value) {
    if (!question || !vqApp::GetApiClient())
        return false;
    FillSchool(p);
    const char* path = question->modState == NewEvalutionQuestionInfo::kAdded ? "/evaluation2/Question/AddQuestion"
                                                                              : "/evaluation2/Question/UpdateQuestion";
    return Post(path, QuestionBody(*question, p), httpresponse_selector(vqNewEvalutionMgrData::OnResultReply),
                {target, member, value});
}

bool vqNewEvalutionMgrData::DeleteTitle(const stNewEvaluationParam& p, int typeId, cocos2d::CCObject* target,
                                        SEL_EvaluationReply member) {
    return Post("/evaluation2/Title/DelTitle", DeleteTitleBody(p, typeId),
                httpresponse_selector(vqNewEvalutionMgrData::OnResultReply), {target, member, 0});
}

bool vqNewEvalutionMgrData::DeleteQuestion(const stNewEvaluationParam& p, int questionId, cocos2d::CCObject* target,
                                           SEL_EvaluationReply member) {
    return Post("/evaluation2/Question/DelQuestion", DeleteQuestionBody(p, questionId),
                httpresponse_selector(vqNewEvalutionMgrData::OnResultReply), {target, member, 0});
}

// Uses OnChangeReply, so a refusal shows the server's message, unlike DeleteTitle, whose handler
// stays silent.
bool vqNewEvalutionMgrData::SaveTitle(const stNewEvaluationParam& p, int typeId, const std::string& title,
                                      cocos2d::CCObject* target, SEL_EvaluationReply member, int isNew) {
    const char* path = isNew ? "/evaluation2/Title/AddTitle" : "/evaluation2/Title/UpdateTitle";
    return Post(path, TitleBody(p, typeId, title, isNew), httpresponse_selector(vqNewEvalutionMgrData::OnChangeReply),
                {target, member, isNew});
}

std::string vqNewEvalutionMgrData::CommentBody(const stNewEvaluationParam& p, const std::string& content) {
    return TextOf(*CommentJson(p, content));
}

// Writes one array entry per question, title by title in titleOrder. Questions are not checked for
// an answer: one left at its defaults goes out with item_id -1 and score 0, so
// FirstIncompleteTitle is the test to make beforehand.
std::string vqNewEvalutionMgrData::SubmitBody() const {
    vqJson json;
    for (int titleId : TitleIds()) {
        for (const NewEvalutionQuestionInfo* question : QuestionsOf(titleId)) {
            if (!question)
                continue;
            auto* answer = new vqJson();
            answer->setInt("appraiser_id", param.appraiserId);
            answer->setInt("stu_id", param.studentId);
            answer->setInt("question_id", question->questionId);
            answer->setInt("school_id", param.schoolId);
            answer->setInt("score", question->chosenScore);
            answer->setInt("title_id", titleId);
            answer->setInt("role", param.role);
            answer->setInt("version", Version(param.year, param.month));
            answer->setInt("item_id", question->chosenItemId);
            // The null key appends to the root itself, so the body is a bare array and not an
            // object.
            json.appendObjectToArray(nullptr, answer, true);
        }
    }
    std::string text;
    // An evaluation without questions is still a bare, empty array.
    return json.toString(&text) ? text : "[]";
}

std::string vqNewEvalutionMgrData::RecoverBody() const {
    vqJson json;
    json.setInt("school_id", param.schoolId);
    json.setInt("grade", param.grade);
    json.setInt("role", param.role);
    return TextOf(json);
}

std::string vqNewEvalutionMgrData::QuestionBody(const NewEvalutionQuestionInfo& question,
                                                const stNewEvaluationParam& p) {
    return TextOf(*QuestionJson(question, p));
}

std::string vqNewEvalutionMgrData::DeleteTitleBody(const stNewEvaluationParam& p, int typeId) {
    return TextOf(*DeleteTitleJson(p, typeId));
}

std::string vqNewEvalutionMgrData::DeleteQuestionBody(const stNewEvaluationParam& p, int questionId) {
    return TextOf(*DeleteQuestionJson(p, questionId));
}

std::string vqNewEvalutionMgrData::TitleBody(const stNewEvaluationParam& p, int typeId, const std::string& title,
                                             int isNew) {
    return TextOf(*TitleJson(p, typeId, title, isNew));
}

// Takes over the caller's reference without a retain. A question with the same id under the title
// is replaced in place, which keeps its position, and the old one is released along with any
// choice made in it.
void vqNewEvalutionMgrData::PutQuestion(NewEvalutionQuestionInfo* question, int titleId) {
    if (!question)
        return;
    std::vector<NewEvalutionQuestionInfo*>& list = questions[titleId];
    auto same = std::find_if(list.begin(), list.end(), [&](const NewEvalutionQuestionInfo* old) {
        return old && old->questionId == question->questionId;
    });
    if (same == list.end()) {
        list.push_back(question);
        return;
    }
    // Putting the same object again must not release it, since the list would then keep a dead
    // pointer.
    if (*same != question)
        (*same)->release();
    *same = question;
}

// Matches by question id, so the argument may be a different object from the one kept. The title
// stays in questions and titleOrder even when its list becomes empty.
void vqNewEvalutionMgrData::RemoveQuestion(NewEvalutionQuestionInfo* question, int titleId) {
    auto found = question ? questions.find(titleId) : questions.end();
    if (found == questions.end())
        return;
    auto& list = found->second;
    auto same = std::find_if(list.begin(), list.end(), [&](const NewEvalutionQuestionInfo* old) {
        return old && old->questionId == question->questionId;
    });
    if (same == list.end())
        return;
    // Taken out of the list before the release, as that may destroy the object, and question may
    // point to the same one.
    NewEvalutionQuestionInfo* old = *same;
    list.erase(same);
    old->release();
}

void vqNewEvalutionMgrData::ReleaseQuestionLists(QuestionLists& lists) {
    for (auto& [titleId, list] : lists) {
        for (NewEvalutionQuestionInfo* question : list) {
            if (question)
                question->release();
        }
    }
    lists.clear();
}

const std::vector<NewEvalutionQuestionInfo*>& vqNewEvalutionMgrData::QuestionsOf(int titleId) const {
    const auto found = questions.find(titleId);
    return found == questions.end() ? kNoQuestions : found->second;
}

std::vector<int> vqNewEvalutionMgrData::TitleIds() const {
    std::vector<int> ids;
    for (const auto& [place, titleId] : titleOrder)
        ids.push_back(titleId);
    return ids;
}

// The best reachable score per title: questions whose highest options are 5 and 3 give 8. The sum
// is 64-bit so that it can pass the int range before HeldToInt pins it.
void vqNewEvalutionMgrData::ComputeFullScores() {
    fullScores.clear();
    for (int titleId : TitleIds()) {
        int64_t sum = 0;
        for (const NewEvalutionQuestionInfo* question : QuestionsOf(titleId))
            sum += question ? question->HighestScore() : 0;
        fullScores[titleId] = HeldToInt(sum);
    }
}

// A title without questions counts 0 of 0 and so passes as complete; -1 means no title is left to
// answer.
int vqNewEvalutionMgrData::FirstIncompleteTitle() const {
    for (int titleId : TitleIds()) {
        if (CountAnswered(titleId) != CountQuestions(titleId))
            return titleId;
    }
    return -1;
}

// Goes by chosenItemId, not by score, because an option worth 0 is a valid answer.
NewEvalutionQuestionInfo* vqNewEvalutionMgrData::FirstUnansweredQuestion(int titleId) const {
    for (NewEvalutionQuestionInfo* question : QuestionsOf(titleId)) {
        if (question && question->chosenItemId < 0)
            return question;
    }
    return nullptr;
}

namespace {

// Finds the recorded item id by title and question, then the option carrying it. Null when there
// is no record or the question keeps no option with the recorded id, as is normal for the -1
// stored for a missing answer.
const TOptionInfoEva* AnsweredOption(const vqNewEvalutionMgrData::AnswerLists& answers,
                                     const NewEvalutionQuestionInfo* question) {
    const auto list = answers.find(question->titleId);
    if (list == answers.end())
        return nullptr;
    for (const auto& [questionId, itemId] : list->second) {
        if (questionId == question->questionId)
            return question->FindOption(itemId);
    }
    return nullptr;
}

}  // namespace

// Useful once questions and answers are both loaded. Choices already made are left alone, so
// calling it again changes nothing that was picked.
void vqNewEvalutionMgrData::ApplyStudentAnswers() {
    for (int titleId : TitleIds()) {
        for (NewEvalutionQuestionInfo* question : QuestionsOf(titleId)) {
            if (!question || question->chosenItemId != -1)
                continue;
            if (const TOptionInfoEva* option = AnsweredOption(studentAnswers, question)) {
                // Id and score are set together, since TitleScore and SubmitBody read the stored
                // score rather than looking the option up.
                question->chosenItemId = option->itemId;
                question->chosenScore = option->score;
            }
        }
    }
}

// Mode 1 sums the chosen scores alone. For questions without a choice, modes 2 to 4 fall back on
// the pupil's recorded answers and modes 5 and 6 on the appraiser's; other modes give 0. With one
// question chosen at 5 and another only recorded by the pupil at 3, mode 2 gives 8 and mode 1
// gives 5.
int vqNewEvalutionMgrData::TitleScore(int titleId, int mode) const {
    const AnswerLists* answers = nullptr;
    if (mode >= 2 && mode <= 4)
        answers = &studentAnswers;
    else if (mode == 5 || mode == 6)
        answers = &appraiserAnswers;
    else if (mode != 1)
        return 0;
    int64_t sum = 0;
    for (const NewEvalutionQuestionInfo* question : QuestionsOf(titleId)) {
        if (!question)
            continue;
        // Mode 1 must be tested first: answers is null then, and this branch keeps it from being
        // dereferenced.
        if (mode == 1 || question->chosenItemId >= 0)
            sum += question->chosenScore;
        else if (const TOptionInfoEva* option = AnsweredOption(*answers, question))
            sum += option->score;
    }
    return HeldToInt(sum);
}

int vqNewEvalutionMgrData::CountAnswered(int titleId) const {
    const auto& list = QuestionsOf(titleId);
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const NewEvalutionQuestionInfo* q) {
        return q && q->chosenItemId >= 0;
    }));
}

int vqNewEvalutionMgrData::CountQuestions(int titleId) const {
    const auto& list = QuestionsOf(titleId);
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const NewEvalutionQuestionInfo* q) { return q; }));
}

// A question marked kRemoved is still in its list and still counted by CountQuestions.
int vqNewEvalutionMgrData::CountRemoved(int titleId) const {
    const auto& list = QuestionsOf(titleId);
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const NewEvalutionQuestionInfo* q) {
        return q && q->modState == NewEvalutionQuestionInfo::kRemoved;
    }));
}

// Numbers the titles from 1 in the order titleNames is walked; three names get the places 1, 2 and
// 3. Without it, TitleIds would go on returning the old set after titleNames changed.
void vqNewEvalutionMgrData::RebuildTitleOrder() {
    titleOrder.clear();
    int place = 1;
    for (const auto& [titleId, name] : titleNames)
        titleOrder[place++] = titleId;
}

// Adds the reply's questions to their titles and records the titles' names. An element needs both
// "question" and "items" to count. One past a bound is dropped and the rest is still read, so
// titles already known can go on filling.
void vqNewEvalutionMgrData::ReadQuestions(vqJson* reply, bool withAnswers) {
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    bool dropped = false;
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        vqJson* element = ObjectOf((*elements)[i]);
        vqJson* head = element ? element->getObject("question", false) : nullptr;
        if (!head || !element->getArray("items"))
            continue;
        const int titleId = head->getInt("title_id", 0);
        const bool newTitle = !titleNames.count(titleId);
        // Checked before anything is created, so a dropped element leaves no question to release.
        // The title bound concerns new titles only.
        if ((newTitle && titleNames.size() >= kMaxTitles) || QuestionsOf(titleId).size() >= kMaxQuestionsPerTitle) {
            dropped = true;
            continue;
        }
        auto* question = new NewEvalutionQuestionInfo();
        dropped |= !question->Parse(head, element);
        // Parse does not read the title id, and AnsweredOption needs it to find the recorded
        // answer.
        question->titleId = titleId;
        titleNames[titleId] = head->getString("title", "");
        if (withAnswers) {
            // A missing answer is stored as -1, so a question read here has a pair in both lists
            // either way.
            studentAnswers[titleId].emplace_back(question->questionId, head->getInt("answered_stu", -1));
            appraiserAnswers[titleId].emplace_back(question->questionId, head->getInt("answered_me", -1));
        }
        // Last step, as PutQuestion takes over the creation reference and may release an older
        // question with this id.
        PutQuestion(question, titleId);
    }
    if (dropped && !m_droppedLogged) {
        m_droppedLogged = true;
        std::fprintf(stderr, "evaluation: a questions reply past %zu titles, %zu questions or %zu options was cut\n",
                     kMaxTitles, kMaxQuestionsPerTitle, NewEvalutionQuestionInfo::kMaxOptions);
    }
}

// Reads only the answer pairs, so elements without "items" count here. Both lists grow by one pair
// per element, and the pupil's size therefore bounds the appraiser's too.
void vqNewEvalutionMgrData::ReadAnswers(vqJson* reply) {
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        vqJson* element = ObjectOf((*elements)[i]);
        vqJson* head = element ? element->getObject("question", false) : nullptr;
        if (!head)
            continue;
        const int titleId = head->getInt("title_id", 0);
        auto& pupil = studentAnswers[titleId];
        if (pupil.size() >= kMaxQuestionsPerTitle)
            continue;
        const int questionId = head->getInt("question_id", 0);
        pupil.emplace_back(questionId, head->getInt("answered_stu", -1));
        appraiserAnswers[titleId].emplace_back(questionId, head->getInt("answered_me", -1));
    }
}

// The counter goes up before the request and must come down again on failure, because Finish
// lowers it only for a filed caller. The target is retained until Finish or the destructor
// releases it.
bool vqNewEvalutionMgrData::Get(const std::string& path, SEL_HttpResponse handler, const Caller& caller) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    // The number travels as user data in place of a pointer, so an unknown one is simply not found
    // in Finish.
    const intptr_t id = m_nextId++;
    vqWaitingCounter::Show(cocos2d::ccWHITE, cocos2d::ccBLACK);
    if (!client->Request(path.c_str(), this, handler, reinterpret_cast<void*>(id))) {
        vqWaitingCounter::Hide();
        return false;
    }
    m_callers[id] = caller;
    CC_SAFE_RETAIN(caller.target);
    return true;
}

// The finished text is parsed back because the client takes a JSON object. Text that does not
// parse ends here with nothing sent; the counter goes up only after a successful send, so the
// failure paths need no Hide.
bool vqNewEvalutionMgrData::Post(const std::string& path, const std::string& body, SEL_HttpResponse handler,
                                 const Caller& caller) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    vqJson json;
    if (!json.parse(body.c_str()))
        return false;
    const intptr_t id = m_nextId++;
    if (!client->RequestJsonBody(path.c_str(), this, handler, reinterpret_cast<void*>(id), true, &json))
        return false;
    vqWaitingCounter::Show(cocos2d::ccWHITE, cocos2d::ccBLACK);
    m_callers[id] = caller;
    CC_SAFE_RETAIN(caller.target);
    return true;
}

// Good means status 200, a JSON body and a normalized result of 0; anything else gives null, which
// the handlers turn into a failed status for the caller.
vqJson* vqNewEvalutionMgrData::GoodReply(int status, vqHttpResponse* response) {
    if (status != 200 || !response)
        return nullptr;
    vqJson* reply = response->getJson();
    return reply && NormalizeReplyResult(reply) == 0 ? reply : nullptr;
}

// Closes a request with one Hide for its one Show, then the callback, then the release of the
// target, which must outlive the callback.
void vqNewEvalutionMgrData::Finish(void* userData, bool good) {
    const auto found = m_callers.find(reinterpret_cast<intptr_t>(userData));
    if (found == m_callers.end())
        return;
    vqWaitingCounter::Hide();
    // Copied and erased before the callback, which may start a new request and so change
    // m_callers. After it only the copy is used.
    const Caller caller = found->second;
    m_callers.erase(found);
    // A screen held only by this request was closed meanwhile.
    if (caller.target && caller.member && !caller.target->isSingleReference())
        (caller.target->*caller.member)(good ? kStatusOk : kStatusFailed, caller.value);
    CC_SAFE_RELEASE(caller.target);
}

// Titles are emptied even if the reply failed, so the callback then sees no titles. Questions from
// earlier loads stay in their lists and are replaced by id.
void vqNewEvalutionMgrData::OnQuestionsReply(int status, vqHttpResponse* response, void* userData) {
    titleOrder.clear();
    titleNames.clear();
    vqJson* reply = GoodReply(status, response);
    if (reply)
        ReadQuestions(reply, false);
    RebuildTitleOrder();
    Finish(userData, reply != nullptr);
}

void vqNewEvalutionMgrData::OnAnsweredQuestionsReply(int status, vqHttpResponse* response, void* userData) {
    titleOrder.clear();
    titleNames.clear();
    // Cleared together with the titles, since ReadQuestions appends answer pairs and
    // AnsweredOption takes the first match; an old pair would hide the new one.
    studentAnswers.clear();
    appraiserAnswers.clear();
    vqJson* reply = GoodReply(status, response);
    if (reply)
        ReadQuestions(reply, true);
    RebuildTitleOrder();
    Finish(userData, reply != nullptr);
}

void vqNewEvalutionMgrData::OnAnswersReply(int status, vqHttpResponse* response, void* userData) {
    studentAnswers.clear();
    appraiserAnswers.clear();
    vqJson* reply = GoodReply(status, response);
    if (reply)
        ReadAnswers(reply);
    Finish(userData, reply != nullptr);
}

void vqNewEvalutionMgrData::OnTitleGroupsReply(int status, vqHttpResponse* response, void* userData) {
    titleGroups.clear();
    vqJson* reply = GoodReply(status, response);
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    for (size_t i = 0; elements && i < elements->size() && titleGroups.size() < kMaxListed; ++i) {
        if (vqJson* group = ObjectOf((*elements)[i]))
            titleGroups.push_back({group->getInt("type_id", 0), group->getString("name", "")});
    }
    Finish(userData, reply != nullptr);
}

void vqNewEvalutionMgrData::OnEditTitlesReply(int status, vqHttpResponse* response, void* userData) {
    editTitles.clear();
    vqJson* reply = GoodReply(status, response);
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    for (size_t i = 0; elements && i < elements->size() && editTitles.size() < kMaxListed; ++i) {
        if (vqJson* title = ObjectOf((*elements)[i]))
            editTitles.push_back({title->getInt("title_id", 0), title->getString("title", ""), title->getInt("type_id", 0), ""});
    }
    RebuildTitleOrder();
    Finish(userData, reply != nullptr);
}

void vqNewEvalutionMgrData::OnUserCommentReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = GoodReply(status, response);
    // Only a good reply replaces the comment; after a failed one the earlier text stays, whereas
    // the parents' comments are emptied in either case.
    if (reply) {
        vqJson* data = reply->getObject("data", false);
        vqJson* child = data ? data->getObject("child", false) : nullptr;
        userComment = child ? child->getString("content", "") : "";
    }
    Finish(userData, reply != nullptr);
}

void vqNewEvalutionMgrData::OnParentCommentsReply(int status, vqHttpResponse* response, void* userData) {
    parentComments.clear();
    vqJson* reply = GoodReply(status, response);
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    for (size_t i = 0; elements && i < elements->size() && parentComments.size() < kMaxListed; ++i) {
        if (vqJson* comment = ObjectOf((*elements)[i]))
            parentComments.push_back({comment->getInt("from_user", 0), comment->getString("content", "")});
    }
    Finish(userData, reply != nullptr);
}

void vqNewEvalutionMgrData::OnResultReply(int status, vqHttpResponse* response, void* userData) {
    Finish(userData, GoodReply(status, response) != nullptr);
}

void vqNewEvalutionMgrData::OnSubmitAnswersReply(int status, vqHttpResponse* response, void* userData) {
    // Set before OnChangeReply, whose Finish runs the callback, so the caller already sees it. A
    // later failed submission does not reset it.
    if (GoodReply(status, response))
        answersAccepted = true;
    OnChangeReply(status, response, userData);
}

void vqNewEvalutionMgrData::OnChangeReply(int status, vqHttpResponse* response, void* userData) {
    const bool good = GoodReply(status, response) != nullptr;
    // The server's text is shown for a failure with any status, as long as a JSON body came;
    // without one only the callback learns of it.
    vqJson* reply = !good && response ? response->getJson() : nullptr;
    if (reply) {
        const std::string message = GetMsgString(reply->getString("msg", ""));
        GetDialogServices().ShowMessageBox(message.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
    }
    Finish(userData, good);
}
