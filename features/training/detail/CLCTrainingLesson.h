#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "ui/widgets/base/CLCBase.h"

class CTrainingInfo;

// One lesson row of the detail pages: its kind (free audition, trial or formal) with the refund ticks, the
// poster beside the name, the price (not for a free audition), the price note or abstract and the tags,
// and for a free audition the audition button. A tap fires kEventItemTouch (this, the lesson).
class CLCTrainingLesson : public CLCBase {
public:
    enum Kind { kAudition = 0x1, kTrial = 0x2 };
    static constexpr int kReturnsAnyTime = 0x4;
    static constexpr int kReturnsOnExpiry = 0x8;

    static CLCTrainingLesson* create();

    void SetLesson(CTrainingInfo* institution, CTrainingLessonInfo* lesson);
    CTrainingLessonInfo* GetLesson() const { return m_lesson.get(); }
    bool BuildContent() override;

private:
    cocos2d::CCNode* buildHead(float fontSize) const;
    cocos2d::CCNode* buildPoster() const;
    void onTapped(cocos2d::CCNode* node, int phase);

    CTrainingInfo* m_institution = nullptr;
    cocos2d::CCRetained<CTrainingLessonInfo> m_lesson;
};
