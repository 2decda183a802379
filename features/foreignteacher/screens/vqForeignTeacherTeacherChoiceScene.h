#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <cstdint>

class CLCButton;
class CLCCheckButton;
class CLCListView;
class vqListViewCellNodeData;

// A list of teachers of which the student chooses one (a row's check box or the row itself) before the
// screen's go-on button "Panel_18"/"Button_20_0" reacts: the booking's teacher list and the teachers free
// at a slot.
class vqForeignTeacherTeacherChoiceScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    ~vqForeignTeacherTeacherChoiceScene() override;

    bool onTeacherChosen(int id, void* box, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    bool onGoOnClicked(int id, void* p1, void* p2, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

    // The chosen row's teacher; null before a choice.
    CForeignTeacherTeacherInfo* chosenTeacher() const;

protected:
    vqForeignTeacherTeacherChoiceScene() = default;
    // Loads the layout and binds the back button, the list, its row template and the go-on button.
    bool initChoice(const char* layout);
    // The list's end was reached.
    virtual void onShowNext() {}
    // The go-on button after a teacher was chosen.
    virtual void goOn(CForeignTeacherTeacherInfo* chosen) = 0;

    // Appends a row for each teacher of the list from the number of rows on; the row of the teacher of
    // keepId becomes the chosen one.
    void appendTeachers(const cocos2d::CCRetainedList<CForeignTeacherTeacherInfo>& teachers, int64_t keepId);
    // No rows, no choice, the go-on button inert.
    void clearRows();
    void clearChoice();
    // "Panel_5" instead of the list while there are no rows.
    void showRowsOrEmpty();
    int64_t chosenId() const;

    CLCListView* m_pList = nullptr;

private:
    CLCBase* m_pTemplate = nullptr;  // retained
    vqListViewCellNodeData* m_pChosen = nullptr;
    CLCButton* m_pGoOn = nullptr;
};
