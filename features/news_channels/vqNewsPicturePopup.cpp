/*
 * Holds at most one chooser: m_pChooser is non-null just while the menu is open, and the reference
 * taken in Open is given back in Close.
 */
#include "features/news_channels/vqNewsPicturePopup.h"

namespace {

constexpr int kPopupZ = 200;
// The buttons see touches before the shade, both before the rows below.
constexpr vqAvatarChooser::Priorities kPriorities = {-10, -20};

}  // namespace

void vqNewsPicturePopup::Open(cocos2d::CCNode* screen, const char* clearTitle,
                              std::function<void(vqAvatarChooser::Choice)> chosen) {
    if (m_pChooser)
        return;
    m_pChooser = vqAvatarChooser::Open(
        screen, kPopupZ, kPriorities,
        [this, chosen = std::move(chosen)](vqAvatarChooser::Choice choice) {
            Close();
            chosen(choice);
        },
        clearTitle);
    // This reference keeps the pointer usable in Close even if the screen has dropped the menu by
    // then.
    if (m_pChooser)
        m_pChooser->retain();
}

void vqNewsPicturePopup::Close() {
    if (!m_pChooser)
        return;
    m_pChooser->Close();
    m_pChooser->release();
    m_pChooser = nullptr;
}
