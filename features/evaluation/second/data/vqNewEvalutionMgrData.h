#pragma once

#include "engine/core/CCObject.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"
#include "features/evaluation/second/data/vqNewEvaluationRecords.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class NewEvalutionQuestionInfo;
class vqHttpResponse;
class vqJson;

// The data behind one second-design evaluation or template edit: the titles in display order, their
// questions, the answers of the pupil and of the evaluator, the comments and the parameters; it sends every
// request of the second design's question, title and comment services. The screens answer as with the
// first design (SEL_EvaluationReply: 200 or 400 and the request's value). UI thread only.
class vqNewEvalutionMgrData : public cocos2d::CCObject {
public:
    static constexpr int kStatusOk = vqEvalutionMgrData::kStatusOk;
    static constexpr int kStatusFailed = vqEvalutionMgrData::kStatusFailed;
    // Bounds of what a reply may add: questions per title, titles.
    static constexpr size_t kMaxQuestionsPerTitle = 500;
    static constexpr size_t kMaxTitles = 200;
    static constexpr size_t kMaxListed = 1000;

    using QuestionLists = std::map<int, std::vector<NewEvalutionQuestionInfo*>>;
    using AnswerLists = std::map<int, std::vector<std::pair<int, int>>>;

    static vqNewEvalutionMgrData* create();
    ~vqNewEvalutionMgrData() override;

    // The period as one number: the year followed by the month in two digits.
    static int Version(int year, int month);

    // Requests: false when there is no API client, and then nothing else happens. Those that fill the
    // school write the current school's id into param when it held 0.
    bool RequestQuestions(stNewEvaluationParam& param, cocos2d::CCObject* target, SEL_EvaluationReply member,
                          int forAnswering);
    bool RequestTitleGroups(stNewEvaluationParam& param, cocos2d::CCObject* target, SEL_EvaluationReply member);
    bool RequestEditTitles(stNewEvaluationParam& param, cocos2d::CCObject* target, SEL_EvaluationReply member);
    bool RequestAnsweredQuestions(stNewEvaluationParam& param, cocos2d::CCObject* target,
                                  SEL_EvaluationReply member, int value);
    bool RequestAnswers(stNewEvaluationParam& param, cocos2d::CCObject* target, SEL_EvaluationReply member);
    bool RequestUserComment(stNewEvaluationParam& param, cocos2d::CCObject* target, SEL_EvaluationReply member);
    bool RequestParentComments(stNewEvaluationParam& param, cocos2d::CCObject* target,
                               SEL_EvaluationReply member);
    bool SubmitComment(const stNewEvaluationParam& param, const std::string& content, cocos2d::CCObject* target,
                       SEL_EvaluationReply member, int isUpdate);
    bool SubmitAnswers(cocos2d::CCObject* target, SEL_EvaluationReply member);
    bool RecoverQuestions(cocos2d::CCObject* target, SEL_EvaluationReply member);
    bool SaveQuestion(NewEvalutionQuestionInfo* question, stNewEvaluationParam& param, cocos2d::CCObject* target,
                      SEL_EvaluationReply member, int value);
    bool DeleteTitle(const stNewEvaluationParam& param, int typeId, cocos2d::CCObject* target,
                     SEL_EvaluationReply member);
    bool DeleteQuestion(const stNewEvaluationParam& param, int questionId, cocos2d::CCObject* target,
                        SEL_EvaluationReply member);
    bool SaveTitle(const stNewEvaluationParam& param, int typeId, const std::string& title,
                   cocos2d::CCObject* target, SEL_EvaluationReply member, int isNew);

    // The request bodies as sent.
    static std::string CommentBody(const stNewEvaluationParam& param, const std::string& content);
    std::string SubmitBody() const;
    std::string RecoverBody() const;
    static std::string QuestionBody(const NewEvalutionQuestionInfo& question, const stNewEvaluationParam& param);
    static std::string DeleteTitleBody(const stNewEvaluationParam& param, int typeId);
    static std::string DeleteQuestionBody(const stNewEvaluationParam& param, int questionId);
    static std::string TitleBody(const stNewEvaluationParam& param, int typeId, const std::string& title, int isNew);

    // Puts the question (whose reference passes to the list) in place of the one with its id, else at the end.
    void PutQuestion(NewEvalutionQuestionInfo* question, int titleId);
    void RemoveQuestion(NewEvalutionQuestionInfo* question, int titleId);
    static void ReleaseQuestionLists(QuestionLists& lists);
    void ComputeFullScores();
    int FirstIncompleteTitle() const;
    NewEvalutionQuestionInfo* FirstUnansweredQuestion(int titleId) const;
    void ApplyStudentAnswers();
    const std::vector<NewEvalutionQuestionInfo*>& QuestionsOf(int titleId) const;
    // Titles in display order.
    std::vector<int> TitleIds() const;
    // The score of the title in a mode: 1 the chosen options; 2 to 4 the pupil's answers where none is
    // chosen; 5 and 6 the evaluator's.
    int TitleScore(int titleId, int mode) const;
    int CountAnswered(int titleId) const;
    int CountQuestions(int titleId) const;
    int CountRemoved(int titleId) const;

    // The readers of the replies, each bounded.
    void ReadQuestions(vqJson* reply, bool withAnswers);
    void ReadAnswers(vqJson* reply);

    QuestionLists questions;
    std::map<int, int> fullScores;
    AnswerLists studentAnswers;
    AnswerLists appraiserAnswers;
    std::map<int, std::string> titleNames;
    std::map<int, int> titleOrder;
    std::vector<stEvaTitleGroup> titleGroups;
    std::vector<stEvaEditTitle> editTitles;
    bool listDirty = false;
    bool templateModified = false;
    std::string commentText;
    std::string userComment;
    stNewEvaluationParam param;
    int flowMode = 0;
    std::string editedText;
    std::vector<stEvaParentComment> parentComments;
    std::string editedTitleName;
    // Set once the server accepted the answers: a later submission of the same evaluation sends only the
    // comment.
    bool answersAccepted = false;

private:
    struct Caller {
        cocos2d::CCObject* target = nullptr;
        SEL_EvaluationReply member = nullptr;
        int value = 0;
    };

    bool Get(const std::string& path, SEL_HttpResponse handler, const Caller& caller);
    bool Post(const std::string& path, const std::string& body, SEL_HttpResponse handler, const Caller& caller);
    void RebuildTitleOrder();
    static vqJson* GoodReply(int status, vqHttpResponse* response);
    void Finish(void* userData, bool good);

    void OnQuestionsReply(int status, vqHttpResponse* response, void* userData);
    void OnAnsweredQuestionsReply(int status, vqHttpResponse* response, void* userData);
    void OnAnswersReply(int status, vqHttpResponse* response, void* userData);
    void OnTitleGroupsReply(int status, vqHttpResponse* response, void* userData);
    void OnEditTitlesReply(int status, vqHttpResponse* response, void* userData);
    void OnUserCommentReply(int status, vqHttpResponse* response, void* userData);
    void OnParentCommentsReply(int status, vqHttpResponse* response, void* userData);
    void OnSubmitAnswersReply(int status, vqHttpResponse* response, void* userData);
    void OnResultReply(int status, vqHttpResponse* response, void* userData);
    void OnChangeReply(int status, vqHttpResponse* response, void* userData);

    std::map<intptr_t, Caller> m_callers;
    intptr_t m_nextId = 1;
    bool m_droppedLogged = false;
};
