#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>
#include <vector>

class CLCListView;

// One assessment on three tabs: the overview (level, total points, the five scores), the five scored
// areas with the teacher's words, and the teacher's remarks.
class vqForeignTeacherAssessmentDetailScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/cepingjieguo_xiangqing.json";
    static constexpr int kOverviewTab = 7;
    static constexpr int kScoresTab = 8;
    static constexpr int kRemarksTab = 9;
    enum CellType { kHeader = 0, kOverviewNote = 1, kScores = 2, kSpacer = 4, kTitle = 5, kText = 6, kTypes = 7 };

    // A cell of a tab: its type, and a title's index or a text.
    class Cell : public vqListViewCellNodeData {
    public:
        static Cell* create(int tab, CellType type, int title = 0, const std::string& text = "");
        int tab = 0;
        CellType type = kHeader;
        int title = 0;
        std::string text;

    private:
        Cell() = default;
    };

    static vqForeignTeacherAssessmentDetailScene* create();
    // Pushes the assessment's detail with the opener's context.
    static void Open(vqForeignTeacherBaseScene* opener, CForeignTeacherAssessmentInfo* assessment);
    ~vqForeignTeacherAssessmentDetailScene() override;

    bool init() override;
    void onEnter() override;
    void buildList(int status, void* userData);
    bool onTabTouched(int id, void* box, void* p2, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

    cocos2d::CCRetained<CForeignTeacherAssessmentInfo> assessment;
    std::vector<std::string> sectionTitles;

private:
    vqForeignTeacherAssessmentDetailScene() = default;
    void appendSection(int tab, const std::string& title, const std::string& text, bool spacer);
    CLCBase* makeHeader() const;
    CLCBase* makeScores() const;

    CLCListView* m_pList = nullptr;
    CLCBase* m_templates[kTypes] = {};  // retained
};
