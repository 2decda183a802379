#pragma once

#include "features/training/detail/CTrainingShowLesson.h"
#include "features/training/records/CTrainingTeacherInfo.h"

// One teacher of an institution: the card, the lessons the teacher gives, the teacher's introduction and the
// comments on the teacher. A lesson opens the lesson's page.
class CTrainingShowTeacher : public CTrainingRecordPage {
public:
    static CTrainingShowTeacher* create(CTrainingInfo* institution, CTrainingTeacherInfo* teacher);
    static cocos2d::CCScene* scene(CTrainingInfo* institution, CTrainingTeacherInfo* teacher);

    bool init() override;
    bool OnLessonRowEvent(int id, void* p1, void* p2, void* userData);
    bool OpenLesson(CTrainingLessonInfo* lesson);
    CTrainingTeacherInfo* GetTeacher() const { return m_teacher.get(); }

private:
    CTrainingShowTeacher(CTrainingInfo* institution, CTrainingTeacherInfo* teacher);
    int recordCounter() const override { return m_teacher->changeCounter; }
    void addRows(cocos2d::CCArray* rows) override;

    cocos2d::CCRetained<CTrainingTeacherInfo> m_teacher;
};
