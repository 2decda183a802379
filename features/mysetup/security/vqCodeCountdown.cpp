#include "features/mysetup/security/vqCodeCountdown.h"

#include "engine/core/CCNode.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCButton.h"

#include <string>

void vqCodeCountdown::Attach(CLCButton* button, cocos2d::CCNode* caption) {
    m_pButton = button;
    m_pCaption = caption;
}

void vqCodeCountdown::Start() {
    m_nLeft = kSeconds;
    if (m_pButton)
        m_pButton->SetSelected(true);
    show();
}

bool vqCodeCountdown::Tick() {
    if (--m_nLeft > 0) {
        show();
        return true;
    }
    Stop();
    return false;
}

void vqCodeCountdown::Stop() {
    m_nLeft = 0;
    if (m_pButton) {
        m_pButton->SetText("");
        m_pButton->SetSelected(false);
    }
    if (m_pCaption)
        m_pCaption->setVisible(true);
}

void vqCodeCountdown::show() {
    if (m_pCaption)
        m_pCaption->setVisible(false);
    std::string caption;
    FormatRscString(&caption, "@reg_seconds2retry", m_nLeft);
    if (m_pButton)
        m_pButton->SetText(caption.c_str());
}
