#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"
#include "runtime/CVQHttpClient.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqEvaTermInfo;
class vqHttpResponse;
class vqJson;

// One subject's result in an exam of the term.
struct stEvaExamLine {
    int subjectId = 0;
    std::string subjectName;
    double score = 0;
    std::string level;
};

bool CompareExamSubjects(const stEvaExamLine& a, const stEvaExamLine& b);

// A pupil's report for one term: his titles by title group with how often each was given, his exams of the
// term subject by subject from the score service, and the term's comments by himself, each parent and each
// teacher. The replies are kept, so a later entry builds the same page without asking again.
class vqNewEvaluationPersonReportScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/gerenbaobian.json";
    static constexpr size_t kMaxRows = 4096;

    static vqNewEvaluationPersonReportScene* create();
    // Null for a school id of 0 or below.
    static cocos2d::CCScene* scene(int schoolId);
    ~vqNewEvaluationPersonReportScene() override;

    bool init() override;
    void onEnter() override;
    void SetParam(const stNewEvaluationParam& value) { param = value; }
    // Not owned: the item list below keeps it.
    void SetTerm(vqEvaTermInfo* value) { term = value; }

    const stNewEvaluationParam& GetParam() const { return param; }
    std::vector<CLCBase*> GetRows() const;
    // A score shown with one decimal, or the level when there is one.
    static std::string ResultText(const stEvaExamLine& line);

private:
    vqNewEvaluationPersonReportScene() = default;
    bool Get(const std::string& address, SEL_HttpResponse handler);
    vqJson* Keep(int status, vqHttpResponse* response, std::unique_ptr<vqJson>* kept);
    void OnTitleTypeStaticReply(int status, vqHttpResponse* response, void* userData);
    void OnTermCommentsReply(int status, vqHttpResponse* response, void* userData);
    void OnExamScoresReply(int status, vqHttpResponse* response, void* userData);
    void OnSubjectsReply(int status, vqHttpResponse* response, void* userData);
    void BuildPage();
    CLCBase* AddRow(CLCBase* templ);
    void AddHeading(const std::string& text, int authorId);
    void AddTitleRows();
    void AddExamRows();
    void AddCommentRows();
    void AddComment(const std::string& content);

    int schoolId = 0;
    stNewEvaluationParam param;
    vqEvaTermInfo* term = nullptr;
    std::unique_ptr<vqJson> titleStatistics;
    std::unique_ptr<vqJson> comments;
    std::unique_ptr<vqJson> examScores;
    std::map<int, std::string> subjectNames;
    CLCListView* page = nullptr;
    // "ger", "pingde", "mingc", "pingy", "kemu", "Panel_10"; retained.
    CLCBase* templates[6] = {};
};
