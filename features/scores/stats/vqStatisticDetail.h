#pragma once

#include "base/vqJson.h"
#include "engine/core/extensions/CCScrollView.h"
#include "ui/widgets/base/CLCLayout.h"

#include <memory>
#include <vector>

class CLCCheckButton;
class CLCListView;
class vqClassScoreTable;
class vqHttpResponse;
class vqScoreQueryTarget;
class vqStudentRecord;

// The lower half of the class statistics screen under a two-button tab bar: the subject summary (one row
// per subject with the class and grade high and average scores and a pass-rate ring) or the class score
// table (one row per pupil, sorted by a header tap, its columns moved sideways together). The panel is the
// owner list's scroll delegate: it hands its table header to the screen to be pinned while the tab bar is
// out of view, and adds pupil rows as the list nears its end.
class vqStatisticDetail : public CLCLayout, public cocos2d::extension::CCScrollViewDelegate {
public:
    enum Tab { kSubjects = 0, kPupils = 1 };
    // Fired with the table header when the screen should pin it at its top.
    static constexpr int kEventPinHeader = 3001;
    static constexpr int kBatch = 10;
    static constexpr int kMaxPupils = 1000;

    // A copy of the template ("Panel_83") for one exam of one class in the owner list; null without its
    // widgets.
    static vqStatisticDetail* create(CLCBase* panelTemplate, int classId, int examId, CLCListView* ownerList);
    ~vqStatisticDetail() override;
    void onEnter() override;

    void ShowSubjectTab();
    // firstScreen: a screenful of rows after a sort (the header brought to the top); refreshOnly: rows
    // already shown are only laid out again.
    void ShowStudentTab(bool firstScreen, bool refreshOnly);
    // The flags of the exam's record changed: the shown rows are drawn again.
    void ShowCurrentTab();
    void SortRows(int key, bool ascending);

    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    vqJson* subjects() const { return m_subjects.get(); }
    const std::vector<CLCBase*>& subjectRows() const { return m_subjectRows; }
    const std::vector<CLCBase*>& studentRows() const { return m_studentRows; }
    const std::vector<vqStudentRecord*>& records() const { return m_records; }
    vqClassScoreTable* table() const { return m_table; }
    CLCBase* tabBar() const { return m_tabBar; }
    int currentTab() const { return m_currentTab; }
    bool headerDetached() const { return m_headerDetached; }

    int publishFlags = 0;
    // Height of what the screen shows above the panel.
    float headerOffset = 0;
    // Handed to the screens a row opens.
    vqScoreQueryTarget* target = nullptr;

private:
    vqStatisticDetail(int classId, int examId, CLCListView* ownerList)
        : m_classId(classId), m_examId(examId), m_ownerList(ownerList) {}
    bool BuildPanel(CLCBase* panelTemplate);
    bool BuildTabs();
    void OnTabClicked(cocos2d::CCNode* node, int phase);
    void RequestExamInfo();
    void OnExamInfoReply(int status, vqHttpResponse* response, void* userData);
    void RequestExamScores();
    void OnExamScoresReply(int status, vqHttpResponse* response, void* userData);
    CLCBase* CreateSubjectRow(vqJson* subject);
    void DrawPassRing(CLCBase* row, vqJson* subject);
    void PutStudentPart();
    void TakeStudentPart();
    void ClearStudentRows();
    void AppendStudentRows(bool firstScreen);
    void PlaceOwnerList(bool firstScreen);
    void Stack();
    void Reattach();
    void OnLoadMoreTimer(float dt);
    bool InRows(const cocos2d::CCPoint& point);
    void OnSubjectRowTouched(cocos2d::CCNode* node, int phase);
    void OnStudentRowTouched(cocos2d::CCNode* node, int phase);

    int m_classId = 0;
    int m_examId = 0;
    CLCListView* m_ownerList = nullptr;
    CLCBase* m_subjectRowTemplate = nullptr;
    CLCBase* m_tabBar = nullptr;
    CLCBase* m_headerHolder = nullptr;
    CLCCheckButton* m_subjectTab = nullptr;
    CLCCheckButton* m_studentTab = nullptr;
    vqClassScoreTable* m_table = nullptr;
    std::unique_ptr<vqJson> m_subjects;
    std::vector<CLCBase*> m_subjectRows;
    std::vector<CLCBase*> m_studentRows;
    std::vector<vqStudentRecord*> m_records;
    int m_currentTab = kPupils;
    int m_shownRows = 0;
    int m_rowsPerScreen = 0;
    float m_studentRowHeight = 0;
    bool m_hasComments = false;
    bool m_headerDetached = false;
    bool m_offsetRestored = false;
    bool m_loadMorePending = false;
    bool m_entered = false;
    bool m_baseTouch = false;
    bool m_dragTouch = false;
    // At most one "getclassexaminfo" and one "getclassexamscore" on its way: a second reply would free the
    // subjects and records rows point to.
    bool m_infoOut = false;
    bool m_scoresOut = false;
};
