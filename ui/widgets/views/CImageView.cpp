#include "ui/widgets/views/CImageView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/views/CEventScrollView.h"

#include <algorithm>

using namespace cocos2d;

CImageView::~CImageView() {
    if (m_pPicture)
        m_pPicture->release();
}

void CImageView::SetPicture(CCNode* picture) {
    if (m_pPicture) {
        m_pPicture->removeFromParent();
        m_pPicture->release();
    }
    m_pPicture = picture;
    if (m_pPicture)
        m_pPicture->retain();
}

bool CImageView::ShowSprite(CCNode* picture, ccColor3B background) {
    if (!picture)
        return false;
    SetPicture(picture);
    m_background = background;
    m_nZoomMode = kZoomFit;
    if (!Show())
        return false;
    ShowToolbar(true);
    return true;
}

bool CImageView::ShowFile(const char* path) {
    CCSprite* sprite = path && *path ? CCSprite::create(path) : nullptr;
    return sprite && ShowSprite(sprite, ccc3(0, 0, 0));
}

bool CImageView::ReplaceImage(const char* path) {
    CCSprite* sprite = path && *path ? CCSprite::create(path) : nullptr;
    if (!sprite)
        return false;
    SetPicture(sprite);
    m_nZoomMode = kZoomFit;
    Layout();
    return true;
}

bool CImageView::AddExtraButtons() {
    AddToolbarButton("images/common/fullsize.png", this, toucheventselector(CImageView::OnActualSize));
    AddToolbarButton("images/common/fitview.png", this, toucheventselector(CImageView::OnFitView));
    AddToolbarButton("images/common/enlarge.png", this, toucheventselector(CImageView::OnEnlarge));
    AddToolbarButton("images/common/reduce.png", this, toucheventselector(CImageView::OnReduce));
    return true;
}

float CImageView::FitFactor() const {
    const CCSize view = getContentSize();
    const CCSize picture = m_pPicture ? m_pPicture->getContentSize() : CCSize();
    if (picture.width <= 0 || picture.height <= 0)
        return 1;
    return std::min(view.width / picture.width, view.height / picture.height);
}

void CImageView::Layout() {
    CDocumentView::Layout();
    const CCSize view = getContentSize();
    if (!m_pBackground) {
        m_pBackground = CCLayerColor::create(ccc4(m_background.r, m_background.g, m_background.b, 255));
        addChild(m_pBackground, -1);
    }
    m_pBackground->setColor(m_background);
    m_pBackground->setContentSize(view);
    if (!m_pPicture)
        return;
    const float fit = FitFactor();
    if (!m_pScrollView) {
        m_pScrollView = CEventScrollView::create();
        m_pScrollView->SetHandler(this, event_selector(CImageView::OnScrollEvent), nullptr);
        m_pScrollView->setPosition(CCPointZero);
        addChild(m_pScrollView);
    }
    m_pScrollView->setViewSize(view);
    if (!m_pPicture->getParent())
        m_pScrollView->addChild(m_pPicture);
    const CCSize picture = m_pPicture->getContentSize();
    if (m_nZoomMode == kZoomFit)
        m_fZoom = picture.width > view.width || picture.height > view.height ? fit : 1;
    else if (m_nZoomMode == kZoomActual)
        m_fZoom = 1;
    // A small picture is enlarged to fit.
    m_fZoom = std::max(m_fZoom, fit);
    const CCSize shown(picture.width * m_fZoom, picture.height * m_fZoom);
    const CCSize container(std::max(view.width, shown.width), std::max(view.height, shown.height));
    m_pPicture->setAnchorPoint(CCPointZero);
    m_pPicture->setScale(m_fZoom);
    m_pScrollView->setContentSize(container);
    m_pScrollView->setContentOffset(CCPoint(0, view.height - container.height));
    m_pPicture->setPosition(CCPoint(std::max(0.0f, (view.width - shown.width) / 2),
                                    std::max(0.0f, (view.height - shown.height) / 2)));
}

void CImageView::OnActualSize(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    m_nZoomMode = kZoomActual;
    Layout();
}

void CImageView::OnFitView(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    m_nZoomMode = kZoomFit;
    Layout();
}

void CImageView::OnEnlarge(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || m_fZoom >= 1)
        return;
    m_fZoom = std::min(1.0f, m_fZoom * kZoomStep);
    m_nZoomMode = kZoomKeep;
    Layout();
}

void CImageView::OnReduce(CCObject*, int type) {
    const float fit = FitFactor();
    if (type != ui::TOUCH_EVENT_ENDED || m_fZoom <= fit)
        return;
    m_fZoom = std::max(fit, m_fZoom / kZoomStep);
    m_nZoomMode = kZoomKeep;
    Layout();
}

void CImageView::SwipePage() {
    if (!IsPaging() || !m_pScrollView)
        return;
    const float third = static_cast<float>(static_cast<int>(m_pScrollView->getContainer()->getContentSize().width / 3));
    const float x = m_pScrollView->getContentOffset().x;
    if (x < -third)
        Fire(kEventNext, this, nullptr);
    else if (x > third)
        Fire(kEventPrevious, this, nullptr);
}

bool CImageView::OnScrollEvent(int id, void*, void*, void*) {
    if (id == CEventScrollView::kEventTap)
        ToggleToolbar();
    else if (id == CEventScrollView::kEventDragEnded)
        SwipePage();
    else
        return false;
    return true;
}

bool OpenFullView(CCNode* pictureNode) {
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (!running || !pictureNode)
        return false;
    CCSprite* copy = nullptr;
    if (auto* sprite = dynamic_cast<CCSprite*>(pictureNode); sprite && sprite->getTexture())
        copy = CCSprite::createWithTexture(sprite->getTexture());
    else if (auto* download = dynamic_cast<vqDownloadImageNode*>(pictureNode); download && download->HasArrived())
        copy = CCSprite::create(download->GetLocalPath().c_str());
    CImageView* view = copy ? CImageView::create() : nullptr;
    if (!view)
        return false;
    view->SetFullScreen(true);
    view->SetModal(true);
    running->addChild(view);
    if (view->ShowSprite(copy, ccc3(0, 0, 0)))
        return true;
    view->removeFromParent();
    return false;
}
