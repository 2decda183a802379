#pragma once

#include "engine/core/ccTypes.h"
#include "features/evaluation/first/common/CEvaluationBaseScene.h"
#include "features/evaluation/first/common/stEvaluationItem.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqJson;

// One quality item's score in the term shown; apples are the six parts of the total it reaches.
struct stEvaluationItemScore {
    int id = 0;
    std::string name;
    int score = 0;
    int total = 0;
    int apples = 0;
    // score * 6 / total truncated, held to 0..6 (0 for a total of 0), computed in 64 bits.
    static int ApplesOf(int score, int total);
};

struct stEvaluationStudentInfo {
    int id = 0;
    std::string name;
    int grade = 0;
    std::string className;
    std::string schoolName;
    std::string areaName;
};

// A pupil's evaluation home: his name and a tree with one branch per quality item whose apples show the
// item's score, the status of the current period with the start button, and the scores given by himself,
// his parents and his teachers. Mode: 0 a viewer, 1 the pupil himself, 2 a parent, 3 a teacher.
class vqEvaluationPersonalScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/home.json";
    static constexpr float kCelebrationSeconds = 1.6f;
    static constexpr int kRulesKind = 10;

    static vqEvaluationPersonalScene* create();
    // Null when the screen cannot be made.
    static cocos2d::CCScene* scene(int mode, int studentId);
    ~vqEvaluationPersonalScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Set by openers that know the pupil's status before the push.
    void SetStatus(bool begun, bool selfDone, bool viewerDone, int daysLeft);
    // The term picker's answer: false for the term already shown.
    bool OnTermSelected(int kind, int grade, int term, int year);

    int GetStudentId() const { return studentId; }
    int GetShownGrade() const { return grade; }
    const std::vector<stEvaluationItemScore>& GetItemScores() const { return itemScores; }
    CLCBase* GetTree() const { return tree; }
    CLCBase* GetCelebrated() const { return celebrated; }
    const std::vector<CLCBase*>& GetItemPanels() const { return itemPanels; }
    CLCListView* GetList() const { return list; }
    // Requests of this screen whose replies have not been handled yet.
    int GetPendingReplies() const { return pendingReplies; }

private:
    vqEvaluationPersonalScene() = default;
    CLCBase* Template(const char* name);
    CLCBase* AddRow(CLCBase* templ, int key, int order);
    void RemoveRowsWithKey(int key);
    void SortRows();
    CLCBase* HeaderRow();
    void BuildHeader();
    void ShowTree(CLCBase* header, int type);
    static int TreeTypeOf(int grade, int current);
    bool Get(const std::string& path, SEL_HttpResponse handler, void* userData = nullptr);
    void RequestZones();
    void RequestTotalScore();
    void RequestStudentInfo();
    void RequestItemScores(int year);
    void RequestStatus();
    void ShowStatus();
    void AddFinishedRow(const char* key);
    void AddStartRow(bool withButton);
    void AddLeftDaysRow(int days);
    void AddEvaluatorRow(int key, const std::vector<int>& ids, const char* caption, int score);
    void DrawItemScores();
    void EndCelebration();
    void RemoveCelebration(float);
    void ShakeNode(float scaleFactor, cocos2d::CCNode* node, float angle);

    void OnZonesReply(int status, vqHttpResponse* response, void* userData);
    void OnTotalScoreReply(int status, vqHttpResponse* response, void* userData);
    void OnItemsLoaded(int status, vqHttpResponse* response, void* userData);
    void OnStudentInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnItemScoresReply(int status, vqHttpResponse* response, void* userData);
    void OnLeftDaysReply(int status, vqHttpResponse* response, void* userData);
    void OnStatusReply(int status, vqHttpResponse* response, void* userData);
    bool OnBranchTapped(int id, void* p1, void* p2, void* userData);
    bool OnStartEvaluation(int id, void* p1, void* p2, void* userData);
    bool OnTermButton(int id, void* p1, void* p2, void* userData);
    bool OnRulesButton(int id, void* p1, void* p2, void* userData);
    bool OnEvaluatorRowTapped(int id, void* p1, void* p2, void* userData);

    bool loadItems = true;
    int mode = 1;
    int studentId = 0;
    int schoolId = 0;
    int classId = 0;
    int grade = 0;
    int term = 0;
    bool isBegin = false;
    int64_t periodDate = 0;
    int treeType = 2;
    std::vector<stEvaluationItem> items;
    std::vector<stEvaluationItemScore> itemScores;
    cocos2d::ccColor3B highlightColour = cocos2d::ccWHITE;
    stEvaluationStudentInfo student;
    bool studentKnown = false;
    CLCListView* list = nullptr;
    // Row templates, retained.
    CLCBase* headerTemplate = nullptr;
    CLCBase* startTemplate = nullptr;
    CLCBase* evaluatorTemplate = nullptr;
    CLCBase* statusTemplate = nullptr;
    CLCBase* dateTemplate = nullptr;
    CLCBase* emptyTemplate = nullptr;
    bool refreshOnEnter = false;
    bool statusGiven = false;
    bool selfEvaluated = false;
    bool evaluated = false;
    int leftDays = 0;
    CLCBase* itemContainer = nullptr;
    CLCBase* tree = nullptr;
    CLCBase* celebrated = nullptr;
    CLCBase* termLabel = nullptr;
    std::vector<CLCBase*> itemPanels;
    // Numbers the item-score requests: a reply for a term no longer shown is dropped.
    intptr_t itemScoreRequest = 0;
    int pendingReplies = 0;
};
