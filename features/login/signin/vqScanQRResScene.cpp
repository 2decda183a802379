#include "features/login/signin/vqScanQRResScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "engine/core/text/Utf8.h"
#include "engine/core/ui/Label.h"
#include "features/login/vqSideScene.h"
#include "runtime/CPlatformInterface.h"

#include <strings.h>

using namespace cocos2d;

namespace {

const ccColor3B kPressedColour = ccc3(255, 0, 0);
const ccColor3B kTextColour = ccc3(0, 0, 0);

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    return strncasecmp(text.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
}

}  // namespace

vqScanQRResScene* vqScanQRResScene::create(const std::string& text) {
    auto* screen = new vqScanQRResScene(text);
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqScanQRResScene::scene(const std::string& text) {
    vqScanQRResScene* screen = create(text);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

bool vqScanQRResScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout)) {
        CCLog("scanned text: cannot load %s", kLayout);
        return false;
    }
    m_pText = dynamic_cast<ui::Label*>(GetWidget(nullptr, "zzz"));
    ui::Widget* back = GetWidgetIn("tap", nullptr, "return");
    if (!m_pText || !back) {
        CCLog("scanned text: %s lacks zzz or return", kLayout);
        return false;
    }
    m_pText->setText(ShownText(m_strText));
    m_pText->setColor(kTextColour);
    m_pText->setTouchEnabled(true);
    m_pText->addTouchEventListener(this, toucheventselector(vqScanQRResScene::OnTextTouched));
    back->setTouchEnabled(true);
    back->addTouchEventListener(this, toucheventselector(vqScanQRResScene::OnReturnClicked));
    return true;
}

std::string vqScanQRResScene::ShownText(const std::string& text) {
    // Decoding turns every malformed sequence into one replacement character.
    std::u32string characters = text::decodeUtf8(text);
    if (characters.size() > kMaxShownCharacters)
        characters.resize(kMaxShownCharacters);
    for (char32_t& c : characters) {
        if (c < 0x20 || c == 0x7f)
            c = U' ';
    }
    return text::encodeUtf8(characters);
}

bool vqScanQRResScene::IsWebAddress(const std::string& text) {
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

void vqScanQRResScene::OnTextTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_BEGAN && !m_bPressed) {
        m_bPressed = true;
        m_fPressedSeconds = 0;
        m_pText->setColor(kPressedColour);
        schedule(schedule_selector(vqScanQRResScene::OnPressTick));
    } else if (type == ui::TOUCH_EVENT_ENDED || type == ui::TOUCH_EVENT_CANCELED) {
        EndPress();
    }
}

void vqScanQRResScene::OnPressTick(float dt) {
    m_fPressedSeconds += dt;
    if (m_fPressedSeconds <= kLongPressSeconds)
        return;
    EndPress();
    // Anything but a web address stays on screen to be read: it is never handed to the shell.
    if (!IsWebAddress(m_strText))
        return;
    GetPlatformInterface().OpenUrlInBrowser(m_strText);
    vqSideScene::Pop(this);
}

void vqScanQRResScene::EndPress() {
    m_bPressed = false;
    m_fPressedSeconds = 0;
    m_pText->setColor(kTextColour);
    unschedule(schedule_selector(vqScanQRResScene::OnPressTick));
}

void vqScanQRResScene::onExit() {
    EndPress();
    CEasyScene::onExit();
}

void vqScanQRResScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void vqScanQRResScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
