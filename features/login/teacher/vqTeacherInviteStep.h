#pragma once

#include "features/login/teacher/CTeacherInviteInfo.h"
#include "features/login/teacher/vqTeacherRoad.h"
#include "ui/scene/CEasyScene.h"

// A screen of the teacher's registration that carries a copy of the invitation on: the region, school
// and class choices, and their QR-registration forms.
class vqTeacherInviteStep : public CEasyScene {
public:
    void SetInviteInfo(const CTeacherInviteInfo* invite) {
        if (invite)
            m_invite = *invite;
    }
    const CTeacherInviteInfo& GetInviteInfo() const { return m_invite; }
    // Its first request, once it is on the road.
    virtual void StartStep() = 0;

protected:
    // Makes the screen, gives it a copy of the invitation, pushes it on the teacher's road and starts it.
    template <class Screen>
    static void OpenStep(const CTeacherInviteInfo* invite) {
        Screen* screen = Screen::create();
        if (!screen)
            return;
        screen->SetInviteInfo(invite);
        vqTeacherRoad::Push(screen);
        screen->StartStep();
    }

    CTeacherInviteInfo m_invite;
};
