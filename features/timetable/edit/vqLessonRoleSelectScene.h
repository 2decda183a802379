#pragma once

#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCListView;
class vqClassMgrClassTeachers;
class vqHttpResponse;
class vqScheduleLessonInfo;
class vqScheduleMgrSubjectsInfo;
class vqSchoolMgrTeacherPicker;

// What a lesson is given in or by: its subject from the school's common and custom subjects (custom ones
// added and removed on the spot), or its teacher from the class's teachers, shown as chips that flow left to
// right in rows. The choice is written into the lesson and the screen closes. UI thread only.
class vqLessonRoleSelectScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewScheduleScene/choice_course.json";
    static constexpr int kSubject = 0;
    static constexpr int kTeacher = 1;
    static constexpr int kMaxSubjectChars = 20;

    // A new scene for the lesson (held by the caller while this screen shows); null when it cannot be made.
    static cocos2d::CCScene* scene(vqScheduleLessonInfo* lesson, int mode);
    ~vqLessonRoleSelectScene() override;

    bool init() override;
    void onEnter() override;

    vqScheduleMgrSubjectsInfo* Subjects() const { return subjects; }
    // The chips shown, in order (the add chip not among them).
    const std::vector<CLCBase*>& Chips() const { return m_chips; }
    CLCBase* AddChip() const { return m_addChip; }
    CLCBase* Dialog() const { return dialog; }
    CLCEdit* Field() const { return field; }

    void Refresh(int status, void* userData);
    bool OnChipClicked(int id, void* p1, void* p2, void* userData);
    void OnDeleteSubjectTouch(cocos2d::CCNode* node, int phase);
    bool OnAddSubjectClicked(int id, void* p1, void* p2, void* userData);
    bool OnAllTeachersClicked(int id, void* p1, void* p2, void* userData);
    bool OnSubjectDialogButton(int id, void* p1, void* p2, void* userData);
    // The school teacher picker's choice: its first id becomes the lesson's teacher.
    bool OnTeacherPicked(int id, void* p1, void* p2, void* userData);
    vqSchoolMgrTeacherPicker* TeacherPicker() const { return teacherPicker; }
    void OnSubjectCreated(int status, void* userData);
    void OnSubjectRemoved(int status, void* userData);
    void OnZoneInfoReply(int status, vqHttpResponse* response, void* userData);

private:
    vqLessonRoleSelectScene(vqScheduleLessonInfo* lesson, int mode);
    bool BindLayout();
    int LessonClassId() const;
    void ResolveSchool();
    void OnSchoolFound(int schoolId);
    void OpenTeacherPicker(int schoolId);
    void BuildSubjectRows();
    void AddChipFor(const std::string& text, bool removable, bool selected, int id);
    void BuildTeacherRows();
    void Place(CLCBase* node);
    void NewRow();
    void SetChipSelected(CLCBase* chip, bool selected);
    void ApplyChoice(const std::string& text, int id);
    void ShowDialog(bool shown);
    void ShowMessage(const char* key);
    bool IsKnownSubject(const std::string& text) const;

    vqScheduleLessonInfo* lesson;  // not retained: the opening screen holds it
    int mode;
    vqScheduleMgrSubjectsInfo* subjects;
    vqClassMgrClassTeachers* teachers = nullptr;  // teacher mode
    vqSchoolMgrTeacherPicker* teacherPicker = nullptr;  // retained while its picker may be open
    CLCListView* mainList = nullptr;
    CLCBase* separator = nullptr;
    CLCBase* rowTemplate = nullptr;
    CLCBase* bottomRow = nullptr;
    CLCBase* allTeachersRow = nullptr;
    CLCBase* chipTemplate = nullptr;
    CLCBase* addChipTemplate = nullptr;
    CLCBase* mask = nullptr;
    CLCBase* dialog = nullptr;
    CLCEdit* field = nullptr;
    cocos2d::CCRect chipInsets;
    float templateLabelWidth = 0;
    // Chips of the current build, each with its own subject text.
    std::vector<CLCBase*> m_chips;
    std::vector<std::string> m_chipSubjects;
    std::vector<int> m_chipIds;
    CLCBase* m_addChip = nullptr;
    CLCBase* m_row = nullptr;
    float m_x = 0;
    // Each removal on its way carries its own copy of the subject.
    std::map<intptr_t, std::string> m_removals;
    intptr_t m_nextRemoval = 1;
    bool m_creating = false;
    std::string m_created;
    bool m_resolving = false;
};
