/*
 * Translates Windows virtual-key codes to X keysyms through a fixed table and presses a key only
 * if the table lists it.
 */
#include "platform/win/vqPresentationKeys.h"

#include "engine/core/CCCommon.h"
#include "os/gtk/GtkKeyPress.h"
#include "platform/win/vqGtkHost.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <mutex>
#include <set>

namespace {

struct KeyPair {
    int virtualKey;
    unsigned long keysym;
};

// A row here is what allows a key: 0x21 gives XK_Page_Up, while 0x41 has no row and gives 0. No
// row may hold keysym 0, which means refused.
constexpr KeyPair kKeys[] = {
    {0x1B, XK_Escape},
    {0x20, XK_space},
    {0x21, XK_Page_Up},
    {0x22, XK_Page_Down},
    {0x23, XK_End},
    {0x24, XK_Home},
    {0x25, XK_Left},
    {0x26, XK_Up},
    {0x27, XK_Right},
    {0x28, XK_Down},
    {0x74, XK_F5},
    {0xAD, XF86XK_AudioMute},
    {0xAE, XF86XK_AudioLowerVolume},
    {0xAF, XF86XK_AudioRaiseVolume},
};

}  // namespace

unsigned long vqPresentationKeys::KeysymOf(int virtualKey) {
    for (const KeyPair& key : kKeys)
        if (key.virtualKey == virtualKey)
            return key.keysym;
    return 0;
}

bool vqPresentationKeys::Press(int virtualKey) {
    unsigned long keysym = KeysymOf(virtualKey);
    if (keysym == 0) {
        // The set is shared by all calls and guarded by the lock; insert reports true just for a
        // new code, so a key refused repeatedly is logged once.
        static std::mutex lock;
        static std::set<int> refused;
        std::lock_guard<std::mutex> guard(lock);
        if (refused.insert(virtualKey).second)
            cocos2d::CCLog("phone key %d refused: only presentation keys are pressed", virtualKey);
        return false;
    }
    return vqGtkHost::Ensure() && os::pressKeysym(keysym);
}
