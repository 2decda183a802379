#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqPickerDelegate.h"
#include "ui/widgets/base/vqClassToolServices.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class CLCBeginEndTime;
class CLCCheckButton;
class CLCEdit;
class CLCImage;
class CLCListView;
class CTouchLayerColor;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;
struct vqLiveBaseForm;

// The basic information of one lesson: cover, name, prices, start and duration, teacher name and
// picture, receiver range, grades, subject, replay offer and its prices, the audience roles. The kind
// decides the rows; the record is written on "Button_complete" only when every check passes, and "return"
// leaves it as it was. The record is not owned: the new-lesson screen keeps it alive. The grade and
// subject pickers ask the editor as their delegate; the hub gives their texts.
class vqLiveEditBaseScene : public CEasyScene, public vqPickerDelegate {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/basic_course_information.json";
    // What a picture pick is for.
    enum PickKind { kNoPick = -1, kTeacherPick = 1, kTeacherPicturePick = 2, kCoverPick = 4 };
    // The filter groups of the pickers.
    enum PickerMode { kGradePicker = 1, kSubjectPicker = 2 };

    vqLiveEditBaseScene(vqLiveData* hub, vqLiveItemInfo* item);
    ~vqLiveEditBaseScene() override;
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* item);

    bool init() override;
    void onEnter() override;
    bool onCompleteClicked(int id, void* sender, void* data, void* userData);
    CLCBeginEndTime* timeRange() const { return m_pTimeRange; }

    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;
    void OnReturnFile(const char* path, int width, int height) override;

    bool IsSingleSelect() override { return m_pickerMode == kSubjectPicker; }
    bool HasChildren(vqPickerScene* scene, int level, int id) override;
    void LoadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    void OnSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void onScopeChosen(const GroupSelectorRange& range, void* userData);

private:
    struct Row {
        CLCBase* control;  // retained
        bool shown;
    };
    bool locked() const;
    CLCBase* adopt(CLCListView* list, const char* name, bool shown = true);
    CLCEdit* editOf(CLCBase* row, bool lock);
    CLCEdit* adoptPrice(CLCListView* list, const char* name, int32_t value, int limit, bool lock);
    void initHeader(CLCListView* list);
    void initTeacherPicture(CLCListView* list);
    void initPrices(CLCListView* list);
    void initTime(CLCListView* list);
    void initTeacher(CLCListView* list);
    void initReplay(CLCListView* list);
    void initRoles(CLCListView* list);
    void initRecording(CLCListView* list);
    void initChoices(CLCListView* list);
    CLCEdit* adoptChoice(CLCListView* list, const char* name, const char* hint, CLCBase** row);
    static void dropRow(CLCListView* list, const char* name);
    void refreshList();
    void readForm(vqLiveBaseForm* form) const;
    void flashStart();
    void rememberTeacher();
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onPriceChanged(int id, void* sender, void* data, void* userData);
    bool onReplaySwitchClicked(int id, void* sender, void* data, void* userData);
    bool onRecordSwitchClicked(int id, void* sender, void* data, void* userData);
    void showRow(CLCBase* control, bool shown);
    bool onRoleBoxClicked(int id, void* sender, void* data, void* userData);
    void initRowTouches();
    void onRowTouched(cocos2d::CCNode* node, int phase);
    void onRowTapped(CLCBase* row);
    void openPictureMenu(int kind);
    void onClearPicture(cocos2d::CCObject* button, int phase);
    void showCover(const std::string& address);
    void showTeacherPicture(const std::string& address);
    void openPicker(int mode);
    void openScopeSelector();
    void showScopeText();

    vqLiveData* m_pHub;  // retained
    vqLiveItemInfo* m_pItem;
    CLCListView* m_pList = nullptr;
    std::vector<Row> m_rows;
    std::vector<CLCBase*> m_replayRows;
    CLCEdit* m_pNameEdit = nullptr;
    CLCEdit* m_pPriceEdit = nullptr;
    CLCEdit* m_pPriceOneEdit = nullptr;
    CLCEdit* m_pTeacherNameEdit = nullptr;
    CLCEdit* m_pReplayPriceEdit = nullptr;
    CLCEdit* m_pReplayPriceOneEdit = nullptr;
    CLCEdit* m_pHoursEdit = nullptr;
    CLCEdit* m_pMinutesEdit = nullptr;
    CLCBeginEndTime* m_pTimeRange = nullptr;
    CLCCheckButton* m_pReplaySwitch = nullptr;
    CLCCheckButton* m_pRecordSwitch = nullptr;
    CLCBase* m_pRecordAddressRow = nullptr;
    CLCEdit* m_pRecordAddressEdit = nullptr;
    CLCCheckButton* m_roleBoxes[3] = {};  // roles 1, 2, 3
    CTouchLayerColor* m_pTouches = nullptr;
    CLCBase* m_pCoverRow = nullptr;
    CLCImage* m_pCoverImage = nullptr;
    CLCImage* m_pTeacherImage = nullptr;
    CLCBase* m_pTeacherAddRow = nullptr;
    CLCBase* m_pTeacherImageRow = nullptr;
    std::string m_coverAddress;
    std::string m_teacherAddress;
    CLCBase* m_pScopeRow = nullptr;
    CLCBase* m_pGradeRow = nullptr;
    CLCBase* m_pSubjectRow = nullptr;
    CLCEdit* m_pScopeEdit = nullptr;
    CLCEdit* m_pGradeEdit = nullptr;
    CLCEdit* m_pSubjectEdit = nullptr;
    int m_pickKind = kNoPick;
    int m_pickerMode = kGradePicker;
    GroupSelectorRange m_scope;
    std::vector<int32_t> m_grades;
    int32_t m_subjectKey = -1;
};

}  // namespace vqLiveVideoV2
