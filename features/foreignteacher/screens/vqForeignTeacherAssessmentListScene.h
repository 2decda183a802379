#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

class CLCListView;

// The badge of a level, one of six: 3 or less, 4 to 6, ... 16 or more (0 to 5).
int ForeignTeacherLevelBadge(int level);
// Shows exactly the badge of the level among the six names under the parent.
void ShowForeignTeacherLevelBadge(CLCBase* parent, const char* const names[6], int level);

// The signed-in student's level assessments, page by page: date, teacher, level and its badge; a tap opens
// the assessment.
class vqForeignTeacherAssessmentListScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/cepingjieguo.json";

    static vqForeignTeacherAssessmentListScene* create();
    ~vqForeignTeacherAssessmentListScene() override;

    bool init() override;
    void onEnter() override;
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    void onAssessmentsLoaded(int status, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

private:
    vqForeignTeacherAssessmentListScene() = default;

    CLCListView* m_pList = nullptr;
    CLCBase* m_pTemplate = nullptr;  // retained
};
