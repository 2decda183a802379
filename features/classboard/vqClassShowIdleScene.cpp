#include "features/classboard/vqClassShowIdleScene.h"

#include "features/classboard/vqBarsSprite.h"
#include "features/classboard/vqClassShowObject.h"
#include "features/classboard/vqFadeinSprite.h"
#include "features/classboard/vqNormalSprite.h"
#include "app/public/CResourceRef.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionInterval.h"

#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kBackEvent = 2;

// Where a slide that slides in starts, in parts of the area's width and height.
constexpr float kSlideStarts[8][2] = {{1.5f, 1.5f},  {1.5f, -1.5f}, {-1.5f, 1.5f}, {-1.5f, -1.5f},
                                      {1.5f, 0.5f},  {-1.5f, 0.5f}, {0.5f, 1.5f},  {0.5f, -1.5f}};

void releaseSprite(CCSprite** sprite) {
    if (*sprite)
        (*sprite)->release();
    *sprite = nullptr;
}

}  // namespace

CCScene* vqClassShowIdleScene::scene(vqClassShowObject* board) {
    vqClassShowIdleScene* screen = board ? create() : nullptr;
    if (!screen)
        return nullptr;
    screen->SetBoard(board);
    board->SetIdleScene(screen);
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    return holder;
}

vqClassShowIdleScene* vqClassShowIdleScene::create() {
    auto* screen = new vqClassShowIdleScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqClassShowIdleScene::~vqClassShowIdleScene() {
    if (m_pBoard)
        m_pBoard->SetIdleScene(nullptr);
    releaseSprite(&m_pIncoming);
    releaseSprite(&m_pCurrent);
}

bool vqClassShowIdleScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pSlideArea = FindControl("biz01");
    if (!m_pSlideArea)
        return false;
    m_pSlideArea->removeAllChildrenWithCleanup(true);
    for (const char* name : {"biz02", "biz03"})
        if (CCNode* node = FindControl(name))
            node->removeFromParentAndCleanup(true);
    return true;
}

void vqClassShowIdleScene::visit() {
    if (m_pBoard && !m_pBoard->CanShowIdleScene()) {
        Leave();
        return;
    }
    if (m_pBoard && m_pBoard->SelectSlide(true))
        ShowNextSlide();
    CEasyScene::visit();
}

void vqClassShowIdleScene::OnBackClicked(CCObject*, int event) {
    if (event == kBackEvent)
        Leave();
}

void vqClassShowIdleScene::Leave() {
    // Under another scene it leaves once it is on top again; the board shows no second slideshow meanwhile.
    CCDirector* director = CCDirector::sharedDirector();
    if (!getParent() || getParent() != director->getSceneStackTopScene())
        return;
    director->popScene();
    // The popped scene is still drawn this frame; the board may push a new slideshow from the next tick.
    if (m_pBoard)
        m_pBoard->SetIdleScene(nullptr);
    m_pBoard = nullptr;
}

void vqClassShowIdleScene::ShowNextSlide() {
    const char* image = m_pBoard->CurrentSlideImage();
    if (!image || !*image)
        return;
    // A slide whose picture is not here yet is skipped; it shows once it comes up again.
    const std::string path = CResourceRef(image).GetCachePath(0);
    if (path.empty() || !vq_file_exists(path.c_str()))
        return;
    vqNormalSprite* sprite = vqNormalSprite::create(path.c_str());
    if (!sprite)
        return;
    if (!m_pCurrent) {
        m_pCurrent = sprite;
        PlaceSlide(sprite);
        return;
    }
    if (m_pIncoming) {
        m_pCurrent->removeFromParentAndCleanup(true);
        m_pCurrent->release();
        m_pCurrent = m_pIncoming;
    }
    m_pIncoming = sprite;
    PlaceSlide(sprite);
    ShowTransition();
}

CCSize vqClassShowIdleScene::SlideArea() {
    return m_pSlideArea->getContentSize();
}

void vqClassShowIdleScene::PlaceSlide(CCSprite* sprite) {
    const CCSize area = SlideArea();
    const CCSize picture = sprite->getContentSize();
    sprite->setPosition(CCPoint(area.width / 2, area.height / 2));
    sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    sprite->ignoreAnchorPointForPosition(false);
    if (picture.width > 0 && picture.height > 0)
        sprite->setScale(area.width / picture.width, area.height / picture.height);
    sprite->retain();
    m_pSlideArea->addChild(sprite);
}

void vqClassShowIdleScene::ShowTransition() {
    const int kind = std::rand() % 6;
    // The variant is drawn only for the transitions that have one.
    const int variant = kind == 1 ? std::rand() % 8 : kind == 2 ? std::rand() % 3 : 0;
    ShowTransition(kind, variant);
}

void vqClassShowIdleScene::ShowTransition(int kind, int variant) {
    if (!m_pIncoming)
        return;
    const CCSize area = SlideArea();
    const CCPoint middle(area.width / 2, area.height / 2);
    const float duration = kTransitionSeconds;
    switch (kind) {
    case 0:
        m_pIncoming->setOpacity(0);
        m_pIncoming->runAction(CCFadeIn::create(duration));
        break;
    case 1:
        m_pIncoming->setPosition(
            CCPoint(kSlideStarts[variant % 8][0] * area.width, kSlideStarts[variant % 8][1] * area.height));
        m_pIncoming->runAction(CCMoveTo::create(duration, middle));
        break;
    case 2: {
        const float scaleX = m_pIncoming->getScaleX();
        const float scaleY = m_pIncoming->getScaleY();
        m_pIncoming->setScale(scaleX / 100, scaleY / 100);
        m_pIncoming->runAction(CCScaleTo::create(duration, scaleX, scaleY));
        // Two whole turns: a rotation to 720 degrees would take the shortest way, which is none.
        if (variant == 1 || variant == 2)
            m_pIncoming->runAction(CCRotateBy::create(duration, variant == 1 ? 720.0f : -720.0f));
        break;
    }
    case 3:
        ReplaceIncoming(vqFadeinSprite::create(m_pIncoming, duration));
        break;
    default:
        ReplaceIncoming(vqBarsSprite::create(m_pIncoming, duration));
        break;
    }
}

void vqClassShowIdleScene::ReplaceIncoming(CCSprite* masked) {
    if (!masked)
        return;
    m_pIncoming->release();
    masked->retain();
    m_pIncoming = masked;
}
