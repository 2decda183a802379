#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/editors/CTrainingSubEditor.h"

namespace cocos2d {
class CCScene;
}
class CTrainingTeacherBaseInfo;
class CTrainingTeacherInfo;

// One teacher of an institution: portrait, name and key words at the top, the introduction below. OK
// needs a name and a portrait and writes the teacher only once the introduction was read too; then the
// opener's changed flag (may be null) is set and the screen closes.
class CTrainingEditTeacher : public CTrainingSubEditor {
public:
    static CTrainingEditTeacher* create(CTrainingTeacherInfo* teacher, int* changed);
    static cocos2d::CCScene* scene(CTrainingTeacherInfo* teacher, int* changed);

    bool Save() override;
    CTrainingTeacherBaseInfo* GetBaseInfo() const { return m_base; }

private:
    CTrainingEditTeacher(CTrainingTeacherInfo* teacher, int* changed);
    void BuildControls() override;

    cocos2d::CCRetained<CTrainingTeacherInfo> m_teacher;
    int* m_changed = nullptr;
    CTrainingTeacherBaseInfo* m_base = nullptr;
};
