#pragma once

#include "engine/core/CCObject.h"
#include "features/evaluation/first/data/stEvaluationParam.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class EvalutionQuestionInfo;
class vqHttpResponse;
class vqJson;

// A screen's answer to an evaluation request: 200 when the reply was good and applied, 400 otherwise, and
// the value given with the request.
typedef void (cocos2d::CCObject::*SEL_EvaluationReply)(int status, int value);
#define evaluation_selector(_SELECTOR) (SEL_EvaluationReply)(&_SELECTOR)

// The data behind one evaluation or one template edit: the template's questions per quality item, the
// answers of the pupil and of one other evaluator, the remarks and the parameters; it sends every request
// of the evaluation service. Made by the screen that starts the evaluation and retained by the screens it
// opens. UI thread only.
class vqEvalutionMgrData : public cocos2d::CCObject {
public:
    static constexpr int kStatusOk = 200;
    static constexpr int kStatusFailed = 400;
    static constexpr int kFirstItem = 1;
    static constexpr int kLastItem = 6;
    // Questions past this many in one item are dropped when a template is read.
    static constexpr size_t kMaxQuestionsPerItem = 500;

    using QuestionLists = std::map<int, std::vector<EvalutionQuestionInfo*>>;
    // Per item, (question id, option id) pairs.
    using AnswerLists = std::map<int, std::vector<std::pair<int, int>>>;

    static vqEvalutionMgrData* create();
    ~vqEvalutionMgrData() override;

    // Requests: false when there is no API client (then nothing else happens). The member is called with
    // 200 or 400 and the value only while someone besides the request still holds the target.
    // The history template of param's period with history, else the current one; a schoolId of 0 in param
    // becomes the current school's id.
    bool RequestTemplate(stEvaluationParam& param, cocos2d::CCObject* target, SEL_EvaluationReply member,
                         int value, bool history);
    // The answers of param's validator in param's role; kind 1 fills selfAnswers, 2 and 3 otherAnswers.
    bool RequestResult(const stEvaluationParam& param, cocos2d::CCObject* target, SEL_EvaluationReply member,
                       int kind);
    bool RequestRemark(const stEvaluationParam& param, cocos2d::CCObject* target, SEL_EvaluationReply member);
    bool UpdateSelfRemark(const stEvaluationParam& param, const std::string& remarkText,
                          cocos2d::CCObject* target, SEL_EvaluationReply member);
    bool Submit(cocos2d::CCObject* target, SEL_EvaluationReply member);
    bool UpdateTemplate(cocos2d::CCObject* target, SEL_EvaluationReply member);
    bool ResetTemplate(cocos2d::CCObject* target, SEL_EvaluationReply member);

    // The request bodies as sent in the "json" field.
    std::string SubmitBody() const;
    std::string TemplateUpdateBody() const;
    static std::string SelfRemarkBody(int studentId, const std::string& remarkText);

    // Puts the question (whose reference passes to the list) into the item's list: in place of the one
    // with the same id (the same local key for an added question), else at the end.
    void AddQuestion(EvalutionQuestionInfo* question, int itemId);
    // A question the server knows is marked removed; one added since the template was loaded never
    // reached the server and leaves the list at once.
    void DeleteQuestion(EvalutionQuestionInfo* question);
    static void ReleaseQuestionLists(QuestionLists& lists);
    void ComputeMaxScores();
    int FirstUnansweredItem() const;
    int CountAnswered(int item) const;
    int CountQuestions(int item) const;
    int CountRemoved(int item) const;
    void ApplySelfAnswers();
    int ItemScore(int item, int mode) const;
    // The readers of the replies, each bounded: a template's items and questions added to the lists, the
    // answers into the map given, the last remark of a remark reply into selfRemark.
    void ReadTemplate(vqJson* reply);
    static void ReadAnswers(vqJson* reply, AnswerLists* answers);
    void ReadRemark(vqJson* reply);
    // The questions of an item; empty for an item without a list.
    const std::vector<EvalutionQuestionInfo*>& QuestionsOf(int item) const;

    QuestionLists questions;
    std::map<int, int> maxScores;
    AnswerLists selfAnswers;
    AnswerLists otherAnswers;
    bool selfAnswersLoaded = false;
    bool otherAnswersLoaded = false;
    // Set by a template reply that was good; an evaluation goes on only with its template.
    bool templateLoaded = false;
    std::map<int, int> headerRows;
    bool listDirty = false;
    bool templateModified = false;
    std::string remark;
    int newQuestionItem = 0;
    std::string selfRemark;
    stEvaluationParam param;
    int valuatorRole = 1;
    std::string scrollKey;
    // The server's "msg" of the last refused action; empty when it gave none or the transfer failed.
    std::string failureMessage;

private:
    struct Caller {
        cocos2d::CCObject* target = nullptr;
        SEL_EvaluationReply member = nullptr;
        int value = 0;
    };

    bool Get(const std::string& path, SEL_HttpResponse handler, const Caller& caller);
    bool Post(const std::string& path, const std::string& body, SEL_HttpResponse handler, const Caller& caller);
    bool Track(bool sent, intptr_t id);
    // The reply when its transfer gave 200 and its result is 0; null otherwise.
    static vqJson* GoodReply(int status, vqHttpResponse* response);
    const Caller* CallerOf(void* userData) const;
    void Finish(void* userData, bool good);

    void OnTemplateReply(int status, vqHttpResponse* response, void* userData);
    void OnResultReply(int status, vqHttpResponse* response, void* userData);
    void OnRemarkReply(int status, vqHttpResponse* response, void* userData);
    void OnActionReply(int status, vqHttpResponse* response, void* userData);

    std::map<intptr_t, Caller> m_callers;
    intptr_t m_nextId = 1;
};
