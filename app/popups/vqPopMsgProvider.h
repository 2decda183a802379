#pragma once

#include "app/popups/vqPopMsgWnd.h"
#include "app/public/vqPopMsgServices.h"

// Pushed notices go to a pop-up message window of their own.
class vqPopMsgProvider : public vqPopMsgServices {
public:
    bool ShowPopMsg(const char* text) override { return vqPopMsgWnd::Show(text); }
};
