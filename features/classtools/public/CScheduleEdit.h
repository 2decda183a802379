#pragma once

#include "features/classtools/public/CScheduleLessonInfo.h"
#include "ui/scene/CCommonScene.h"

class CScheduleView;
class vqHttpResponse;

// Editing one timetable of the older design: the grid in edit mode (at least five days and seven sections)
// and "ok", which sends the whole timetable. Edits and "ok" wait for the server's copy: an edit of a cached
// copy would lose itself when the reply redraws the grid, and a save of it would undo changes made elsewhere.
class CScheduleEdit : public CCommonScene {
public:
    static constexpr cocos2d::ccColor3B kClashColour{255, 228, 196};

    static CScheduleEdit* create();
    // A new scene holding the screen for that timetable; null when it cannot be made.
    static cocos2d::CCScene* SceneFor(const CScheduleParamInfo& param);

    bool init() override;
    void onEnter() override;
    void OnOkButton(cocos2d::CCObject* sender, int event) override;
    // The checks, then "save_time_table"; false when nothing was sent.
    bool Save();
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);

    CScheduleView* GetView() const { return view; }

private:
    bool MayEdit();
    bool MayEditFromTouch();
    void TellWhyNotLater(float dt);
    void ShowNotice(const char* key);
    void ShowSaved();
    bool OnSavedClosed(int id, void* p1, void* p2, void* userData);
    bool StoreSaved();

    CScheduleParamInfo param;
    CScheduleView* view = nullptr;  // a child
};
