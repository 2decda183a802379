/*
 * Stacks a picker cell from three parts: a strip at the bottom for the date, the thumbnail on a
 * grey ground above it, and the buttons over the thumbnail's lower edge. Init hands one strip
 * height to all three Add methods, which keeps the parts aligned. An entry whose description
 * yields no picture makes create return null. Each button's tag carries its event number from
 * kButtons to the touch handler, which fires it.
 */
#include "features/teachtool/board/files/CSelectWBFileCell.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "features/teachtool/netdisk/CNDFileInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchLayer.h"
#include "ui/widgets/content/CLCImage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kFrame = "ui/teachtool/new/bg91.png";
constexpr const char* kDateFont = "微软雅黑";
constexpr int kDateWeight = 700;
const cocos2d::ccColor3B kGrey{128, 128, 128};
constexpr unsigned char kStripOpacity = 160;

struct Button {
    int id;
    const char* picture;
};
// Listed in left-to-right order. The id becomes the sprite's tag, which GetButton searches for and
// OnButtonTouch fires as the event.
const Button kButtons[] = {{CSelectWBFileCell::kEventDelete, "ui/teachtool/new/wbfile/delete.png"},
                           {CSelectWBFileCell::kEventDownload, "ui/teachtool/new/wbfile/download.png"},
                           {CSelectWBFileCell::kEventAppend, "ui/teachtool/new/wbfile/append.png"}};

float VerticalScale() {
    return GetScreenStateServices().GetDesignScales().y;
}

}  // namespace

CSelectWBFileCell* CSelectWBFileCell::create(CNDFileInfo* entry, const cocos2d::CCSize& size) {
    auto* cell = new CSelectWBFileCell();
    // Deleting a half-built cell is enough on failure, because the destructor releases the entry
    // if Init got as far as retaining it.
    if (!cell->init() || !cell->Init(entry, size)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

CSelectWBFileCell::~CSelectWBFileCell() {
    if (m_pEntry)
        m_pEntry->release();
}

bool CSelectWBFileCell::Init(CNDFileInfo* entry, const cocos2d::CCSize& size) {
    if (!entry)
        return false;
    entry->retain();
    m_pEntry = entry;
    // Height kept free for the date. With a vertical scale of 1 and a font size of 25 it is 45, so
    // a cell 200 high leaves 155 for the thumbnail.
    const float strip = 20 * VerticalScale() + static_cast<float>(StdFontSize(25));
    const cocos2d::CCSize area(size.width, size.height - strip);
    // The step that can reject the entry comes first, before a date or buttons are made for it.
    if (!AddThumbnail(area, strip))
        return false;
    setContentSize(size);
    AddDate(size.width, strip);
    AddButtons(size.width, strip);
    return true;
}

bool CSelectWBFileCell::AddThumbnail(const cocos2d::CCSize& area, float bottom) {
    // The description is outside input: anything but a picture record leaves the file out of the picker.
    vqJson record;
    if (m_pEntry->content.empty() || !record.parse(m_pEntry->content.c_str()))
        return false;
    CLCImage* image = CLCImage::create();
    if (!image || !image->InitFromJson(&record, area.width) || image->path.empty())
        return false;
    cocos2d::CCLayerColor* ground = cocos2d::CCLayerColor::create(
        cocos2d::ccColor4B{kGrey.r, kGrey.g, kGrey.b, 255}, area.width, area.height);
    ground->setPosition(cocos2d::CCPoint(0, bottom));
    addChild(ground);
    // At the area's height, no wider than the cell.
    const float w = static_cast<float>(std::max(image->imageWidth, 1));
    const float h = static_cast<float>(std::max(image->imageHeight, 1));
    // In an area of 200 by 150, a 400 by 200 picture would need a width of 300, is held to 200 and
    // becomes 100 high; a 100 by 300 one becomes 50 by 150. Both sizes are at least 1 here, so
    // neither division meets zero.
    const float shownWidth = std::min(area.width, area.height * w / h);
    image->imageWidth = static_cast<int>(shownWidth);
    image->imageHeight = static_cast<int>(shownWidth * h / w);
    image->layoutWidth = shownWidth;
    image->Build();
    const cocos2d::CCSize shown = image->getContentSize();
    // Relative to the ground, which is the image's parent, so the strip height is not added again.
    image->setPosition(cocos2d::CCPoint((area.width - shown.width) / 2, (area.height - shown.height) / 2));
    ground->addChild(image);
    // Without its picture the frame is skipped and the cell still stands. Order 1 lies over the
    // ground and under the button strip at 2.
    if (cocos2d::extension::CCScale9Sprite* frame = cocos2d::extension::CCScale9Sprite::create(kFrame)) {
        frame->setAnchorPoint(cocos2d::CCPoint(0, 0));
        frame->setPreferredSize(area);
        frame->setPosition(cocos2d::CCPoint(0, bottom));
        addChild(frame, 1);
    }
    return true;
}

// The label is centred in the strip below the thumbnail. A text of five characters or fewer is
// shown whole, so the cut cannot start past its end.
void CSelectWBFileCell::AddDate(float width, float height) {
    char text[kVqDateTextSize] = {};
    vq_format_date_time(text, &m_pEntry->inTime, true);
    // "yyyy-mm-dd hh:mm:ss" without the year.
    const std::string shown = std::string(text).size() > 5 ? std::string(text).substr(5) : text;
    cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(
        shown.c_str(), kDateFont, static_cast<float>(StdFontSize(25)), false, false, kDateWeight);
    if (!label)
        return;
    label->setColor(kGrey);
    label->setPosition(cocos2d::CCPoint(width / 2, height / 2));
    addChild(label);
}

void CSelectWBFileCell::AddButtons(float width, float bottom) {
    const float buttonHeight = static_cast<float>(StdFontSize(30));
    m_pStrip = CTouchLayer::create();
    m_pStrip->ignoreAnchorPointForPosition(true);
    m_pStrip->setContentSize(cocos2d::CCSize(width, 1.8f * buttonHeight));
    m_pStrip->setPosition(cocos2d::CCPoint(0, bottom));
    cocos2d::CCLayerColor* shade =
        cocos2d::CCLayerColor::create(cocos2d::ccColor4B{0, 0, 0, kStripOpacity}, width, 1.8f * buttonHeight);
    m_pStrip->addChild(shade, -1);
    std::vector<cocos2d::CCSprite*> sprites;
    float total = 0;
    for (const Button& button : kButtons) {
        cocos2d::CCSprite* sprite = cocos2d::CCSprite::create(button.picture);
        // A button whose picture is missing or has no height is left out, which also keeps the
        // scale from dividing by zero.
        if (!sprite || sprite->getContentSize().height <= 0)
            continue;
        sprite->setScale(buttonHeight / sprite->getContentSize().height);
        sprite->setTag(button.id);
        sprites.push_back(sprite);
        total += sprite->getContentSize().width * sprite->getScale();
    }
    // The same gap goes before, between and after the buttons. Three buttons 40 wide in a width of
    // 300 get gaps of 45 and centres at 65, 150 and 235. With no buttons the divisor is still 1.
    const float gap = (width - total) / static_cast<float>(sprites.size() + 1);
    float x = gap;
    for (cocos2d::CCSprite* sprite : sprites) {
        const float shown = sprite->getContentSize().width * sprite->getScale();
        sprite->setPosition(cocos2d::CCPoint(x + shown / 2, 0.9f * buttonHeight));
        m_pStrip->addChild(sprite);
        m_pStrip->AddTouchNode(sprite, this, touchnode_selector(CSelectWBFileCell::OnButtonTouch), true);
        x += shown + gap;
    }
    // A touch on a button is the button's alone: the list under it must not take it as a tap on the cell.
    m_pStrip->SetTouchSwallowAndPriority(true, kButtonPriority);
    addChild(m_pStrip, 2);
}

cocos2d::CCNode* CSelectWBFileCell::GetButton(int id) const {
    return m_pStrip ? m_pStrip->getChildByTag(id) : nullptr;
}

void CSelectWBFileCell::OnButtonTouch(cocos2d::CCNode* button, int phase) {
    if (phase != kTouchNodeTapped || !button)
        return;
    Fire(button->getTag(), m_pEntry, this);
}
