/*
 * Hands a video player from an embedded control to a larger copy on a black background, and back
 * again when the back button is released. init finds the embedded control, builds and centres the
 * copy, and moves the player last, so an init that fails leaves the player where it was.
 */
#include "ui/scene/vqVideoControlFullScreenScene.h"

#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqGlobalParams.h"
#include "ui/common/vqVideoPlayerServices.h"
#include "ui/widgets/content/CLCVideo.h"

#include <algorithm>

using namespace cocos2d;

CCScene* vqVideoControlFullScreenScene::scene() {
    vqVideoControlFullScreenScene* screen = create();
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    return holder;
}

vqVideoControlFullScreenScene::~vqVideoControlFullScreenScene() {
    if (m_pEmbedded)
        m_pEmbedded->release();
}

bool vqVideoControlFullScreenScene::init() {
    // The parameter must hold a CCObject pointer, as the static cast checks nothing; the dynamic
    // cast then turns away objects of other classes.
    m_pEmbedded = dynamic_cast<CLCVideo*>(static_cast<CCObject*>(GetGlobalParam("Video")));
    if (!m_pEmbedded)
        return false;
    // Held until the destructor, so the control is still there to take the player back.
    m_pEmbedded->retain();
    if (!CCommonScene::init())
        return false;
    CCLayerColor* back = CCLayerColor::create(ccc4(0, 0, 0, 255), mainSize.width, mainSize.height);
    back->setPosition(mainPosition);
    addChild(back);
    // As wide as the area allows with the whole picture and its bar inside it.
    float width = mainSize.width;
    // Nine tenths of the height go to the picture. In an area of 1000 by 500, a 1600 by 900 video
    // gets 450 * 1600 / 900 = 800 wide; with an unknown size the full width stays.
    if (m_pEmbedded->videoWidth > 0 && m_pEmbedded->videoHeight > 0)
        width = std::min(width, mainSize.height * 0.9f * m_pEmbedded->videoWidth / m_pEmbedded->videoHeight);
    m_pVideo = m_pEmbedded->CreateFullScreenCopy(width);
    back->addChild(m_pVideo);
    if (!m_pVideo->Build())
        return false;
    const CCSize shown = m_pVideo->getContentSize();
    m_pVideo->setPosition(CCPoint((mainSize.width - shown.width) / 2, (mainSize.height - shown.height) / 2));
    m_pVideo->AttachPlayer(m_pEmbedded->DetachPlayer());
    return true;
}

void vqVideoControlFullScreenScene::OnBackButton(CCObject* sender, int event) {
    if (event == ui::TOUCH_EVENT_ENDED && m_pVideo) {
        // Done before the base class acts on the button; a copy without a player gives nothing
        // back.
        if (std::unique_ptr<vqVideoPlayer> player = m_pVideo->DetachPlayer())
            m_pEmbedded->AttachPlayer(std::move(player));
    }
    CCommonScene::OnBackButton(sender, event);
}
