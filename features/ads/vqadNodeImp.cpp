/*
 * Builds the node that shows one ad item inside a vqADViewNode, and reports clicks and video
 * progress back to that item. createNode picks the arrangement from the zone's showType, runs its
 * initWithItem, attaches the node to the view and then adds the logo and the provider mark. An
 * arrangement must call the base initWithItem first, since that stores item and view and makes the
 * content layer that later children go into. It then builds its parts with the create helpers,
 * which return null on failure; place and sizeOf accept that null.
 */
#include "features/ads/vqadNodeImp.h"

#include "engine/core/CCSprite.h"
#include "features/ads/vqADImage.h"
#include "features/ads/vqADImageDownImageText.h"
#include "features/ads/vqADImageText.h"
#include "features/ads/vqADImageUpImageText.h"
#include "features/ads/vqADImageUpText.h"
#include "features/ads/vqADVideo.h"
#include "features/ads/vqADVideoDownImageText.h"
#include "features/ads/vqADVideoUpImageText.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADViewNode.h"
#include "features/ads/vqAdImageDownText.h"
#include "features/ads/vqAdSmallImageDownText.h"
#include "features/ads/vqAdSmallImageUpText.h"
#include "features/ads/vqAdTextImage.h"
#include "features/ads/vqadContentLayout.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace cocos2d;

namespace AD {
namespace {

constexpr float kNoZoneAspectRatio = 6.40065f;
constexpr float kLogoShare = 0.105f;
constexpr float kLogoAspect = 1.82f;
constexpr float kMarkAspect = 3.25f;

// The caller owns the one reference that new gives, and gets null for a showType outside 0 to 11.
vqadNodeImp* NewArrangement(int showType) {
    switch (showType) {
        case 0:
            return new vqADImage();
        case 1:
            return new vqADVideo();
        case 2:
            return new vqADImageText();
        case 3:
            return new vqAdTextImage();
        case 4:
            return new vqADImageUpText();
        case 5:
            return new vqAdImageDownText();
        case 6:
            return new vqAdSmallImageUpText();
        case 7:
            return new vqAdSmallImageDownText();
        case 8:
            return new vqADImageDownImageText();
        case 9:
            return new vqADImageUpImageText();
        case 10:
            return new vqADVideoDownImageText();
        case 11:
            return new vqADVideoUpImageText();
        default:
            return nullptr;
    }
}

const char* ProviderMarkPicture(int providerType) {
    switch (providerType) {
        case 14:
            return "images/adprovider/adifly.png";
        case 13:
            return "images/adprovider/adsoftad.png";
        case 12:
            return "images/adprovider/admobrtb.png";
        default:
            return nullptr;
    }
}

}  // namespace

CCSize NonNegative(float width, float height) {
    return CCSize(std::max(width, 0.0f), std::max(height, 0.0f));
}

vqadNodeImp* vqadNodeImp::createNode(vqADViewItemInfo* item, vqADViewNode* viewNode, vqJson* styleJson) {
    // An item of another zone is refused, because the showType, the logo flag and the picture
    // sizes are read from the view's zone.
    if (!item || !viewNode || !viewNode->slot() || viewNode->slot()->zoneId != item->zoneId)
        return nullptr;
    vqadNodeImp* node = NewArrangement(viewNode->slot()->showType);
    if (!node)
        return nullptr;
    vqADNodeStyle style;
    // A style that does not parse is passed on as null, so the arrangements use their own sizes.
    const bool styled = style.parse(styleJson);
    node->setTouchPriority(viewNode->getTouchPriority());
    node->setTouchMode(kCCTouchesOneByOne);
    node->setTouchEnabled(true);
    // On failure the reference from new is dropped at once; on success it goes to the autorelease
    // pool, and addChild keeps the node alive.
    if (!node->initWithItem(viewNode, item, styled ? &style : nullptr)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    const CCSize size = viewNode->getContentSize();
    // initWithItem copied the view's own anchor and position; as a child of the view, the node has
    // to be centred in the view's box instead.
    node->setContentSize(size);
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(CCPoint(size.width / 2, size.height / 2));
    viewNode->addChild(node);
    node->AddTouchNode(node, node, touchnode_selector(vqadNodeImp::onTouch), false);
    // Zero sizes make addLogo work out its own. The call is virtual, so an arrangement can move
    // the logo.
    if (node->hasLogo())
        node->addLogo(0, 0, node->isStretch() ? CCPointZero : CCPoint(node->m_left, 0));
    node->addProviderMark();
    return node;
}

vqadNodeImp::vqadNodeImp(int layoutCode) : m_layoutCode(layoutCode) {}

vqadNodeImp::~vqadNodeImp() {
    if (m_item)
        m_item->release();
}

bool vqadNodeImp::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) {
    if (!viewNode || !item || !InitWithSize(CCSizeZero, CCPointZero, ccc3(255, 255, 255)))
        return false;
    // Retaining before the release keeps the item alive when the same one is set again.
    item->retain();
    if (m_item)
        m_item->release();
    m_item = item;
    if (style)
        m_style = *style;
    setOpacity(255);
    setColor(ccc3(234, 237, 244));
    // Set before the content layer is built, because zone() below reads it.
    m_viewNode = viewNode;
    const CCSize size = viewNode->getContentSize();
    setContentSize(size);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(viewNode->getAnchorPoint());
    setPosition(viewNode->getPosition());

    m_content = vqadContentLayout::create();
    if (!m_content || !m_content->InitWithSize(size, CCPointZero, ccc3(255, 255, 255)))
        return false;
    if (vqADSlot* slot = zone())
        m_content->transparent = slot->transparent ? 1 : 0;
    m_content->ignoreAnchorPointForPosition(false);
    m_content->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_content->setPosition(CCPoint(size.width / 2, size.height / 2));
    // Both start unseen, whatever the zone's transparency; the view raises the node's opacity as it shows.
    CCLayerColor::setOpacity(0);
    // The qualified call goes past the override in vqadContentLayout, which would drop the change
    // once transparent is set.
    m_content->CCLayerColor::setOpacity(0);
    vqadContentLayout* content = m_content;
    // With m_content null, an addChild that comes back to this class's override lands on the node
    // itself and not inside the layer being added.
    m_content = nullptr;
    CLCLayout::addChild(content, 0, 0);
    m_content = content;
    return true;
}

void vqadNodeImp::addChild(CCNode* child, int zOrder, int tag) {
    if (m_content)
        m_content->addChild(child, zOrder, tag);
    else
        CLCLayout::addChild(child, zOrder, tag);
}

void vqadNodeImp::onEnter() {
    CLCLayout::onEnter();
    resumeMedia();
}

void vqadNodeImp::onExit() {
    pauseMedia();
    CLCLayout::onExit();
}

vqADSlot* vqadNodeImp::zone() const {
    return m_viewNode ? m_viewNode->slot() : nullptr;
}

float vqadNodeImp::designScale() const {
    return GetScreenStateServices().GetDesignScale();
}

bool vqadNodeImp::isStretch() const {
    vqADSlot* slot = zone();
    return slot && slot->stretch;
}

bool vqadNodeImp::hasLogo() const {
    vqADSlot* slot = zone();
    // All of these must hold; otherwise getLogoHeight and getLogoWidth give 0 and no room is kept
    // for a logo.
    return slot && slot->showadFlag != 0 && m_item && !m_item->logo.empty();
}

const std::string& vqadNodeImp::getLogoURL() const {
    return m_item->logo;
}

float vqadNodeImp::getLogoHeight() const {
    if (!hasLogo())
        return 0;
    // At a design scale of 1 a node 200 high gets a logo of 21, and one 400 high is held at 30
    // instead of 42. addLogo works out its default size by the same rule, so the room kept matches
    // the logo shown.
    const float height = kLogoShare * getContentSize().height;
    const float cap = 30 * designScale();
    return height > cap ? cap : height;
}

float vqadNodeImp::getLogoWidth() const {
    return hasLogo() ? kLogoAspect * getLogoHeight() : 0;
}

bool vqadNodeImp::addLogo(float width, float height, const CCPoint& position) {
    // One zero is enough to replace both sizes, which keeps the width at 1.82 times the height.
    if (width == 0 || height == 0) {
        height = kLogoShare * getContentSize().height;
        const float cap = 30 * designScale();
        if (height > cap)
            height = cap;
        width = kLogoAspect * height;
    }
    if (getLogoURL().empty())
        return false;
    CLCImage* picture = createImage(getLogoURL(), false, CCSize(width, height));
    if (!picture)
        return false;
    picture->setAnchorPoint(CCPointZero);
    picture->setPosition(position);
    addChild(picture);
    m_logo = picture;
    return true;
}

bool vqadNodeImp::addProviderMark() {
    vqADSlot* slot = zone();
    if (!slot || !m_item)
        return false;
    const char* picture = ProviderMarkPicture(slot->providerTypeOf(m_item->providerId));
    if (!picture)
        return false;
    CCSprite* mark = CCSprite::create(picture);
    if (!mark)
        return false;
    float height = kLogoShare * getContentSize().height;
    const float cap = 40 * designScale();
    if (height > cap)
        height = cap;
    const float width = kMarkAspect * height;
    // The sprite is stretched to its target size: at a height of 40 the mark is 130 wide, so a 65
    // by 20 picture is scaled by 2. A picture without a size stays unscaled, which avoids a
    // division by zero.
    const CCSize natural = mark->getContentSize();
    if (natural.width > 0 && natural.height > 0) {
        mark->setScaleX(width / natural.width);
        mark->setScaleY(height / natural.height);
    }
    mark->setOpacity(255);
    mark->setColor(ccc3(255, 255, 255));
    mark->setAnchorPoint(CCPointZero);
    // These layouts carry the mark in the bottom left corner; the others set it m_right in from
    // the right edge.
    const bool left = m_layoutCode == 1 || m_layoutCode == 2 || m_layoutCode == 10 || m_layoutCode == 11;
    mark->setPosition(left ? CCPointZero : CCPoint(getContentSize().width - width - m_right, 0));
    mark->setVisible(true);
    addChild(mark);
    m_networkMark = mark;
    return true;
}

float vqadNodeImp::getImageAspectRatio() const {
    vqADSlot* slot = zone();
    if (!slot)
        return kNoZoneAspectRatio;
    const int width = slot->pictureWidth();
    const int height = slot->pictureHeight();
    // A zone without picture sizes has no proportion of its own.
    if (width <= 0 || height <= 0)
        return kNoZoneAspectRatio;
    return static_cast<float>(width) / static_cast<float>(height);
}

CLCImage* vqadNodeImp::createImage(const std::string& url, bool fitToZone, CCSize size) {
    if (url.empty())
        return nullptr;
    // Shrinks the size to the zone's proportions inside the box asked for. In a box of 200 by 100
    // a ratio of 4 gives 200 by 50, and a ratio of 1 gives 100 by 100. Stretched zones fill the
    // box, and the height test keeps a zero out of the division.
    if (fitToZone && !isStretch() && size.height > 0) {
        const float ratio = getImageAspectRatio();
        size = ratio > size.width / size.height ? CCSize(size.width, size.width / ratio)
                                                : CCSize(size.height * ratio, size.height);
    }
    CLCImage* picture = CLCImage::create();
    if (!picture || !picture->InitWithRect(NonNegative(size.width, size.height), CCPointZero, ccc3(255, 255, 255)))
        return nullptr;
    picture->name = "BigImage";
    picture->ignoreAnchorPointForPosition(false);
    picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
    picture->SetImageURL(url.c_str());
    return picture;
}

CLCText* vqadNodeImp::createTextLabel(const std::string& text, const ccColor3B& colour, const float* fontSize,
                                      const float* fontWeight, const CCSize& size) {
    CLCText* label = CLCText::create();
    if (!label)
        return nullptr;
    // No size, or one below 1, falls back to the standard size at the design scale.
    const float points = fontSize && *fontSize >= 1 ? *fontSize : StdFontSize(35) * designScale();
    label->multiLine = true;
    label->limitInRect = true;
    label->vAlign = 0;
    label->InitText("", points, 0, ccc3(0, 0, 0), size.width);
    if (fontWeight && *fontWeight >= 1) {
        label->bold = true;
        label->boldWeight = static_cast<int>(*fontWeight);
    }
    label->captionColor = colour;
    label->ignoreAnchorPointForPosition(false);
    label->setAnchorPoint(CCPointZero);
    label->borderGap /= 2;
    label->SetOverflowEllipsis(true, "..");
    label->setContentSize(size);
    label->SetText(text.c_str());
    return label;
}

CLCLayout* vqadNodeImp::createBand(const CCSize& size, const ccColor3B& colour) {
    CLCLayout* band = CLCLayout::create();
    if (!band || !band->InitWithSize(NonNegative(size.width, size.height), CCPointZero, colour))
        return nullptr;
    band->ignoreAnchorPointForPosition(false);
    band->setAnchorPoint(CCPointZero);
    return band;
}

// Unlike createClampedTextBlock, this keeps the size asked for however short the text is, and the
// text hangs from the top edge.
CLCLayout* vqadNodeImp::createTextBlock(const std::string& text, const ccColor3B& colour, const CCSize& size) {
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    CLCLayout* block = createBand(size, colour);
    CLCText* label = block ? createTextLabel(text, colour, nullptr, nullptr, size) : nullptr;
    if (!label)
        return nullptr;
    label->setAnchorPoint(CCPoint(0, 1));
    label->setPosition(CCPoint(0, size.height));
    block->addChild(label);
    return block;
}

CLCLayout* vqadNodeImp::createClampedTextBlock(const std::string& text, CCSize* inOutSize, const float* fontSize,
                                               const float* fontWeight, const CCSize& maxSize) {
    if (maxSize.width <= 0 || maxSize.height <= 0)
        return nullptr;
    CLCText* label = createTextLabel(text, ccc3(255, 255, 255), fontSize, fontWeight, maxSize);
    if (!label)
        return nullptr;
    float height = maxSize.height;
    // Only written, not read, despite its name. Without it the block keeps the full height; with
    // it, a text measuring 26 and a borderGap of 2 give a block of 30 when maxSize allows 50.
    if (inOutSize) {
        const float measured = label->MeasureHeight(label->text.c_str()) + 2 * label->borderGap;
        height = std::min(measured, maxSize.height);
        if (measured >= maxSize.height) {
            // Cut to whole lines; a line never counts below one point.
            const float line = std::max(label->MeasureHeight("A"), 1.0f);
            const float lines = std::ceil((maxSize.height - 2 * label->borderGap) / line);
            height = std::max(lines, 1.0f) * line + 2 * label->borderGap;
        }
        *inOutSize = CCSize(maxSize.width, height);
    }
    CLCLayout* block = createBand(CCSize(maxSize.width, height), ccc3(255, 255, 255));
    if (!block)
        return nullptr;
    label->setContentSize(CCSize(maxSize.width, height));
    label->setAnchorPoint(CCPoint(0, 1));
    label->setPosition(CCPoint(0, height));
    block->addChild(label);
    return block;
}

// A null child is skipped, so the result of a failed create call can be passed straight in.
// Without a parent the child goes through addChild into the content layer.
void vqadNodeImp::place(CCNode* child, const CCPoint& anchor, const CCPoint& position, CCNode* parent) {
    if (!child)
        return;
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(anchor);
    child->setPosition(position);
    if (parent)
        parent->addChild(child);
    else
        addChild(child);
}

CCSize vqadNodeImp::sizeOf(CCNode* child, const CCSize& otherwise) {
    return child ? child->getContentSize() : otherwise;
}

CLCLayout* vqadNodeImp::addThumbnailBand(float y, float* side) {
    // A node 200 high gets a band of 85 and a side of about 56. The side is set even when the band
    // cannot be made.
    const CCSize band(size().width, 0.425f * size().height);
    *side = 0.66176f * band.height;
    CLCLayout* layout = createBand(band, ccc3(255, 255, 255));
    place(layout, CCPointZero, CCPoint(0, y));
    return layout;
}

// Takes the share of the height that addThumbnailBand leaves free; y is the centre of the picture,
// not its edge.
void vqadNodeImp::addBigPicture(float y) {
    m_mainMedia = createImage(m_item->mainImage, true, CCSize(size().width, 0.575f * size().height));
    place(m_mainMedia, CCPoint(0.5f, 0.5f), CCPoint(size().width / 2, y));
}

void vqadNodeImp::createSmallPictures(CCNode* pictures[3], const CCSize& size, bool fit) {
    const std::string* urls[3] = {&m_item->mainImage, &m_item->middleImage, &m_item->lastImage};
    for (int i = 0; i < 3; ++i) {
        // An empty address leaves a null entry and an empty column, and the other pictures keep
        // their places. The zero position holds until placeInColumns runs.
        pictures[i] = createImage(*urls[i], fit, size);
        place(pictures[i], CCPoint(0.5f, 0.5f), CCPointZero);
    }
    m_mainMedia = pictures[0];
}

void vqadNodeImp::placeInColumns(CCNode* const pictures[3], float left, float column, float gap, float y) {
    for (int i = 0; i < 3; ++i) {
        // A left of 10, a column of 100 and a gap of 5 put the centres at 60, 165 and 270.
        if (pictures[i])
            pictures[i]->setPosition(CCPoint(left + (i + 0.5f) * column + i * gap, y));
    }
}

void vqadNodeImp::onTouch(CCNode*, int phase) {
    // The start point has to be kept, because a click is reported with both where the touch began
    // and where it ended.
    if (phase == kTouchNodeBegan)
        m_touchDown = g_lastTouchLocation;
    else if (phase == kTouchNodeTapped)
        reportClick(m_touchDown, g_lastTouchLocation);
}

void vqadNodeImp::reportClick(const CCPoint& downWorld, const CCPoint& upWorld) {
    if (!m_item)
        return;
    // The item gets whole numbers in this node's own coordinates; the fractions are cut off.
    const CCPoint down = convertToNodeSpace(downWorld);
    const CCPoint up = convertToNodeSpace(upWorld);
    m_item->onViewEvent(vqADViewItemInfo::kViewClick, static_cast<int>(down.x), static_cast<int>(down.y),
                        static_cast<int>(up.x), static_cast<int>(up.y));
}

bool vqadNodeImp::onVideoControlEvent(int id, void* sender, void* value, void*) {
    // An error counts as handled and does not reach onMediaEvent.
    if (id == CLCVideo::kEventError)
        return true;
    return onMediaEvent(id, static_cast<int>(reinterpret_cast<intptr_t>(value)), static_cast<CCObject*>(sender));
}

bool vqadNodeImp::onMediaEvent(int event, int value, CCObject*) {
    if (!m_item)
        return false;
    switch (event) {
        case kMediaBegin:
        case kMediaEnd:
            m_item->onVideoEvent(event == kMediaBegin ? 0 : 1);
            // Both the start and the end rearm the quartiles, so a repeated run is counted anew.
            m_nextQuartile = 25;
            return true;
        case kMediaPause:
            m_item->onVideoEvent(2);
            return true;
        case kMediaResume:
            m_item->onVideoEvent(3);
            return true;
        case kMediaProgress:
            // After the last quartile nothing more is reported until the next run: a player that reports
            // past 100 must not count the 75 % mark twice.
            if (value < m_nextQuartile || m_nextQuartile > 75)
                return true;
            // Checked from the top down, so a jump sends one report: after a start, progress of
            // 10, 30, 55 and 80 sends nothing, 4, 5 and 6, while a first value of 60 sends 5 and
            // leaves 4 out.
            if (value >= 75) {
                m_item->onVideoEvent(6);
                m_nextQuartile = 100;
            } else if (value >= 50) {
                m_item->onVideoEvent(5);
                m_nextQuartile = 75;
            } else if (value >= 25) {
                m_item->onVideoEvent(4);
                m_nextQuartile = 50;
            }
            return true;
        // A touch on the media is reported as a click too; its start point is the one last stored
        // by onTouch.
        case CLCBase::kEventItemTouch:
            reportClick(m_touchDown, g_lastTouchLocation);
            return true;
        default:
            return false;
    }
}

}  // namespace AD
