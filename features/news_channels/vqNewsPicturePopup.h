#pragma once

#include "app/public/vqAvatarChooser.h"

#include <functional>

class CLCBase;

// The picture menu a channel's settings open over themselves for a cover or a start picture: one at a time,
// closed by any choice before the owner hears it, and with the screen. UI thread only.
class vqNewsPicturePopup {
public:
    vqNewsPicturePopup() = default;
    vqNewsPicturePopup(const vqNewsPicturePopup&) = delete;
    vqNewsPicturePopup& operator=(const vqNewsPicturePopup&) = delete;
    ~vqNewsPicturePopup() { Close(); }

    // Without a clear title the menu has no clear button. Nothing when one is open already.
    void Open(cocos2d::CCNode* screen, const char* clearTitle,
              std::function<void(vqAvatarChooser::Choice)> chosen);
    void Close();
    // The menu while it is open, else null.
    CLCBase* Menu() const { return m_pChooser ? m_pChooser->GetMenu() : nullptr; }

private:
    vqAvatarChooser* m_pChooser = nullptr;  // retained while open
};
