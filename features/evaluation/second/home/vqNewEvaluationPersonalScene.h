#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "runtime/CVQHttpClient.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqHttpResponse;
class vqJson;

// One title group's share of the pupil's points, held between 0 and 100.
struct stEvaTypePercent {
    int typeId = 0;
    std::string name;
    int percent = 0;
};

// A pupil's evaluation home: who he is, one fruit tree per title with his points as fruit, a row for his exam
// achievement and a radar chart of his title groups. Viewer roles: 1 the pupil, 2 a parent, 3 a teacher of
// his class, 0 a viewer who may not evaluate.
class vqNewEvaluationPersonalScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/xsshouye.json";
    // Records kept from one reply: titles, exam records and title groups.
    static constexpr size_t kMaxTitles = 200;
    static constexpr size_t kMaxExamRecords = 4096;
    static constexpr size_t kMaxTypes = 64;
    static constexpr int kRadarZOrder = 100;

    static vqNewEvaluationPersonalScene* create();
    // Null when the screen cannot be made; the flag is not read.
    static cocos2d::CCScene* scene(bool flag, int viewerRole, int studentId);
    ~vqNewEvaluationPersonalScene() override;

    bool init() override;
    void onEnter() override;

    // The tree template a total takes, its level and the points of that level.
    static const char* TreeOf(int total);
    static int LevelOf(int total);
    static int PointsOf(int total);
    // Points of one exam level: "A" 10 down to "D" 7, anything else 0.
    static int ExamPoints(const char* level);

    int GetStudentId() const { return studentId; }
    int GetSchoolId() const { return schoolId; }
    int GetGrade() const { return grade; }
    int GetClassId() const { return classId; }
    CLCListView* GetRowList() const { return rowList; }
    // The tree rows in the order they were placed.
    const std::vector<CLCBase*>& GetTrees() const { return trees; }
    const std::vector<std::unique_ptr<stEvaTypePercent>>& GetTypePercents() const { return typePercents; }
    // The hexagon's corners as last drawn, in the radar panel's space.
    const std::vector<cocos2d::CCPoint>& GetRadarCorners() const { return radarCorners; }

private:
    vqNewEvaluationPersonalScene() = default;
    bool BuildPage();
    bool Request(const std::string& path, SEL_HttpResponse handler);
    void RequestBelongInfo();
    void OnBelongInfoReply(int status, vqHttpResponse* response, void* userData);
    void RequestClassInfo(int classId);
    void OnClassInfoReply(int status, vqHttpResponse* response, void* userData);
    void RequestTitles();
    void OnTitlesReply(int status, vqHttpResponse* response, void* userData);
    void RequestExamRecords();
    void OnExamRecordsReply(int status, vqHttpResponse* response, void* userData);
    void RequestTypePercents();
    void OnTypePercentsReply(int status, vqHttpResponse* response, void* userData);
    void AddTitleRows(vqJson* reply);
    void PlaceRow(CLCBase* row);
    void RelayoutRows();
    CLCBase* MakeTitleRow(vqJson* json, int total);
    void ShowFruits(CLCBase* group, int level, int points);
    void DrawRadar();
    void FillRadarLabels();

    bool OnReportButton(int id, void* p1, void* p2, void* userData);
    bool OnHistoryButton(int id, void* p1, void* p2, void* userData);
    bool OnEvaluateButton(int id, void* p1, void* p2, void* userData);
    bool OnRadarToggle(int id, void* p1, void* p2, void* userData);
    bool OnRulesButton(int id, void* p1, void* p2, void* userData);

    int viewerRole = 0;
    int studentId = 0;
    int schoolId = 0;
    std::string schoolName;
    int grade = 0;
    int classId = 0;
    CLCListView* rowList = nullptr;
    // "pingg" and the trees "shu03", "shu02", "shu01"; retained.
    CLCBase* rowTemplate = nullptr;
    CLCBase* treeTemplates[3] = {};
    CLCBase* openRow = nullptr;
    CLCBase* radarPanel = nullptr;
    CLCCheckButton* evaluateBox = nullptr;
    CLCCheckButton* radarBox = nullptr;
    std::vector<std::unique_ptr<stEvaTypePercent>> typePercents;
    std::vector<CLCBase*> trees;
    std::vector<cocos2d::CCPoint> radarCorners;
};
