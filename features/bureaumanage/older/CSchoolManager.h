#pragma once

#include "engine/core/ccMacros.h"
#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CListView;
struct vqAppEntry;

// One entry of the older management home: its picture, title and detail on a grey band.
class CSchoolManagerCell : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CSchoolManagerCell);
    bool Setup(int code, const char* title, const char* icon, const char* detail, cocos2d::ccColor3B titleColour,
               float width);
    int GetCode() const { return m_nCode; }

private:
    int m_nCode = -1;
};

// The home of the older management views (app 1031): the notice, survey, class and teacher management
// entries. Every opening asks the school data to be downloaded again, which those pages read.
class CSchoolManager : public CEasyScene {
public:
    static constexpr int kAppId = 1031;
    static constexpr const char* kLayout = "ui/SchoolManager/SchoolManager.json";
    enum Entry { kNoticeMng = 0, kResearchMng = 1, kClassMng = 3, kTeacherMng = 4 };

    CREATE_FUNC(CSchoolManager);
    static cocos2d::CCScene* scene();
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);

    bool init() override;
    bool AddEntry(int code, const char* title, const char* icon, const char* detail, cocos2d::ccColor3B colour);
    bool AddEntries();
    bool OnListEvent(int eventId, void* node, void* p2, void* userData);
    void OpenEntry(int code);

    CListView* GetList() const { return m_pList; }

private:
    void OnBack(cocos2d::CCObject* sender, int type);

    CListView* m_pList = nullptr;  // a child
};
