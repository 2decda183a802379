#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/classmgr/public/vqClassMgrSchoolGrades.h"
#include "runtime/CVQEvent.h"
#include "ui/scene/vqPickerDelegate.h"

#include <set>
#include <string>
#include <vector>

class vqHttpResponse;
class vqSchoolMgrReplyToken;

// The picker's source of a school's grades, each opening to its classes, for adding one teacher to the
// ticked classes: one "/platform/class/addteacher" after the other; the picker closes when all were taken,
// else it shows the first three refusals ("class,message", then "...") and stays. A class ticked directly
// and through its grade is sent once, and after an SMS interruption (414000) the next confirmation skips the
// classes this picker already added. Fires id 0 with the added classes' ids when it closes. UI thread only.
class vqSchoolClassesPicker : public cocos2d::CCObject, public vqPickerDelegate, public CVQEvent {
public:
    static constexpr int kAdded = 0;
    static constexpr int kMaxErrorLines = 3;

    // schoolZoneId 0: the user's current school.
    static vqSchoolClassesPicker* create(int schoolZoneId, int teacherUserId);
    ~vqSchoolClassesPicker() override;

    // Asks for the school's grades and classes; the open picker is refreshed when they came.
    bool load();

    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    // Starts adding the teacher and answers false: the picker closes only when every class took the teacher.
    bool validateSelection(vqPickerScene* scene, const std::vector<int>& ids) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void ForgetNotifier(vqPickerNotifier* notifier) override;
    void onAddTeacherReply(int status, vqHttpResponse* response, void* userData);
    void onSmsVerified(int result, int userValue);

    bool IsRunning() const { return m_bRunning; }

private:
    vqSchoolClassesPicker(int schoolZoneId, int teacherUserId);
    struct NodeRef {
        size_t grade;
        int classIndex;  // -1 for the grade itself
    };
    void onClassListLoaded(bool loaded);
    std::vector<vqClassMgrClassEntry> Expand(const std::vector<int>& ids) const;
    void addTeacherToClass(size_t index);
    void Finish();
    void Close();

    int schoolZoneId;
    int teacherUserId;
    cocos2d::CCRetained<vqClassMgrSchoolGrades> schoolInfo;
    cocos2d::CCRetained<vqSchoolMgrReplyToken> m_token;
    vqPickerScene* pickerScene = nullptr;  // not retained: until it reports or goes
    std::vector<vqClassMgrGradeEntry> m_grades;
    std::vector<NodeRef> nodes;  // a node's id is its position + 1
    std::vector<vqClassMgrClassEntry> m_run;
    std::set<int> m_added;
    size_t currentIndex = 0;
    std::string errorText;
    int errorCount = 0;
    bool m_bRunning = false;
    bool m_bWaiting = false;
};
