#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "runtime/CVQHttpClient.h"

#include <memory>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqJson;

// The evaluation months of one pupil for a pupil (role 1), a parent (2) or a teacher (3), and in its place
// the detail of one month: whether the parents, the teachers and the pupil's own comment are still open.
// Open rows go on to the details screen or the own comment, done rows show the evaluation read-only.
class vqNewEvaluationListScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/xuanze.json";
    // Months kept from one reply.
    static constexpr size_t kMaxMonths = 240;
    // Row tags: a row that does not open, and one that does.
    static constexpr int kInert = -1;
    static constexpr int kOpens = 1;

    // Null when the screen cannot be made.
    static cocos2d::CCScene* scene(int role, int studentId, int schoolId, int grade);
    static vqNewEvaluationListScene* create(int role, int studentId, int schoolId, int grade);
    ~vqNewEvaluationListScene() override;

    void onEnter() override;
    void keyBackClicked() override;

    bool IsDetailShown() const { return detailShown; }
    int GetShownMonth() const { return shownMonth; }
    CLCListView* GetMonthList() const { return monthList; }
    CLCListView* GetDetailList() const { return detailList; }
    // The rows of the list in front, in order.
    const std::vector<CLCBase*>& GetRows() const { return rows; }

private:
    vqNewEvaluationListScene(int role, int studentId, int schoolId, int grade);
    bool SetUp();
    bool TakeTemplates();
    void RequestConfigs();
    void OnConfigsReply(int status, vqHttpResponse* response, void* userData);
    void RequestAnsweredDescription(int month);
    void OnAnsweredDescriptionReply(int status, vqHttpResponse* response, void* userData);
    void BuildMonthRows(vqJson* reply);
    void BuildDescriptionRows(vqJson* reply);
    // One detail row: the done template when done (its view area opening with the tag when viewable), else
    // the open one whose button evaluates with the tag.
    void AddDetailRow(bool done, bool viewable, bool waiting, CLCBase* doneTemplate, CLCBase* openTemplate, int tag);
    CLCBase* AddRow(CLCListView* list, CLCBase* templ);
    void ShowList(bool detail);
    void ShowPupilName();
    bool Request(const std::string& path, SEL_HttpResponse handler, void* userData);

    void OnMonthTouch(cocos2d::CCNode* node, int phase);
    bool OnBackButton(int id, void* p1, void* p2, void* userData);
    bool OnEvaluateTapped(int id, void* p1, void* p2, void* userData);
    bool OnViewTapped(int id, void* p1, void* p2, void* userData);
    bool OnSelfCommentTapped(int id, void* p1, void* p2, void* userData);
    void OnMonthTapped(CLCBase* row);
    void OpenDetails(int tag, bool evaluate);

    int role = 0;
    int studentId = 0;
    int schoolId = 0;
    int grade = 0;
    bool detailShown = false;
    bool lateComment = false;
    int serverMonth = 0;
    int shownMonth = 0;
    CLCListView* monthList = nullptr;
    CLCListView* detailList = nullptr;
    // "xs_yf", "xs_bj", "xs_bjw", "xs_pj", then "bujiao01", "bujiao02"; retained.
    CLCBase* monthTemplates[6] = {};
    // "xs_jzw", "xs_jzy", "xs_lsw", "xs_lsy", "xs_pyw", "xs_pyy"; retained.
    CLCBase* detailTemplates[6] = {};
    std::unique_ptr<vqJson> keptConfigs;
    std::unique_ptr<vqJson> keptDescription;
    std::vector<CLCBase*> rows;
};
