#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/detail/CTrainingHelper.h"
#include "features/training/records/CTrainingInfo.h"
#include "ui/scene/CCommonScene.h"

namespace cocos2d {
class CCArray;
}
class CListView;
class CTrainingLessonInfo;
class CTrainingTeacherInfo;

// What the lesson and the teacher pages share: one list for the page keyed (2, index, 0), the bottom bar
// and the comment section, and a build on the first entry and again after the shown record changed.
class CTrainingRecordPage : public CCommonScene {
public:
    ~CTrainingRecordPage() override;
    void onEnter() override;

    CListView* GetListView() const { return m_list; }
    CTrainingHelper* GetHelper() const { return m_helper.get(); }
    int GetBuildCount() const { return m_builds; }
    // Empties the list and builds the page's rows, then asks for the first page of comments.
    void BuildPage();

protected:
    explicit CTrainingRecordPage(CTrainingInfo* institution);
    bool initPage(const char* title, CTrainingLessonInfo* lesson, CTrainingTeacherInfo* teacher);
    // The shown record's change counter.
    virtual int recordCounter() const = 0;
    virtual void addRows(cocos2d::CCArray* rows) = 0;
    bool onListEvent(int id, void* p1, void* p2, void* userData);

    cocos2d::CCRetained<CTrainingInfo> m_institution;
    cocos2d::CCRetained<CTrainingHelper> m_helper{CTrainingHelper::create()};
    CTrainingLessonInfo* m_pageLesson = nullptr;
    CTrainingTeacherInfo* m_pageTeacher = nullptr;
    float m_scale = 1;
    float m_font = 35;
    CListView* m_list = nullptr;
    int m_seen = 0;
    bool m_entered = false;
    int m_builds = 0;
};
