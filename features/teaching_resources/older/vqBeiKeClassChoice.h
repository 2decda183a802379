#pragma once

#include "engine/core/CCObject.h"

class CBeiKeInfo;
class CLCSwitchs;
class CPopListView;

// Asks for the class a lesson-preparation pack is used in (the last one chosen first), then starts the
// in-class runner with it. The pop-up holds the choice while it is shown.
class vqBeiKeClassChoice : public cocos2d::CCObject {
public:
    // False when the user has no class: a message says so.
    static bool Show(CBeiKeInfo* pack);
    ~vqBeiKeClassChoice() override;

    bool OnButton(int id, void* buttonId, void* p2, void* userData);

private:
    explicit vqBeiKeClassChoice(CBeiKeInfo* pack);
    bool Open();
    bool StartRunner(int classId);

    CBeiKeInfo* m_pack;               // retained
    CPopListView* m_popup = nullptr;  // shown, held by its parent; it holds this choice
    CLCSwitchs* m_classes = nullptr;  // held by the pop-up's list
};
