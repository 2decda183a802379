/*
 * Wires the buttons of a ready-made bar to a listener and keeps its right-hand items at fixed
 * distances from the right edge. Init finds the controls and measures the distances, and Place
 * applies them at each new width. Clicks on full screen or a quality are only reported: the
 * listener answers by calling Place, CloseMenu and SetQuality.
 */
#include "features/media/cameras/vqVideoControlBar.h"

#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

namespace {

const char* QualityText(int quality) {
    return quality == vqVideoControlBar::kHighQuality ? "@livevideo_quality_high" : "@livevideo_quality_mid";
}

void SetButtonText(CLCBase* control, const char* key) {
    if (auto* button = dynamic_cast<CLCButton*>(control))
        button->SetText(GetRscString(key, ""));
}

float FromRight(CLCBase* bar, CLCBase* item) {
    return bar->getContentSize().width - item->getPositionX();
}

}  // namespace

vqVideoControlBar* vqVideoControlBar::create(CLCBase* bar, Listener* listener, int quality) {
    auto* made = new vqVideoControlBar();
    // A failed Init has retained nothing, so the destructor finds m_pBar null and a plain delete
    // is enough.
    if (!made->Init(bar, listener, quality)) {
        delete made;
        return nullptr;
    }
    made->autorelease();
    return made;
}

vqVideoControlBar::~vqVideoControlBar() {
    CC_SAFE_RELEASE(m_pBar);
}

bool vqVideoControlBar::Init(CLCBase* bar, Listener* listener, int quality) {
    m_pEnter = bar ? bar->FindByName("Button_103") : nullptr;
    m_pLeave = bar ? bar->FindByName("Button_43") : nullptr;
    m_pQuality = bar ? bar->FindByName("Button_110") : nullptr;
    m_pMenu = bar ? bar->FindByName("Image_111") : nullptr;
    CLCBase* normal = m_pMenu ? m_pMenu->FindByName("Button_112") : nullptr;
    CLCBase* high = m_pMenu ? m_pMenu->FindByName("Button_112_0") : nullptr;
    // m_pMenu needs no test of its own, as both entries can be found only through it. Nothing in
    // the bar has been changed up to here.
    if (!m_pEnter || !m_pLeave || !m_pQuality || !normal || !high)
        return false;
    m_pBar = bar;
    // Keeps the bar alive while it has no parent, on its way from one scene to the other.
    m_pBar->retain();
    m_pListener = listener;
    for (const char* hidden : {"CheckBox_109", "Panel_64"}) {
        if (CLCBase* item = bar->FindByName(hidden))
            item->setVisible(false);
    }
    // Must be measured before Place first moves the items: in a bar 640 wide an item at x 580 is
    // 60 from the right, and at width 1136 it goes to 1076.
    m_fLeaveFromRight = FromRight(bar, m_pLeave);
    m_fQualityFromRight = FromRight(bar, m_pQuality);
    m_fMenuFromRight = FromRight(bar, m_pMenu);
    m_pEnter->event.SetHandler(this, event_selector(vqVideoControlBar::OnFullScreenClicked), nullptr);
    m_pLeave->event.SetHandler(this, event_selector(vqVideoControlBar::OnFullScreenClicked), nullptr);
    m_pQuality->event.SetHandler(this, event_selector(vqVideoControlBar::OnQualityMenuClicked), nullptr);
    normal->event.SetHandler(this, event_selector(vqVideoControlBar::OnNormalClicked), nullptr);
    high->event.SetHandler(this, event_selector(vqVideoControlBar::OnHighClicked), nullptr);
    SetButtonText(normal, QualityText(kNormalQuality));
    SetButtonText(high, QualityText(kHighQuality));
    m_pMenu->setVisible(false);
    SetQuality(quality);
    Place(false, bar->getContentSize().width);
    return true;
}

void vqVideoControlBar::SetQuality(int quality) {
    // Changes the label alone; the listener is not told, so it can call this without a loop.
    SetButtonText(m_pQuality, QualityText(quality));
}

bool vqVideoControlBar::IsMenuShown() const {
    return m_pMenu->isVisible();
}

void vqVideoControlBar::CloseMenu() {
    m_pMenu->setVisible(false);
}

void vqVideoControlBar::Place(bool fullScreen, float width) {
    m_pEnter->setVisible(!fullScreen);
    m_pLeave->setVisible(fullScreen);
    m_pBar->setContentSize(CCSize(width, m_pBar->getContentSize().height));
    m_pLeave->setPositionX(width - m_fLeaveFromRight);
    // Uses the leave button's distance on purpose of layout: both buttons share one spot, and only
    // one of them is visible.
    m_pEnter->setPositionX(width - m_fLeaveFromRight);
    m_pQuality->setPositionX(width - m_fQualityFromRight);
    m_pMenu->setPositionX(width - m_fMenuFromRight);
}

bool vqVideoControlBar::OnFullScreenClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        m_pListener->OnFullScreenToggled();
    return true;
}

bool vqVideoControlBar::OnQualityMenuClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        m_pMenu->setVisible(!m_pMenu->isVisible());
    return true;
}

bool vqVideoControlBar::OnNormalClicked(int id, void*, void*, void*) {
    // The menu stays open and the label stays as it is until the listener acts.
    if (id == vqEvents::kClicked)
        m_pListener->OnQualityChosen(kNormalQuality);
    return true;
}

bool vqVideoControlBar::OnHighClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        m_pListener->OnQualityChosen(kHighQuality);
    return true;
}
