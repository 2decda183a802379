#pragma once

#include "runtime/CVQEvent.h"

#include <cstdint>
#include <vector>

struct CTeacherInviteInfo;
class CEasyScene;

// What the screens of a teacher's registration road share: their messages, the waiting box, pushing the
// next screen and the road's end.
class vqTeacherRoad {
public:
    // A message box with one OK button.
    static void ShowBox(const char* text);
    static void ShowWaiting();
    // Wraps the screen in a new scene and pushes it; nothing for a null screen.
    static void Push(CEasyScene* screen);
    // The road is done. When its sign-in replaced someone else's, the new teacher's data is loaded and the
    // home page shows, as after any login, so that nothing of the previous user's screens stays; otherwise
    // the road pops to the root scene.
    static void Finish(const CTeacherInviteInfo* invite);

    // A button of a screen made of controls and what its click means to the handler (its user data).
    struct Button {
        const char* name;
        int kind;
    };
    // Sends each named button's clicks to the handler with its kind; false (and logged) when one is missing.
    static bool BindButtons(CEasyScene* screen, const char* layout, const std::vector<Button>& buttons,
                            SEL_EventHandler handler);
    // The kind a handler bound so was given.
    static int KindOf(void* userData) { return static_cast<int>(reinterpret_cast<intptr_t>(userData)); }
};
