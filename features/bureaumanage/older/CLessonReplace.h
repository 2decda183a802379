#pragma once

#include "engine/core/ccMacros.h"
#include "features/bureaumanage/older/CTeacherMng.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CGridView;
class CScheduleLessonInfo;
class vqHttpResponse;
class vqJson;

// A header of the replacement candidates.
class CLessonReplaceGroupCell : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(CLessonReplaceGroupCell);
    bool Setup(const char* text, const cocos2d::CCSize& size);
};

// A candidate teacher, marked when they lead a class of the lesson's grade.
class CLessonReplaceCell : public CTeacherMngCell {
public:
    CREATE_FUNC(CLessonReplaceCell);
    bool Setup(CTeacherInfo* teacher, int grade, const cocos2d::CCSize& size);
    bool IsSameGrade() const { return m_bSameGrade; }

private:
    bool m_bSameGrade = false;
};

// The teachers the platform offers to take one lesson over, those who lead a class of the lesson's grade
// first. A tap on one opens the teacher's page.
class CLessonReplace : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/SchoolManager/LessonReplace.json";
    static constexpr const char* kMethod = "view_enable_takepalce";
    enum Group { kSameGrade = 0, kOtherGrade = 1 };

    CREATE_FUNC(CLessonReplace);
    static cocos2d::CCScene* scene();
    ~CLessonReplace() override;

    bool init() override;
    void onEnter() override;
    bool OnGridEvent(int eventId, void* node, void* p2, void* userData);
    void OnEnableReplaceReply(int status, vqHttpResponse* response, void* userData);

    CGridView* GetGrid() const { return m_pGrid; }
    CScheduleLessonInfo* GetLesson() const { return m_pLesson; }
    // The look-up was answered, whatever the answer.
    bool IsAnswered() const { return m_bAnswered; }

private:
    void OnBack(cocos2d::CCObject* sender, int type);
    bool OnNothingFoundClosed(int eventId, void* p1, void* p2, void* userData);
    int AddCandidates(vqJson& reply);

    CScheduleLessonInfo* m_pLesson = nullptr;  // retained
    bool m_bAnswered = false;
    CGridView* m_pGrid = nullptr;              // a child
    cocos2d::CCSize m_cellSize;
};
