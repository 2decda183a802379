#pragma once

#include "base/vqJson.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqBandPie;
class vqHttpResponse;
class vqScoreQueryTarget;

// One subject of a class exam: its class and grade figures, the band pie of the subject and the class's
// pupils by the subject's score, class rank or grade rank, a page at a time.
class vqClassSubjectScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ScoreQuery/bjcj.json";
    enum Order { kHeader = 10, kPie = 20, kCaption = 40, kSortBar = 50, kFirstRow = 1000 };

    // The subject summary is copied: the detail panel below may refill its own.
    static vqClassSubjectScene* create(int classId, int examId, vqJson* subject);
    static cocos2d::CCScene* scene(int classId, int examId, vqJson* subject);
    ~vqClassSubjectScene() override;
    bool init() override;
    void onEnter() override;

    vqBandPie* bandPie() const { return m_bandPie; }
    CLCListView* scoreList() const { return m_scoreList; }
    // The pupils in the order shown.
    const std::vector<CLCBase*>& rows() const { return m_rows; }
    CLCBase* sortTab(int key) const;
    void ShowNextPage();

    vqScoreQueryTarget* target = nullptr;
    int publishFlags = 0;

private:
    vqClassSubjectScene(int classId, int examId, vqJson* subject);
    bool BuildLayout();
    void ShowSubjectInfo();
    void ShowPieChartPanel();
    void RequestScores();
    void OnScoresReply(int status, vqHttpResponse* response, void* userData);
    CLCBase* CreateStudentRow(vqJson* student, int index);
    void SortRows(bool checked);
    void Colour();
    void OnSortTabTouched(cocos2d::CCNode* node, int phase);
    void OnStudentRowTouched(cocos2d::CCNode* node, int phase);
    void OnBandSettingsClicked(cocos2d::CCNode* node, int phase);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);

    int m_classId = 0;
    int m_examId = 0;
    int m_subjectId = 0;
    int m_sortKey = 1;
    int m_shownRows = 0;
    int m_pageSize = 1;
    bool m_entered = false;
    std::unique_ptr<vqJson> m_subject;
    std::unique_ptr<vqJson> m_studentData = std::make_unique<vqJson>();
    std::vector<CLCBase*> m_rows;
    CLCListView* m_scoreList = nullptr;
    CLCBase* m_headerPanel = nullptr;
    CLCBase* m_piePanel = nullptr;
    CLCBase* m_legendTemplate = nullptr;
    CLCBase* m_spacerTemplate = nullptr;
    CLCBase* m_captionRow = nullptr;
    CLCBase* m_sortBar = nullptr;
    CLCBase* m_rowTemplate = nullptr;
    CLCBase* m_settingsTemplate = nullptr;
    CLCCheckButton* m_sortBox = nullptr;
    vqBandPie* m_bandPie = nullptr;
};
