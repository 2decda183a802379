#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqPickerDelegate.h"
#include "ui/widgets/base/vqClassToolServices.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCImage;
class CLCListView;
class CTouchLayerColor;

// What the basic-information editors of both designs share: the layout's rows adopted in screen order,
// the cover and teacher pictures picked through the bottom menu, the receiver range through the range
// selector, grades and subject through the picker, the price fields' filter and the teacher remembered
// for the user's next lesson. Each design gives its hub's filter texts, its app and its rows.
class vqLiveEditBaseShared : public CEasyScene, public vqPickerDelegate {
public:
    // What a picture pick is for.
    enum PickKind { kNoPick = -1, kTeacherPick = 1, kTeacherPicturePick = 2, kCoverPick = 4 };
    // The filter groups of the pickers.
    enum PickerMode { kGradePicker = 1, kSubjectPicker = 2 };
    using FilterTexts = std::map<int32_t, std::string>;
    // Where the user settings keep the last teacher, offered for the user's next lesson.
    static constexpr const char* kSettingsSection = "live_video";
    static constexpr const char* kTeacherNameKey = "teacher_name";
    static constexpr const char* kTeacherImageKey = "teacher_image";

    ~vqLiveEditBaseShared() override;
    void onEnter() override;

    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;
    void OnReturnFile(const char* path, int width, int height) override;

    bool isSingleSelect() override { return m_pickerMode == kSubjectPicker; }
    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void onScopeChosen(const GroupSelectorRange& range, void* userData);

protected:
    struct Row {
        CLCBase* control;  // retained
        bool shown;
    };
    vqLiveEditBaseShared() = default;

    // A started lesson shows its fields but takes no picks.
    virtual bool locked() const { return false; }
    virtual bool isMeeting() const = 0;
    virtual const FilterTexts& filterTexts(int mode) const = 0;
    // The app the range selector chooses receivers for.
    virtual int rangeApp() const = 0;

    // Loads the layout with "return", "Button_complete" (to `onCompleteClicked`) and the row list.
    bool initFrame(const char* layout, const char* list);
    virtual bool onCompleteClicked(int id, void* sender, void* data, void* userData) = 0;
    // Takes the row out of the layout's list; the editor keeps it and shows it in the order of adoption.
    CLCBase* adopt(const char* name, bool shown = true);
    void dropRow(const char* name);
    // The row's field, its arrow gone; inert when `lock` is asked and the lesson is locked.
    CLCEdit* editOf(CLCBase* row, bool lock);
    void showRow(CLCBase* control, bool shown);
    void refreshList();
    // The cover's caption and picture, then the name's caption and field ("TextField_13" of `nameRow`,
    // which may be the caption's row), in the texts of the lesson's kind.
    CLCEdit* adoptCoverAndName(const std::string& cover, const char* captionRow, const char* nameRow,
                               const std::string& name, bool lock);
    // The teacher picture's add row and picture row ("Panel_71"/"Image_63"); the stored address, else the
    // user's last one.
    void adoptTeacherPicture(const char* addRow, const std::string& stored);
    void adoptTeacherPictureRows(const char* addRow);
    void showStoredTeacherPicture(const std::string& stored);
    // The teacher name, at most `length` characters: the stored one, else the user's last one.
    CLCEdit* adoptTeacherName(const char* row, const std::string& stored, int length, bool lock);
    static void showTeacherName(CLCEdit* edit, const std::string& stored);
    // The receiver range, and for lessons the grades and subject, as the record holds them.
    void adoptChoices(const std::string& scope, const std::vector<int32_t>& grades, int32_t subject);
    void adoptChoiceRows();
    void showChoices(const std::string& scope, const std::vector<int32_t>& grades, int32_t subject);
    // The audience roles' boxes of "Panel_target": all ticked for a record without roles, else the stored
    // ones (values other than 1, 2 and 3 tick none).
    void adoptRoles(const std::vector<int32_t>& stored);
    void adoptRoleBoxes();
    void showRoles(const std::vector<int32_t>& stored);
    void showCover(const std::string& address);
    // The ticked roles in the order the record keeps them: 3, 1, 2.
    std::vector<int32_t> tickedRoles() const;
    // Makes a price field keep only a leading price.
    void filterPrices(CLCEdit* edit);
    // The picture and choice rows open their picks on a tap, ahead of their read-only fields.
    void initRowTouches();
    // Another row of this design opens something of its own on a tap (`onOwnRowTapped`), locked or not.
    void addRowTouch(CLCBase* row);
    virtual void onOwnRowTapped(CLCBase* /*row*/) {}
    // The field's text; empty without a field.
    static std::string TextOf(CLCEdit* edit);
    // Offers the teacher for the user's next lesson.
    static void RememberTeacher(const std::string& name, const std::string& image);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    // The back key leaves as "return" does, the record unchanged.
    void keyBackClicked() override;

    CLCListView* list() const { return m_pList; }
    CLCImage* coverImage() const { return m_pCoverImage; }
    const std::string& coverAddress() const { return m_coverAddress; }
    const std::string& teacherAddress() const { return m_teacherAddress; }
    bool hasTeacherPicture() const { return m_pTeacherImage != nullptr; }
    const GroupSelectorRange& scope() const { return m_scope; }
    const std::vector<int32_t>& grades() const { return m_grades; }
    int32_t subjectKey() const { return m_subjectKey; }

    std::vector<Row> m_rows;

private:
    CLCEdit* adoptChoice(const char* name, const char* hint, CLCBase** row);
    bool onPriceChanged(int id, void* sender, void* data, void* userData);
    bool onRoleBoxClicked(int id, void* sender, void* data, void* userData);
    void onRowTouched(cocos2d::CCNode* node, int phase);
    void onRowTapped(CLCBase* row);
    void openPictureMenu(int kind);
    void onClearPicture(cocos2d::CCObject* button, int phase);
    void adoptCover(const std::string& address);
    void showTeacherPicture(const std::string& address);
    void openPicker(int mode);
    void openScopeSelector();
    void showScopeText();

    CLCListView* m_pList = nullptr;
    CTouchLayerColor* m_pTouches = nullptr;
    CLCCheckButton* m_roleBoxes[3] = {};  // roles 1, 2, 3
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

// The hub and lesson of a design's basic-information editor, whose hubs keep their filter texts alike.
template <class Hub, class Record>
class vqLiveEditBaseOver : public vqLiveEditBaseShared {
protected:
    // The hub is held while the editor lives; the record is not, the new-lesson screen keeps it.
    vqLiveEditBaseOver(Hub* hub, Record* item) : m_pHub(hub), m_pItem(item) { m_pHub->retain(); }
    ~vqLiveEditBaseOver() override { m_pHub->release(); }

    const FilterTexts& filterTexts(int mode) const override { return m_pHub->filterTexts[mode]; }
    int rangeApp() const override { return Hub::kAppId; }

    Hub* m_pHub;
    Record* m_pItem;
};
