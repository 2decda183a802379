#pragma once

#include "features/teachtool/bars/CTTMenuBar.h"

class CTTDrawInfo;

// The quit confirmation: 5100 quit, 5101 cancel and 5102 "keep me signed in", selected while the
// settings' "autologin" is on and never closing the menu.
class CTTExitMenu : public CTTMenuBar {
public:
    static constexpr int kQuit = 5100;
    static constexpr int kCancel = 5101;
    static constexpr int kAutoLogin = 5102;

    static CTTExitMenu* create(CTTDrawInfo* settings, float scale);
    void Layout() override;

private:
    explicit CTTExitMenu(CTTDrawInfo* settings) : m_pSettings(settings) {}
    bool Build(float scale);

    CTTDrawInfo* m_pSettings;
};
