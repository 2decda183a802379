#include "platform/win/vqPresentationKeys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace {

TEST(PresentationKeys, OnlyTheKeysOfAPresentationRemoteArePressed) {
    struct Case {
        int virtualKey;
        unsigned long keysym;
    };
    const Case cases[] = {
        {0x25, XK_Left},
        {0x26, XK_Up},
        {0x27, XK_Right},
        {0x28, XK_Down},
        {0x21, XK_Page_Up},
        {0x22, XK_Page_Down},
        {0x24, XK_Home},
        {0x23, XK_End},
        {0x74, XK_F5},
        {0x1B, XK_Escape},
        {0x20, XK_space},
        {0xAD, XF86XK_AudioMute},
        {0xAE, XF86XK_AudioLowerVolume},
        {0xAF, XF86XK_AudioRaiseVolume},
        // Letters, Enter, the Windows key, Alt and Delete would let a phone type into the teacher's programs.
        {0x41, 0},
        {0x0D, 0},
        {0x5B, 0},
        {0x12, 0},
        {0x2E, 0},
        {0, 0},
        {-1, 0},
        {0x10000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        EXPECT_EQ(vqPresentationKeys::KeysymOf(c.virtualKey), c.keysym);
    }
    EXPECT_FALSE(vqPresentationKeys::Press(0x41));
}

}  // namespace
