#pragma once

#include "ui/scene/CCommonScene.h"

class CBeiKeInfo;
class CListView;

// The screen of a lesson-preparation pack used in class ("CurBeiKe", "CurClass"): the whole work area with
// one list and no top bar. It keeps the pack and the class; the window gets its size back when it goes.
class CBeiKeRun : public CCommonScene {
public:
    static CBeiKeRun* create();
    ~CBeiKeRun() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void UpdateContentRect() override;

    CListView* GetList() const { return listView; }
    CBeiKeInfo* GetPack() const { return record; }
    int GetClassId() const { return classId; }

private:
    CBeiKeRun() = default;

    CListView* listView = nullptr;
    CBeiKeInfo* record = nullptr;  // retained
    int classId = 0;
};
