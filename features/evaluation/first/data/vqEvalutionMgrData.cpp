/*
 * Talks to the evaluation service and keeps what it returns: questions and answers are held in
 * maps keyed by quality item 1 to 6. Each request passes through Get or Post, which file the
 * caller under a fresh id and send that id along as user data. The reply handler looks at the
 * reply with GoodReply, stores its content and ends in Finish, which drops the entry, hides the
 * waiting box and calls the screen. The question lists own one reference to each question, and the
 * body builders and score sums read those same lists. A template must therefore be loaded before a
 * body or a score means anything.
 */
#include "features/evaluation/first/data/vqEvalutionMgrData.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/evaluation/first/data/EvalutionQuestionInfo.h"
#include "features/evaluation/first/data/TOptionInfo.h"
#include "runtime/vqReplyChecks.h"
#include "ui/layers/vqWaitingCounter.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

std::string Num(int value) {
    return std::to_string(value);
}

// Sums of the server's scores are taken in 64 bits and shown or sent within the int range.
int HeldToInt(int64_t value) {
    // A sum of 3000000000 comes back as 2147483647, where a plain cast would typically turn
    // negative.
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// An element without an id is read as 0 by the callers, so it fails this range check and is
// skipped.
bool IsItem(int item) {
    return item >= vqEvalutionMgrData::kFirstItem && item <= vqEvalutionMgrData::kLastItem;
}

// Gives null for a null node and for any other kind of node, so the readers can pass array
// elements straight in and test one result.
vqJson* ObjectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

// The caller tells whether this is the first member of its object; exactly the first one must say
// so, or the commas come out wrong.
void AppendMember(std::string* out, const char* key, bool first) {
    if (!first)
        out->push_back(',');
    vqJsonNode::appendQuotedText(out, key);
    out->push_back(':');
}

void AppendInt(std::string* out, const char* key, int value, bool first = false) {
    AppendMember(out, key, first);
    *out += Num(value);
}

// The text goes through appendQuotedText, so the callers pass it raw and must not add quotes of
// their own.
void AppendString(std::string* out, const char* key, const std::string& value, bool first = false) {
    AppendMember(out, key, first);
    vqJsonNode::appendQuotedText(out, value.c_str());
}

// QuestionsOf returns a reference, so the empty answer has to be an object that outlives the call.
const std::vector<EvalutionQuestionInfo*> kNoQuestions;

}  // namespace

// The object comes back autoreleased; whoever wants it beyond the current pool must retain it.
vqEvalutionMgrData* vqEvalutionMgrData::create() {
    auto* data = new vqEvalutionMgrData();
    data->autorelease();
    return data;
}

vqEvalutionMgrData::~vqEvalutionMgrData() {
    // A request dropped with the manager still counted on the waiting box.
    for (auto& [id, caller] : m_callers) {
        vqWaitingCounter::Hide();
        CC_SAFE_RELEASE(caller.target);
    }
    // The map holds plain pointers, so destroying it would not give back the references it owns.
    ReleaseQuestionLists(questions);
}

bool vqEvalutionMgrData::RequestTemplate(stEvaluationParam& requestParam, cocos2d::CCObject* target,
                                         SEL_EvaluationReply member, int value, bool history) {
    // Checked before anything is changed: without a client, both the parameters and templateLoaded
    // stay as they were.
    if (!vqApp::GetApiClient())
        return false;
    // This writes into the caller's own struct. When that is the manager's param, the id also
    // reaches ResetTemplate and the template update body.
    if (requestParam.schoolId == 0)
        requestParam.schoolId = GetSessionDataServices().GetSchoolZoneId();
    // Cleared before sending, so a failed reply leaves it false and a screen can tell that it must
    // ask again.
    templateLoaded = false;
    const std::string school = "schoolid=" + Num(requestParam.schoolId) + "&grade=" + Num(requestParam.grade);
    const std::string path = history ? "/evaluation/school/histemplate?" + school + "&year=" +
                                           Num(requestParam.year) + "&month=" + Num(requestParam.month)
                                     : "/evaluation/school/template?" + school;
    return Get(path, httpresponse_selector(vqEvalutionMgrData::OnTemplateReply), {target, member, value});
}

// The kind is not sent to the server, which sees only the role in the parameters. It travels as
// the caller's value, and OnResultReply uses it to choose the map to fill.
bool vqEvalutionMgrData::RequestResult(const stEvaluationParam& p, cocos2d::CCObject* target,
                                       SEL_EvaluationReply member, int kind) {
    const std::string path = "/evaluation/evaluate/result?studentid=" + Num(p.studentId) +
                             "&validatorid=" + Num(p.validatorId) + "&role=" + Num(p.role) +
                             "&schoolid=" + Num(p.schoolId) + "&year=" + Num(p.year) + "&month=" +
                             Num(p.month) + "&grade=" + Num(p.grade);
    return Get(path, httpresponse_selector(vqEvalutionMgrData::OnResultReply), {target, member, kind});
}

bool vqEvalutionMgrData::RequestRemark(const stEvaluationParam& p, cocos2d::CCObject* target,
                                       SEL_EvaluationReply member) {
    const std::string path = "/evaluation/evaluate/remark?studentid=" + Num(p.studentId) + "&role=" + Num(p.role);
    return Get(path, httpresponse_selector(vqEvalutionMgrData::OnRemarkReply), {target, member, 0});
}

bool vqEvalutionMgrData::UpdateSelfRemark(const stEvaluationParam& p, const std::string& remarkText,
                                          cocos2d::CCObject* target, SEL_EvaluationReply member) {
    return Post("/evaluation/evaluate/update-selfremark", SelfRemarkBody(p.studentId, remarkText),
                httpresponse_selector(vqEvalutionMgrData::OnActionReply), {target, member, 0});
}

bool vqEvalutionMgrData::Submit(cocos2d::CCObject* target, SEL_EvaluationReply member) {
    return Post("/evaluation/evaluate/submit", SubmitBody(),
                httpresponse_selector(vqEvalutionMgrData::OnActionReply), {target, member, 0});
}

bool vqEvalutionMgrData::UpdateTemplate(cocos2d::CCObject* target, SEL_EvaluationReply member) {
    return Post("/evaluation/school/template-update", TemplateUpdateBody(),
                httpresponse_selector(vqEvalutionMgrData::OnActionReply), {target, member, 0});
}

// Uses the school and grade of the param field, which must be set beforehand. The reply is handled
// as a plain action and brings no questions into the lists, so the screen has to request the
// template again afterwards.
bool vqEvalutionMgrData::ResetTemplate(cocos2d::CCObject* target, SEL_EvaluationReply member) {
    const std::string path = "/evaluation/school/template-reset?schoolid=" + Num(param.schoolId) + "&grade=" +
                             Num(param.grade);
    return Get(path, httpresponse_selector(vqEvalutionMgrData::OnActionReply), {target, member, 0});
}

std::string vqEvalutionMgrData::SelfRemarkBody(int studentId, const std::string& remarkText) {
    std::string body = "{";
    AppendInt(&body, "studentid", studentId, true);
    AppendString(&body, "remark", remarkText);
    return body + "}";
}

// Writes one option object for each question in item order and skips none: a question whose
// chosenOptionId is -1 goes out with that value. Completeness is for the caller to check first,
// with FirstUnansweredItem.
std::string vqEvalutionMgrData::SubmitBody() const {
    std::string body = "{";
    AppendInt(&body, "StudentId", param.studentId, true);
    AppendInt(&body, "ValuatorId", param.evaluatorId);
    AppendInt(&body, "ValuatorRole", valuatorRole);
    AppendString(&body, "Remark", remark);
    // The objects are collected apart from the body so that the whole "options" member can be left
    // out when there are no questions.
    std::string options;
    for (int item = kFirstItem; item <= kLastItem; ++item) {
        for (const EvalutionQuestionInfo* question : QuestionsOf(item)) {
            options += options.empty() ? "{" : ",{";
            AppendInt(&options, "QualityItemId", item, true);
            AppendInt(&options, "QuestionId", question->id);
            AppendInt(&options, "OptionId", question->chosenOptionId);
            AppendInt(&options, "Score", question->chosenScore);
            options += "}";
        }
    }
    if (!options.empty()) {
        AppendMember(&body, "options", false);
        body += "[" + options + "]";
    }
    return body + "}";
}

// Writes the question lists as one array, where the state of a question decides how much is sent.
// A removed one carries its ids without options, an unchanged one only its id, title and state,
// and any other one its options in full. Removed questions stay in the lists so that this body can
// report them.
std::string vqEvalutionMgrData::TemplateUpdateBody() const {
    std::string body = "[";
    for (int item = kFirstItem; item <= kLastItem; ++item) {
        for (const EvalutionQuestionInfo* question : QuestionsOf(item)) {
            // A size of 1 means that only the opening bracket has been written, so this is the
            // first object and needs no comma.
            body += body.size() == 1 ? "{" : ",{";
            AppendInt(&body, "QuestionId", question->id, true);
            AppendString(&body, "Title", question->title);
            if (question->state == EvalutionQuestionInfo::kRemoved) {
                AppendInt(&body, "IsModify", question->state);
                AppendInt(&body, "ItemId", item);
                AppendInt(&body, "SchoolId", param.schoolId);
                AppendInt(&body, "Grade", param.grade);
            } else if (question->state == EvalutionQuestionInfo::kUnchanged) {
                AppendInt(&body, "IsModify", question->state);
            } else {
                AppendInt(&body, "ItemId", item);
                AppendInt(&body, "SchoolId", param.schoolId);
                AppendInt(&body, "Grade", param.grade);
                AppendInt(&body, "IsModify", question->state);
                AppendMember(&body, "Options", false);
                body += "[";
                for (size_t i = 0; i < question->options.size(); ++i) {
                    const TOptionInfo* option = question->options[i];
                    body += i ? ",{" : "{";
                    AppendInt(&body, "OptionId", option->id, true);
                    AppendString(&body, "Content", option->content);
                    AppendString(&body, "No", option->label);
                    AppendInt(&body, "Score", option->score);
                    body += "}";
                }
                body += "]";
            }
            body += "}";
        }
    }
    return body + "]";
}

// Takes over the caller's reference. An added question is matched by local key against added ones
// only, and any other by id against those that are not added, so a key and a server id are never
// compared. For example, a second question with id 12 takes the place of the first and keeps its
// position in the list.
void vqEvalutionMgrData::AddQuestion(EvalutionQuestionInfo* question, int itemId) {
    if (!question)
        return;
    std::vector<EvalutionQuestionInfo*>& list = questions[itemId];
    const bool added = question->state == EvalutionQuestionInfo::kAdded;
    auto same = std::find_if(list.begin(), list.end(), [&](const EvalutionQuestionInfo* old) {
        return added ? old->state == EvalutionQuestionInfo::kAdded && old->localKey == question->localKey
                     : old->state != EvalutionQuestionInfo::kAdded && old->id == question->id;
    });
    if (same == list.end()) {
        list.push_back(question);
        return;
    }
    // The replaced question loses the list's reference. If the same object is handed in again it
    // must not be released, as that could destroy what the list goes on holding.
    if (*same != question)
        (*same)->release();
    *same = question;
}

// Sets both flags for either kind of question, so the screen rebuilds its rows and offers to save.
// The pointer may be dead after the call if the question had been added locally, so callers must
// not use it again.
void vqEvalutionMgrData::DeleteQuestion(EvalutionQuestionInfo* question) {
    if (!question)
        return;
    templateModified = true;
    listDirty = true;
    if (question->state != EvalutionQuestionInfo::kAdded) {
        question->state = EvalutionQuestionInfo::kRemoved;
        return;
    }
    // The item is not given, so each list is searched for the pointer itself. The loop returns
    // right after the erase, and the invalidated iterator is not used again.
    for (auto& [item, list] : questions) {
        auto found = std::find(list.begin(), list.end(), question);
        if (found != list.end()) {
            list.erase(found);
            question->release();
            return;
        }
    }
}

// Gives back the lists' reference to each question and then empties the map, so that a second
// call, or the destructor later, releases nothing twice.
void vqEvalutionMgrData::ReleaseQuestionLists(QuestionLists& lists) {
    for (auto& [item, list] : lists) {
        for (EvalutionQuestionInfo* question : list)
            question->release();
    }
    lists.clear();
}

// Looks the item up with find, as indexing the map would insert an empty list and could not be
// done in a const method.
const std::vector<EvalutionQuestionInfo*>& vqEvalutionMgrData::QuestionsOf(int item) const {
    const auto found = questions.find(item);
    return found == questions.end() ? kNoQuestions : found->second;
}

// Must run again after a template is loaded, since the headers and counters read the stored
// maxima. Two questions whose highest scores are 5 and 10 give their item 15; an item without
// questions gets 0.
void vqEvalutionMgrData::ComputeMaxScores() {
    maxScores.clear();
    for (int item = kFirstItem; item <= kLastItem; ++item) {
        int64_t sum = 0;
        for (const EvalutionQuestionInfo* question : QuestionsOf(item))
            sum += question->HighestScore();
        maxScores[item] = HeldToInt(sum);
    }
}

// Returns the item number, 1 to 6, of the first gap in item order. The result is -1 when nothing
// is open, which is also the case when no questions are loaded, so templateLoaded has to be
// checked separately.
int vqEvalutionMgrData::FirstUnansweredItem() const {
    for (int item = kFirstItem; item <= kLastItem; ++item) {
        for (const EvalutionQuestionInfo* question : QuestionsOf(item)) {
            if (question->chosenOptionId == -1)
                return item;
        }
    }
    return -1;
}

int vqEvalutionMgrData::CountAnswered(int item) const {
    const auto& list = QuestionsOf(item);
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [](const EvalutionQuestionInfo* q) { return q->chosenOptionId >= 0; }));
}

int vqEvalutionMgrData::CountQuestions(int item) const {
    return static_cast<int>(QuestionsOf(item).size());
}

// Removed questions are still included in CountQuestions; subtracting this count gives the number
// still shown.
int vqEvalutionMgrData::CountRemoved(int item) const {
    const auto& list = QuestionsOf(item);
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const EvalutionQuestionInfo* q) {
        return q->state == EvalutionQuestionInfo::kRemoved;
    }));
}

namespace {

// The option that the answers name for the question, or null.
const TOptionInfo* AnsweredOption(const vqEvalutionMgrData::AnswerLists& answers,
                                  const EvalutionQuestionInfo* question) {
    const auto list = answers.find(question->itemId);
    if (list == answers.end())
        return nullptr;
    // If a question id appears twice, the first pair decides.
    for (const auto& [questionId, optionId] : list->second) {
        if (questionId == question->id)
            return question->FindOption(optionId);
    }
    return nullptr;
}

}  // namespace

// Needs both the template and the pupil's answers. It fills only questions still at -1, so a
// choice the evaluator has already made is kept, and a question without a matching answer stays
// open. Id and score are set together because the submitted body sends both.
void vqEvalutionMgrData::ApplySelfAnswers() {
    for (int item = kFirstItem; item <= kLastItem; ++item) {
        for (EvalutionQuestionInfo* question : QuestionsOf(item)) {
            if (question->chosenOptionId != -1)
                continue;
            if (const TOptionInfo* option = AnsweredOption(selfAnswers, question)) {
                question->chosenOptionId = option->id;
                question->chosenScore = option->score;
            }
        }
    }
}

// Mode 1 sums the chosen scores alone. Modes 2 to 4 fall back on the pupil's answer where nothing
// is chosen, and modes 5 and 6 on the other evaluator's; any other mode gives 0. In mode 2, one
// question chosen at 3 and one unchosen whose pupil answer is worth 5 make 8.
int vqEvalutionMgrData::ItemScore(int item, int mode) const {
    const AnswerLists* answers = nullptr;
    if (mode >= 2 && mode <= 4)
        answers = &selfAnswers;
    else if (mode == 5 || mode == 6)
        answers = &otherAnswers;
    else if (mode != 1)
        return 0;
    int64_t sum = 0;
    for (const EvalutionQuestionInfo* question : QuestionsOf(item)) {
        // In mode 1 answers is null; testing the mode first keeps that pointer from being followed
        // below.
        if (mode == 1 || question->chosenOptionId >= 0) {
            sum += question->chosenScore;
        } else if (const TOptionInfo* option = AnsweredOption(*answers, question)) {
            sum += option->score;
        }
    }
    return HeldToInt(sum);
}

// Files the caller before the request is sent, because the reply finds its way back only through
// this id. The target is retained for as long as the entry exists.
bool vqEvalutionMgrData::Get(const std::string& path, SEL_HttpResponse handler, const Caller& caller) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    const intptr_t id = m_nextId++;
    m_callers[id] = caller;
    CC_SAFE_RETAIN(caller.target);
    // A GET shows the box before it is queued.
    vqWaitingCounter::Show(cocos2d::ccWHITE, cocos2d::ccBLACK);
    const bool sent = client->Request(path.c_str(), this, handler, reinterpret_cast<void*>(id));
    // No reply will come for a request that was not queued, so the box shown above has to be taken
    // back here.
    if (!sent)
        vqWaitingCounter::Hide();
    return Track(sent, id);
}

bool vqEvalutionMgrData::Post(const std::string& path, const std::string& body, SEL_HttpResponse handler,
                              const Caller& caller) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    const intptr_t id = m_nextId++;
    m_callers[id] = caller;
    CC_SAFE_RETAIN(caller.target);
    vqHttpParams params;
    // The JSON text is sent as the value of one form field, not as the raw request body.
    params.add("json", body.c_str());
    const bool sent = client->PostForm(path.c_str(), this, handler, reinterpret_cast<void*>(id), true, &params);
    // A post shows the box once it is queued.
    if (sent)
        vqWaitingCounter::Show(cocos2d::ccWHITE, cocos2d::ccBLACK);
    return Track(sent, id);
}

// Undoes the entry and the retain of a request that could not be queued. The target's member is
// not called in that case; the caller learns of it only from the false result.
bool vqEvalutionMgrData::Track(bool sent, intptr_t id) {
    if (sent)
        return true;
    CC_SAFE_RELEASE(m_callers[id].target);
    m_callers.erase(id);
    return false;
}

// Gathers the failures into one null: a status other than 200, no response, no JSON, or a result
// other than 0.
vqJson* vqEvalutionMgrData::GoodReply(int status, vqHttpResponse* response) {
    if (status != 200 || !response)
        return nullptr;
    vqJson* reply = response->getJson();
    return reply && NormalizeReplyResult(reply) == 0 ? reply : nullptr;
}

// The pointer leads into the map and is valid only until Finish erases the entry.
const vqEvalutionMgrData::Caller* vqEvalutionMgrData::CallerOf(void* userData) const {
    const auto found = m_callers.find(reinterpret_cast<intptr_t>(userData));
    return found == m_callers.end() ? nullptr : &found->second;
}

// Ends a request exactly once: an id that is no longer filed returns before the waiting box is
// touched, so its count cannot drop twice.
void vqEvalutionMgrData::Finish(void* userData, bool good) {
    const auto found = m_callers.find(reinterpret_cast<intptr_t>(userData));
    if (found == m_callers.end())
        return;
    vqWaitingCounter::Hide();
    // The entry is copied and erased before the call, as the member may send the next request at
    // once and change the map.
    const Caller caller = found->second;
    m_callers.erase(found);
    // A screen held only by this request was closed meanwhile.
    if (caller.target && caller.member && !caller.target->isSingleReference())
        (caller.target->*caller.member)(good ? kStatusOk : kStatusFailed, caller.value);
    // Comes last, because it may destroy a screen that held the final reference to this manager;
    // no field may be touched after it.
    CC_SAFE_RELEASE(caller.target);
}

// The questions are stored before Finish, since the screen's member reads them during that call. A
// failed reply leaves the lists as they are.
void vqEvalutionMgrData::OnTemplateReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = GoodReply(status, response);
    if (reply) {
        ReadTemplate(reply);
        templateLoaded = true;
    }
    Finish(userData, reply != nullptr);
}

// Adds to the lists already present and does not clear them. Anyone loading a template afresh must
// call ReleaseQuestionLists first, or old questions that the reply does not name would remain.
void vqEvalutionMgrData::ReadTemplate(vqJson* reply) {
    std::vector<vqJsonNode*>* items = reply->getArray("data");
    if (!items)
        return;
    bool dropped = false;
    for (vqJsonNode* element : *items) {
        vqJson* item = ObjectOf(element);
        const int itemId = item ? item->getInt("id", 0) : 0;
        // Only the six quality items are shown and sent back.
        if (!IsItem(itemId))
            continue;
        // Creates the item's list even if it turns out to have no questions.
        questions[itemId];
        std::vector<vqJsonNode*>* list = item->getArray("questions");
        for (size_t i = 0; list && i < list->size(); ++i) {
            vqJson* object = ObjectOf((*list)[i]);
            if (!object)
                continue;
            // The limit is tested before the object is created: with 500 in the list, the next one
            // ends this item, and reading goes on with the following item.
            if (questions[itemId].size() >= kMaxQuestionsPerItem) {
                dropped = true;
                break;
            }
            auto* question = new EvalutionQuestionInfo();
            question->ParseJson(object);
            // Set after parsing, so the item that encloses the question has the last word.
            // AnsweredOption and the screens use this field to find the right answer list.
            question->itemId = itemId;
            AddQuestion(question, itemId);
        }
    }
    if (dropped)
        std::fprintf(stderr, "evaluation: template items keep their first %zu questions\n", kMaxQuestionsPerItem);
}

// The value filed with the request chooses the map: 1 means the pupil's answers, anything else the
// other evaluator's.
void vqEvalutionMgrData::OnResultReply(int status, vqHttpResponse* response, void* userData) {
    const Caller* caller = CallerOf(userData);
    const bool self = caller && caller->value == 1;
    AnswerLists* answers = self ? &selfAnswers : &otherAnswers;
    // Emptied before the reply is judged, so a failure shows up as an empty map and a false flag
    // instead of the answers of an earlier request.
    answers->clear();
    (self ? selfAnswersLoaded : otherAnswersLoaded) = false;
    vqJson* reply = GoodReply(status, response);
    if (reply && caller) {
        ReadAnswers(reply, answers);
        (self ? selfAnswersLoaded : otherAnswersLoaded) = true;
    }
    Finish(userData, reply != nullptr);
}

// Appends to the map given, so the caller clears it first. A missing option id becomes -1, which
// the readers treat as unanswered, and elements past the limit of an item are ignored.
void vqEvalutionMgrData::ReadAnswers(vqJson* reply, AnswerLists* answers) {
    std::vector<vqJsonNode*>* elements = reply->getArray("data");
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        vqJson* answer = ObjectOf((*elements)[i]);
        const int item = answer ? answer->getInt("itemid", 0) : 0;
        if (!IsItem(item))
            continue;
        auto& list = (*answers)[item];
        if (list.size() < kMaxQuestionsPerItem)
            list.emplace_back(answer->getInt("questionid", 0), answer->getInt("optionid", -1));
    }
}

void vqEvalutionMgrData::OnRemarkReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = GoodReply(status, response);
    if (reply)
        ReadRemark(reply);
    Finish(userData, reply != nullptr);
}

// Only the last element counts. An empty or missing array leaves selfRemark unchanged, while an
// element without a remark sets it to the empty text.
void vqEvalutionMgrData::ReadRemark(vqJson* reply) {
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    vqJson* last = elements && !elements->empty() ? ObjectOf(elements->back()) : nullptr;
    if (last)
        selfRemark = last->getString("remark", "");
}

// Serves the four requests that change something on the server. The message is read only when the
// transfer worked but the result was refused; a later success empties it again. It is set before
// Finish so that the screen's member can show it.
void vqEvalutionMgrData::OnActionReply(int status, vqHttpResponse* response, void* userData) {
    const bool good = GoodReply(status, response) != nullptr;
    vqJson* reply = !good && status == 200 && response ? response->getJson() : nullptr;
    failureMessage = reply ? reply->getString("msg", "") : "";
    Finish(userData, good);
}
