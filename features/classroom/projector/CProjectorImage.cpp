/*
 * Draws one record as a picture with an optional turn button, and reacts to taps on both. Refresh
 * rebuilds the children from the record, the content size, baseRotation and the selected flag, so
 * the tap handlers change that state first and then call it. A turn is written into the record,
 * which the owning view shares, and announced as a global event.
 */
#include "features/classroom/projector/CProjectorImage.h"

#include "base/vqJson.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/classroom/projector/CProjectedImageRecord.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <algorithm>

using namespace cocos2d;

CProjectorImage* CProjectorImage::create() {
    auto* tile = new CProjectorImage();
    if (!tile->init()) {
        delete tile;
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

CProjectorImage::~CProjectorImage() {
    if (m_pRecord)
        m_pRecord->release();
    if (m_pIcon)
        m_pIcon->release();
}

void CProjectorImage::SetRecord(CProjectedImageRecord* record) {
    // The new record is retained before the old one is released, so setting the same record again
    // can't free it in between.
    if (record)
        record->retain();
    if (m_pRecord)
        m_pRecord->release();
    m_pRecord = record;
}

void CProjectorImage::DropPicture() {
    // The download holds the picture until it ends: a tile taken away lets go of it now.
    if (m_pPicture)
        m_pPicture->CancelTask();
    m_pPicture = nullptr;
}

void CProjectorImage::onExit() {
    DropPicture();
    CTouchLayer::onExit();
}

void CProjectorImage::Refresh() {
    DropPicture();
    RemoveAllTouchNodes();
    removeAllChildrenWithCleanup(true);
    if (!m_pRecord)
        return;
    const int c = (m_pRecord->angle + baseRotation) % 360;
    const CCSize tile = getContentSize();
    float w = static_cast<float>(m_pRecord->width);
    float h = static_cast<float>(m_pRecord->height);
    // The swapped sides serve only to find the factor; the node keeps the unturned shape and is
    // rotated afterwards. A 4000 x 3000 photo at 90 degrees in a 1480 x 880 tile gets
    // min(1480/3000, 880/4000) = 0.22, so it is 880 x 660 and covers 660 x 880 once turned.
    if (c == 90 || c == 270)
        std::swap(w, h);
    const float factor = std::min(tile.width / w, tile.height / h);
    const CCSize shown(static_cast<float>(m_pRecord->width) * factor,
                       static_cast<float>(m_pRecord->height) * factor);
    CDownloadImageNode* picture = CDownloadImageNode::create();
    if (picture && picture->InitWithColour(shown, m_pRecord->rsc.c_str(), m_pRecord->width, m_pRecord->height,
                                           ccc3(211, 211, 211))) {
        picture->ignoreAnchorPointForPosition(false);
        picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
        picture->setRotation(static_cast<float>(c));
        picture->setPosition(CCPoint(tile.width / 2, tile.height / 2));
        // The tiles are all on show: each photo loads at once.
        picture->lazy = false;
        addChild(picture);
        picture->StartTask();
        AddTouchNode(picture, this, (SEL_TouchNodeHandler)(&CProjectorImage::OnImageTap), false);
        m_pPicture = picture;
    }
    // The icon is made once and kept by its own retain, because clearing the children above takes
    // it off the tile at each refresh.
    if (!m_pIcon) {
        m_pIcon = CCSprite::create("ui/teachtool/ico/rotate.png");
        if (!m_pIcon)
            return;
        m_pIcon->retain();
        m_pIcon->setScale(3 * GetScreenStateServices().GetDesignScale());
        m_pIcon->setPosition(CCPoint(tile.width / 2, tile.height / 2));
        if (baseRotation != 0)
            m_pIcon->setRotation(90);
    }
    if (selected) {
        m_pIcon->setOpacity(255);
        if (!m_pIcon->getParent())
            addChild(m_pIcon, 1);
        AddTouchNode(m_pIcon, this, (SEL_TouchNodeHandler)(&CProjectorImage::OnRotateTap), true);
    }
}

void CProjectorImage::HideTurnIcon() {
    iconFading = false;
    if (m_pIcon && m_pIcon->getParent()) {
        m_pIcon->stopAllActions();
        // The touch node goes together with the icon, so no tap area is left behind. The sprite
        // itself stays retained for the next selection.
        RemoveTouchNode(m_pIcon);
        m_pIcon->removeFromParentAndCleanup(false);
    }
}

void CProjectorImage::OnImageTap(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    selected = !selected;
    Refresh();
    Fire(kEventSelected, this, nullptr);
}

void CProjectorImage::OnRotateTap(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || !m_pRecord || !m_pIcon)
        return;
    m_pIcon->stopAllActions();
    // A tap may come during the fade, so the actions are stopped and full opacity is restored.
    m_pIcon->setOpacity(255);
    m_pRecord->angle = (m_pRecord->angle + 90) % 360;
    Refresh();
    vqJson news;
    news.setStdString("rsc", m_pRecord->rsc);
    news.setInt("angle", m_pRecord->angle);
    CGlobalEvent::Fire(kNewsEvent, reinterpret_cast<void*>(static_cast<intptr_t>(kNewsTurned)), &news);
    iconFading = true;
    // The fade starts after Refresh, whose cleanup of the children would stop it. The icon stays
    // for 3 seconds, fades for 0.5 and is then taken off; another tap starts the count again.
    m_pIcon->runAction(CCSequence::create(
        CCDelayTime::create(3), CCFadeTo::create(0.5f, 0),
        CCCallFunc::create(this, callfunc_selector(CProjectorImage::OnIconFaded)), nullptr));
}

void CProjectorImage::OnIconFaded() {
    HideTurnIcon();
}
