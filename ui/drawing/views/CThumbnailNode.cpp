/*
 * Draws a picture tile in a scroll view and loads or drops its texture according to the distance
 * from the visible part. visit leads to CheckDistance when the scroll watch reports a change, and
 * that calls Request or Unload. Results come back through the loader object, which outlives the
 * tile if a load or wait still holds it. The tile owns one loader reference from the first Request
 * until its destruction and a second one while it is requested.
 */
#include "ui/drawing/views/CThumbnailNode.h"

#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/extensions/CCScrollView.h"
#include "runtime/CPlatformInterface.h"
#include "ui/drawing/views/CImageInfoForPickPicture.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <algorithm>
#include <memory>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

int g_unloads = 0;
// The return buffer that delivers a picture the platform announced, keyed by the picture id.
constexpr int kPictureArrivedType = 21;
constexpr int kPictureArrived = 1;

}  // namespace

CThumbnailAsyncObject* CThumbnailAsyncObject::create(CThumbnailNode* node) {
    auto* loader = new CThumbnailAsyncObject();
    loader->m_pNode = node;
    loader->autorelease();
    return loader;
}

void CThumbnailAsyncObject::OnLoaded(CCObject*) {
    // A load that ends after its tile gave the picture up would hold the texture there for good.
    if (m_pNode && m_pNode->IsRequested())
        m_pNode->ShowTexture();
}

void CThumbnailAsyncObject::OnArrived(int code) {
    // The requested flag is still set here, so this second Request takes no further reference and
    // just looks the path up afresh.
    if (code == kPictureArrived && m_pNode && m_pNode->IsRequested())
        m_pNode->Request();
}

CThumbnailNode* CThumbnailNode::create() {
    auto* node = new CThumbnailNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CThumbnailNode::~CThumbnailNode() {
    if (!m_pLoader)
        return;
    // Detaching comes before the releases: a pending load or wait may keep the loader alive, and
    // its late callback must not reach the destroyed tile.
    m_pLoader->Detach();
    if (m_bRequested)
        m_pLoader->release();
    m_pLoader->release();
}

void CThumbnailNode::visit() {
    // A hidden tile (a grid hides those far from its view) costs a frame nothing.
    if (!isVisible())
        return;
    // Without a scroll view no distance is checked, and the tile loads only when someone calls
    // Request directly.
    if (m_pScrollView && m_scrollWatch.Changed(m_pScrollView))
        CheckDistance();
    CCLayerColor::visit();
}

void CThumbnailNode::CheckDistance() {
    const CCScrollViewDirection direction = m_pScrollView->getDirection();
    if (direction != kCCScrollViewDirectionVertical && direction != kCCScrollViewDirectionHorizontal)
        return;
    const bool vertical = direction == kCCScrollViewDirectionVertical;
    const CCPoint origin = m_pScrollView->getContainer()->convertToNodeSpace(convertToWorldSpace(CCPointZero));
    const float position = vertical ? origin.y : origin.x;
    const float length = vertical ? getContentSize().height : getContentSize().width;
    // The container is shifted by the offset, so the visible part starts at its negative: offset
    // -300 with a view of 400 shows 300 to 700 of the container.
    const float start = vertical ? -m_scrollWatch.Offset().y : -m_scrollWatch.Offset().x;
    const float view = vertical ? m_pScrollView->getViewSize().height : m_pScrollView->getViewSize().width;
    if (!m_bRequested) {
        // For that view and a tile 100 long, positions 100 to 800 start a request, but a requested
        // tile is dropped only below 0 or above 900. The gap keeps small movements at the border
        // from loading and unloading the same tile over and over.
        if (!(start > position + length + view / 4) && !(start + view < position - view / 4))
            Request();
    } else if (start > position + length + view / 2 || start + view < position - view / 2) {
        Unload();
    }
}

bool CThumbnailNode::Request() {
    if (!m_pLoader) {
        m_pLoader = CThumbnailAsyncObject::create(this);
        m_pLoader->retain();
    }
    // The flag stands for exactly one extra reference, however often Request runs; Unload or the
    // destructor gives it back.
    if (!m_bRequested) {
        m_pLoader->retain();
        m_bRequested = true;
    }
    const std::string path = m_pPicture ? m_pPicture->GetPath() : std::string();
    // A tile without a path still counts as requested, so distance checks do not ask again until
    // it has been unloaded.
    if (path.empty()) {
        if (m_pPicture && m_pPicture->WillArrive()) {
            // The wait keeps the loader; a tile gone by then has detached it.
            m_pLoader->retain();
            // The callback can be copied, so the copies share one holder, which releases the
            // reference when the last copy goes, whether the callback ran, was dropped or was
            // refused.
            std::shared_ptr<CThumbnailAsyncObject> loader(m_pLoader, [](CThumbnailAsyncObject* held) { held->release(); });
            GetReturnBufServices().WaitForReturn(kPictureArrivedType, m_pPicture->m_nPictureId,
                                                 [loader](int code) { loader->OnArrived(code); });
        }
        return true;
    }
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    if (cache->textureForKey(path.c_str()))
        ShowTexture();
    else
        cache->addImageAsync(path.c_str(), m_pLoader, callfuncO_selector(CThumbnailAsyncObject::OnLoaded));
    return true;
}

void CThumbnailNode::Unload() {
    // The sprite holds the texture, so it has to go before the purge below can find that texture
    // unused.
    if (m_pSprite) {
        m_pSprite->removeFromParentAndCleanup(true);
        m_pSprite = nullptr;
    }
    if (m_pPicture && m_pPicture->m_strResolvedPath.empty())
        GetPlatformInterface().OnThumbnailVisit(m_pPicture->m_nPictureId);
    m_pLoader->release();
    m_bRequested = false;
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    cache->DeleteSpareAsyncItem();
    // The counter is shared by all tiles: fifty tiles unloading once each cause a purge just as
    // one tile unloading fifty times does.
    if (++g_unloads % kUnloadsPerPurge == 0)
        cache->removeUnusedTextures();
}

bool CThumbnailNode::ShowTexture() {
    const std::string path = m_pPicture ? m_pPicture->GetPath() : std::string();
    CCTexture2D* texture = path.empty() ? nullptr : CCTextureCache::sharedTextureCache()->textureForKey(path.c_str());
    const CCSize tile = getContentSize();
    if (!texture || tile.width <= 0 || tile.height <= 0)
        return false;
    const CCSize size = texture->getContentSize();
    // The smaller ratio makes the crop fill the tile without distortion. A 400 x 200 texture on a
    // 100 x 100 tile gives r = 2, a 200 x 200 crop starting at x = 100, and a sprite scale of 0.5.
    const float r = std::min(size.width / tile.width, size.height / tile.height);
    if (r <= 0)
        return false;
    const CCRect crop((size.width - tile.width * r) / 2, (size.height - tile.height * r) / 2, tile.width * r,
                      tile.height * r);
    // Only the child list owns the sprite, so m_pSprite must be replaced or cleared whenever the
    // sprite is removed.
    if (m_pSprite)
        m_pSprite->removeFromParentAndCleanup(true);
    m_pSprite = CCSprite::createWithTexture(texture, crop);
    m_pSprite->setScale(1 / r);
    m_pSprite->setAnchorPoint(CCPointZero);
    m_pSprite->setPosition(CCPointZero);
    addChild(m_pSprite);
    return true;
}
