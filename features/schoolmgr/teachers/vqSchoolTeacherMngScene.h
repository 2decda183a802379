#pragma once

#include "engine/core/CCRetained.h"
#include "features/classmgr/public/vqClassMgrSchoolGrades.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCButton;
class CLCEdit;
class CLCListView;
class vqClassMgrTeacherClasses;
class vqSchoolMgrTeacherInfo;
class vqSchoolMngData;
class vqSchoolTeacherRoster;
class vqUserInfo;

// The teachers of one school under a header per initial, filtered live by the search text, each with the
// picture, name, school role, the classes taught and a chat or add-friend action. Mode 0 (the school manager
// home) opens a teacher's page from the row and, for managers, offers adding teachers and the roster export;
// mode 1 (a centre school's page) only shows.
class vqSchoolTeacherMngScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/jsgl.json";
    enum RowType { kTeacherRow = 0, kLetterRow = 1 };
    static constexpr int kRowButtonTag = 1000;

    // schoolZoneId 0: the user's current school.
    static vqSchoolTeacherMngScene* create(int mode, int schoolZoneId);
    static cocos2d::CCScene* scene(int mode, int schoolZoneId);
    ~vqSchoolTeacherMngScene() override;

    bool init() override;
    void onEnter() override;
    // Leaving the stack drops the requests, whose replies hold the page.
    void cleanup() override;

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    void onTeachersLoaded(int status, void* userData);
    // The rows again from the sorted teachers and the search text.
    void rebuildList();
    float refreshTeacherRow(vqListViewCellNodeData* data, cocos2d::CCNode* cell);

    // The opener's flag, set when the list reloads after a change.
    void setChangeNotice(bool* notice) { changeNotice = notice; }
    vqSchoolMngData* GetMngData() const { return mngData; }
    vqSchoolMgrTeacherInfo* GetTeacherInfo() const { return teacherInfo; }
    vqUserInfo* GetCurrentTeacher() const { return currentTeacher; }
    CLCListView* GetListView() const { return listView; }
    // What the rows show now: the header letters and the teachers' ids, in order.
    struct Row {
        RowType type;
        char letter;
        vqUserInfo* teacher;  // null for a header
    };
    const std::vector<Row>& Rows() const { return m_rows; }

private:
    vqSchoolTeacherMngScene(int mode, int schoolZoneId);
    bool TakeTemplates(CLCBase* root);
    void MeasureTemplate();
    void BindButtons(CLCBase* root);
    void RequestTeachers();
    void ReturnFromPage();
    CLCBase* createTeacherRow(vqUserInfo* teacher);
    CLCBase* createLetterRow(char letter);
    void ShowClasses(CLCBase* button, vqUserInfo* teacher);
    void RequestClasses(vqUserInfo* teacher);
    void onTeacherClassesLoaded(int teacherId);
    void RefreshRowOf(int teacherId);
    vqUserInfo* TeacherOfRow(vqListViewCellNodeData* data) const;

    bool onSearchChanged(int id, void* p1, void* p2, void* userData);
    bool onSearchTapped(int id, void* p1, void* p2, void* userData);
    bool onExportTapped(int id, void* p1, void* p2, void* userData);
    bool onAddTapped(int id, void* p1, void* p2, void* userData);
    bool onRowTapped(int id, void* p1, void* p2, void* userData);
    bool onChatTapped(int id, void* p1, void* p2, void* userData);
    void onAddFriendClicked(cocos2d::CCNode* node, int phase);

    vqSchoolMgrTeacherInfo* teacherInfo = nullptr;  // retained
    vqSchoolMngData* mngData = nullptr;             // retained
    vqSchoolTeacherRoster* roster = nullptr;        // retained
    CLCListView* listView = nullptr;
    CLCBase* rowTemplate = nullptr;        // retained
    CLCBase* letterTemplate = nullptr;     // retained
    CLCBase* spareTemplate = nullptr;      // retained
    CLCBase* classLabelTemplate = nullptr;  // retained
    CLCBase* headBadgeTemplate = nullptr;   // retained
    CLCBase* meBadgeTemplate = nullptr;     // retained
    CLCBase* menuPanel = nullptr;
    CLCEdit* searchField = nullptr;
    CLCButton* exportButton = nullptr;
    vqUserInfo* currentTeacher = nullptr;  // not owned
    std::string searchText;
    float classRowWidth = 0;
    float classGap = 0;
    float meBadgeOffsetX = 0;
    int schoolZoneId = 0;
    int mode = 0;
    bool* changeNotice = nullptr;
    std::vector<Row> m_rows;
    // The classes each teacher teaches, by user id, and the request objects that read them.
    std::map<int, std::vector<vqClassMgrClassEntry>> m_classes;
    std::map<int, cocos2d::CCRetained<vqClassMgrTeacherClasses>> m_classRequests;
    cocos2d::CCRetained<cocos2d::CCObject> m_replyToken;
};
