/*
 * Moves text labels leftwards along a stack of lanes inside a clipping overlay. `load` has to come
 * first, since `add` drops its text while there are no lanes; `add` then picks a lane and places a
 * label just past the right edge, and `move` shifts the labels by elapsed time and frees those
 * that have left. `m_usedWidth` runs parallel to `m_lanes` and links the two: `move` measures how
 * far a lane is filled and `pickLane` reads it. Overlay, lanes and labels are retained here, so
 * the labels outlive a `detach`.
 */
#include "features/live/vqLiveBarrage.h"

#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDrawNode.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCNode.h"
#include "base/vqJson.h"
#include "features/live/vqLiveDirectoryRows.h"
#include "features/live/vqLiveRoomRules.h"

#include <algorithm>
#include <cstdlib>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kOverlayZ = 10;
constexpr int kFirstLaneZ = 5;
constexpr int kBoldWeight = 700;
constexpr const char* kFont = "宋体";
constexpr ccColor3B kColours[] = {{70, 157, 228}, {145, 251, 252}, {251, 241, 80},  {154, 194, 67},
                                  {206, 44, 125}, {236, 122, 247}, {93, 14, 244},   {15, 45, 109},
                                  {212, 45, 38},  {255, 255, 255}, {239, 156, 247}, {66, 149, 77}};

}  // namespace

vqLiveBarrage::vqLiveBarrage() : m_random([] { return std::rand(); }) {}

vqLiveBarrage::~vqLiveBarrage() {
    clear();
    if (m_pOverlay) {
        m_pOverlay->removeFromParent();
        m_pOverlay->release();
    }
}

void vqLiveBarrage::load(float width, float height, CCNode* parent, bool vertical) {
    if (!parent || width <= 0 || height <= 0)
        return;
    // The old overlay can go before detach() runs below, because the lanes and labels inside it
    // are retained separately.
    if (m_pOverlay) {
        m_pOverlay->removeFromParent();
        m_pOverlay->release();
    }
    const CCSize surface = parent->getContentSize();
    CCDrawNode* stencil = CCDrawNode::create();
    CCPoint corners[] = {ccp(0, 0), ccp(surface.width, 0), ccp(surface.width, surface.height),
                         ccp(0, surface.height)};
    stencil->drawPolygon(corners, 4, ccc4f(1, 1, 1, 1), 1, ccc4f(1, 1, 1, 1));
    m_pOverlay = CCClippingNode::create(stencil);
    m_pOverlay->retain();
    m_pOverlay->setAnchorPoint(CCPointZero);
    m_pOverlay->setPosition(CCPointZero);
    m_pOverlay->setContentSize(surface);
    parent->addChild(m_pOverlay, kOverlayZ);
    detach();
    // The scale must be taken before m_fWidth is overwritten. The first load has no earlier width
    // and keeps 30 and 20 for lane height and font size; going from width 400 to 800 then gives a
    // scale of 2, so 60 and 40.
    const float scale = m_fWidth > 0 ? width / m_fWidth : 1;
    m_fLaneHeight *= scale;
    m_fFontSize *= scale;
    m_fWidth = width;
    // A height of 300 with lanes of 30 gives 150 / 30 = 5 lanes, at y 270 down to 150. A height
    // below two lanes gives none, and add() then drops its texts.
    const int lanes = static_cast<int>(height * 0.5f / m_fLaneHeight);
    for (int i = 1; i <= lanes; ++i) {
        CCNode* lane = CCNode::create();
        lane->setAnchorPoint(CCPointZero);
        lane->setContentSize(CCSize(width, m_fLaneHeight));
        // Turned clockwise, a lane's x axis runs down the surface from y = width, so the comments
        // still move along x and the rest of the class need not know about the turn.
        lane->setRotation(vertical ? 90 : 0);
        lane->setPosition(vertical ? ccp(height - i * m_fLaneHeight, width)
                                   : ccp(0, height - i * m_fLaneHeight));
        m_pOverlay->addChild(lane, i + kFirstLaneZ - 1);
        lane->retain();
        m_lanes.push_back(lane);
        m_usedWidth.push_back(0);
    }
    // Position, wrap width and speed change by the same factor, so a comment keeps its relative
    // place and needs the same time for the rest of its way.
    for (Comment& comment : m_comments) {
        comment.speed *= scale;
        comment.label->setPositionX(comment.label->getPositionX() * scale);
        comment.label->setDimensions(CCSize(comment.label->getDimensions().width * scale, 0));
        comment.label->setFontSize(m_fFontSize);
        placeOnLane(comment, comment.lane >= 0 && comment.lane < lanes ? comment.lane : 0);
    }
}

void vqLiveBarrage::placeOnLane(Comment& comment, int32_t lane) {
    if (lane < 0 || lane >= laneCount())
        return;
    comment.shownLane = lane;
    CCLabelTTF* label = comment.label;
    // Lines up the tops of label and lane. A label taller than the lane gets a negative y and
    // hangs into the lane below.
    label->setPositionY(m_fLaneHeight - label->getContentSize().height);
    m_lanes[lane]->addChild(label);
    m_usedWidth[lane] = std::max(m_usedWidth[lane], label->getPositionX() + label->getContentSize().width);
}

// The first lane whose last comment has fully come in, else the next one in turn.
int32_t vqLiveBarrage::pickLane() {
    // With width 400 and marks 450, 380 and 0 the second lane is taken; a mark equal to the width
    // still counts as busy. The modulo below relies on add() having refused an empty lane list.
    for (int32_t i = 0; i < laneCount(); ++i)
        if (m_usedWidth[i] < m_fWidth)
            return m_nLastLane = i;
    m_nLastLane = (m_nLastLane + 1) % laneCount();
    return m_nLastLane;
}

void vqLiveBarrage::addConfigured(const std::string& text, vqJson* appConf) {
    // INT32_MIN stands for a missing value. The limit is set again with each text, so a lower one
    // stops new comments but leaves those already flying.
    const int32_t configured = appConf ? appConf->getInt("max_barrage_count", INT32_MIN) : INT32_MIN;
    setLimit(ChatLineLimit(configured, configured != INT32_MIN));
    add(text);
}

void vqLiveBarrage::add(const std::string& text) {
    if (m_lanes.empty() || static_cast<int>(m_comments.size()) >= m_nLimit)
        return;
    Comment comment;
    comment.lane = pickLane();
    // The draws come in a fixed order: sign, amount, colour. The amount is 0 to 14 with the
    // standard generator, so a base of 30 gives speeds from 16 to 44.
    const int sign = m_random() % 2 != 0 ? -1 : 1;
    comment.speed = m_fBaseSpeed + static_cast<float>(sign * (m_random() % 15));
    // A comment that did not move left would never leave and would hold its place under the limit
    // for good.
    if (comment.speed <= 0)
        comment.speed = 1;
    const ccColor3B colour = kColours[static_cast<size_t>(m_random()) % std::size(kColours)];
    comment.text = CutLiveText(text, static_cast<int>(kMaxChars));
    comment.label = CCLabelTTF::create(comment.text.c_str(), kFont, m_fFontSize,
                                       CCSize(widthLimit(comment.text), 0), kCCTextAlignmentLeft);
    if (!comment.label)
        return;
    // Keeps the label alive while detach() has it off its lane; move() and clear() give this
    // reference back.
    comment.label->retain();
    comment.label->setColor(colour);
    comment.label->setAnchorPoint(CCPointZero);
    comment.label->setPositionX(m_fWidth + kEdgeGap);
    placeOnLane(comment, comment.lane);
    m_comments.push_back(std::move(comment));
}

// A comment leaves once its right edge is more than the gap past the left edge.
void vqLiveBarrage::move(float dt) {
    // The marks are rebuilt from nothing on each call, so a lane whose comments have gone reads 0.
    std::fill(m_usedWidth.begin(), m_usedWidth.end(), 0.0f);
    for (auto it = m_comments.begin(); it != m_comments.end();) {
        CCLabelTTF* label = it->label;
        const float x = label->getPositionX() - it->speed * dt;
        label->setPositionX(x);
        const float right = x + label->getContentSize().width;
        if (right + kEdgeGap < 0) {
            label->removeFromParent();
            label->release();
            it = m_comments.erase(it);
            continue;
        }
        if (it->shownLane >= 0 && it->shownLane < laneCount() && label->getParent())
            m_usedWidth[it->shownLane] = std::max(m_usedWidth[it->shownLane], right);
        ++it;
    }
}

void vqLiveBarrage::setVisible(bool visible) {
    // The comments go on moving while hidden, and lanes made by a later load() start out visible.
    for (CCNode* lane : m_lanes)
        lane->setVisible(visible);
}

void vqLiveBarrage::detach() {
    for (Comment& comment : m_comments)
        comment.label->removeFromParent();
    for (CCNode* lane : m_lanes) {
        lane->removeFromParent();
        lane->release();
    }
    m_lanes.clear();
    m_usedWidth.clear();
}

void vqLiveBarrage::clear() {
    detach();
    for (Comment& comment : m_comments)
        comment.label->release();
    m_comments.clear();
}

float vqLiveBarrage::widthLimit(const std::string& text) const {
    // A measured 100 at font size 20 gives 100 + 30 = 130. A text as wide as the surface, or one
    // that could not be measured, gets 2048.
    CCLabelTTF* measure = CCLabelTTF::create(text.c_str(), kFont, m_fFontSize, true, false, kBoldWeight);
    const float width = measure ? measure->getContentSize().width : 0;
    return width > 0 && width < m_fWidth ? width + 1.5f * m_fFontSize : kWidestLine;
}

float vqLiveBarrage::xOf(const Comment& comment) const {
    return comment.label ? comment.label->getPositionX() : 0;
}

}  // namespace vqLiveVideoV2
