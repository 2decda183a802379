#pragma once

#include "engine/core/CCObject.h"
#include "ui/scene/vqPickerDelegate.h"

#include <map>
#include <string>
#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCText;
class vqHomework;
class vqHttpResponse;

// Who gets a homework: some of the teacher's classes (range 2) or some grades of the school (range 15).
// The choice is remembered per user ("RecvRange", "ClassRecvGroups", "SchoolRecvGroups"), shown as names in
// the receiver row and written into the record's range, id and name lists. A record that already holds
// receivers (from the outbox or the drafts) keeps them until the teacher picks again.
class vqHWEditorReceivers : public cocos2d::CCObject, public vqPickerDelegate {
public:
    static constexpr int kClasses = 2;
    static constexpr int kGrades = 15;
    static constexpr const char* kGradesPath = "/hw3/rest/hw/get_schgrades";

    // The saved choice, checked against the teacher's classes. The record outlives this, except while the
    // picker is open: the picker can outlive the editor (scenes popped together), so this object keeps
    // itself and the record until the picker goes.
    static vqHWEditorReceivers* create(vqHomework* homework);

    // Binds the range row (null when it is not offered) and the receiver row; shows the first choice.
    bool BindRows(CLCBase* rangeRow, CLCBase* receiverRow);
    // The rows are gone (the form gave way to the share page): later replies show nothing.
    void UnbindRows();
    // Whether the school range is offered to the signed-in user.
    static bool OffersSchoolRange();
    // Asks for the school's grades; false when it cannot be asked.
    bool RequestGrades();
    void OpenPicker();
    // What a tap on a range button does; the button must be shown.
    void SwitchTo(CLCCheckButton* button);

    int GetRange() const { return m_nRange; }
    const std::vector<int>& GetMyClassIds() const { return m_myClasses; }
    const std::vector<int>& GetSelectedClasses() const { return m_selectedClasses; }
    const std::vector<int>& GetSelectedGrades() const { return m_selectedGrades; }
    CLCCheckButton* GetClassButton() const { return m_pClassButton; }
    CLCCheckButton* GetSchoolButton() const { return m_pSchoolButton; }
    CLCText* GetLabel() const { return m_pLabel; }

    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void ForgetNotifier(vqPickerNotifier* notifier) override;

    bool OnRangeClicked(int id, void* p1, void* p2, void* userData);
    void OnPickerTouched(cocos2d::CCNode* node, int phase);
    void OnGradesReply(int status, vqHttpResponse* response, void* userData);

private:
    explicit vqHWEditorReceivers(vqHomework* homework) : m_pHomework(homework) {}
    void LoadSaved();
    // The ids' names, in order, written into the record and the label.
    void ShowReceivers(const std::vector<int>& ids);
    std::string NameOf(int id) const;
    void ShowRecordReceivers();

    vqHomework* m_pHomework;
    int m_nRange = kClasses;
    std::vector<int> m_myClasses;
    std::vector<int> m_selectedClasses;
    std::vector<int> m_selectedGrades;
    std::vector<int> m_allGrades;
    std::map<int, std::string> m_gradeNames;
    CLCCheckButton* m_pClassButton = nullptr;
    CLCCheckButton* m_pSchoolButton = nullptr;
    CLCText* m_pLabel = nullptr;
    // The record came with receivers of its own: they stand until a pick.
    bool m_bKeepRecordReceivers = false;
};
