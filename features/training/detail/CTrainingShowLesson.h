#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/detail/CTrainingRecordPage.h"
#include "features/training/records/CTrainingLessonInfo.h"

#include <vector>

namespace cocos2d {
class CCScene;
}

// One lesson of an institution: its pictures, name, abstract, price, descriptive rows, its teachers, the
// institution's introduction and the comments on the lesson. A teacher opens the teacher's page.
class CTrainingShowLesson : public CTrainingRecordPage {
public:
    static CTrainingShowLesson* create(CTrainingInfo* institution, CTrainingLessonInfo* lesson);
    static cocos2d::CCScene* scene(CTrainingInfo* institution, CTrainingLessonInfo* lesson);

    bool init() override;
    bool OnTeacherStripEvent(int id, void* p1, void* p2, void* userData);
    CTrainingLessonInfo* GetLesson() const { return m_lesson.get(); }
    // The institution's teachers named by the lesson's numbers, in the lesson's order.
    std::vector<CTrainingTeacherInfo*> LessonTeachers() const;

private:
    CTrainingShowLesson(CTrainingInfo* institution, CTrainingLessonInfo* lesson);
    int recordCounter() const override { return m_lesson->changeCounter; }
    void addRows(cocos2d::CCArray* rows) override;

    cocos2d::CCRetained<CTrainingLessonInfo> m_lesson;
};
