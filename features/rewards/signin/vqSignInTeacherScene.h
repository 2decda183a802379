#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "features/rewards/signin/vqSignRecords.h"
#include "ui/scene/CEasyScene.h"

#include <array>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CGroupInfo;
class CLCBase;
class CLCButton;
class CLCCheckButton;
class CListView;
class vqPersonSelector;
class vqSignInTeacherData;
class vqSignInTeacherDay;

// A teacher's sign-in statistics of app 1057: per class who signed on a chosen day and who did not, and
// the class's sign-in rate with its ranking for a week or a month.
class vqSignInTeacherScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/RedFlower/sign_statistics.json";
    // Classes where the user's edu role has one of these bits: the ones he teaches or heads.
    static constexpr int kTeacherRoles = 48;
    enum Period { kNoPeriod = -1, kDay = 0, kWeek = 1, kMonth = 2 };
    enum Template { kRankRow = 0, kRecordStrip, kRecordLast, kRecordOdd, kRecordEven, kCellRow, kNobody, kEverybody };

    CREATE_FUNC(vqSignInTeacherScene);
    static cocos2d::CCScene* scene();
    ~vqSignInTeacherScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void selectClass(int index);
    void selectPeriod(int index);
    void refreshPeriod();
    void hideStatistics();

    const std::vector<int>& classes() const { return m_classes; }
    int selectedClass() const { return m_nSelectedClass; }
    int period() const { return m_nPeriod; }
    // The selected class once its members are loaded, else null.
    CGroupInfo* classInfo() const { return m_pClassInfo; }
    CListView* list() const { return m_pList; }
    // Made from the landscape design, whose ranking begins with the rate's ring.
    bool landscape() const { return m_bLandscape; }
    vqSignInTeacherDay* day() const { return m_pDay; }
    vqSignInTeacherData* data() const { return m_pData; }
    vqPersonSelector* selector() const { return m_pSelector; }

    // Rows both views build from the layout's templates.
    CLCBase* makeRankingRow(int pupil, int count, int index) const;
    CLCBase* makeRecordRow(const vqSignRecord& record, int style) const;
    CLCBase* makeTemplate(Template which) const;
    // Whether the point (on the screen) lies on the row's avatar or name.
    static bool TouchesPerson(CLCBase* row, const cocos2d::CCPoint& location);

private:
    bool bindControls();
    void buildSelector();
    void setClassCaption();
    void showDayWidgets(bool day);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnPeriodButton(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    std::vector<int> m_classes;
    int m_nSelectedIndex = -1;
    int m_nSelectedClass = 0;
    int m_nPeriod = kNoPeriod;
    bool m_bEntered = false;
    CGroupInfo* m_pClassInfo = nullptr;
    vqMembersWhenRead m_membersRead;
    vqSignInTeacherDay* m_pDay = nullptr;    // retained
    vqSignInTeacherData* m_pData = nullptr;  // retained
    vqPersonSelector* m_pSelector = nullptr; // retained
    std::array<CLCBase*, 8> m_templates{};  // retained
    CListView* m_pList = nullptr;
    CLCBase* m_pListControl = nullptr;
    CLCButton* m_pUser = nullptr;
    CLCBase* m_pUserDrop = nullptr;
    std::array<CLCCheckButton*, 3> m_periodChecks{};
    cocos2d::CCSize m_listSize;
    bool m_bLandscape = false;
};
