/*
 * Draws one showcase entry as a list cell and reacts to touches on it. SetInfo only stores the
 * entry; BuildContent later turns it into sprites and labels, and gives up while no entry is set.
 * Sizes scale with the design scale and the height follows the text, so the labels are made and
 * measured before the layers behind them. When a personal entry's name is missing or stale, the
 * build goes on without it or with the old one, and OnNameFetched builds again.
 */
#include "features/scores/demo/CLCDemoCell.h"

#include "app/public/vqShellServices.h"
#include "app/public/vqUriOrigin.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/scores/demo/CDemoInfo.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/CVQLabelTTF.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kPersonal = 7;
constexpr int kClassRange = 6;
constexpr int kTap = 2;
constexpr int kLongPress = 100;
constexpr ccColor3B kNameColour = {74, 163, 219};
constexpr ccColor3B kNoteColour = {121, 121, 121};
constexpr const char* kLevels[] = {"national", "province", "city", "county", "school", "class"};
constexpr const char* kArrow = "images/ico/go.png";
constexpr size_t kMaxNote = 1024;

// The content size leaves out a node's own scale, so it is multiplied in. A null node counts as 0,
// which lets the layout sums run without checking each sprite.
float ShownWidth(CCNode* node) {
    return node ? node->getContentSize().width * node->getScaleX() : 0;
}
float ShownHeight(CCNode* node) {
    return node ? node->getContentSize().height * node->getScaleY() : 0;
}

CVQLabelTTF* Label(const std::string& text, float size, float width) {
    return CVQLabelTTF::create(text.c_str(), "SimSun", size, CCSize(width, 0), kCCTextAlignmentLeft,
                               kCCVerticalTextAlignmentTop, false, false, 0);
}

}  // namespace

CLCDemoCell::~CLCDemoCell() {
    CC_SAFE_RELEASE(info);
}

bool CLCDemoCell::SetInfo(CDemoInfo* entry, float width) {
    if (!entry)
        return false;
    setOpacity(255);
    if (width != 0)
        SetLayoutWidth(width);
    // Retaining before releasing keeps the entry alive when the same one is set again.
    entry->retain();
    CC_SAFE_RELEASE(info);
    info = entry;
    info->cell = this;
    return true;
}

// Range 2 with variant 5 gives "images/ico/province3.png": levels count from 1 and the variant is
// clamped to 1 to 3. Ranges outside 1 to 6 give "other".
std::string CLCDemoCell::RangeIcon(int range, int variant) {
    const std::string level = range >= 1 && range <= 6 ? kLevels[range - 1] : "other";
    return "images/ico/" + level + std::to_string(std::clamp(variant, 1, 3)) + ".png";
}

int CLCDemoCell::ShownRange(const CDemoInfo& entry) {
    if (entry.type == 20 || entry.type == 23)
        return kPersonal;
    if (entry.type == 21 || entry.type == 24)
        return kClassRange;
    return entry.range;
}

bool CLCDemoCell::BuildContent() {
    if (!info)
        return false;
    const float s = GetScreenStateServices().GetDesignScale();
    const float gap = 40 * s;
    const float iconSize = 120 * s;
    const float width = contentWidth;
    const int range = ShownRange(*info);
    // The variant is drawn at random on each build, so a rebuilt cell may show another picture of
    // the same level.
    CCSprite* icon = CCSprite::create(RangeIcon(range == kPersonal ? 0 : range, 1 + std::rand() % 3).c_str());
    if (icon && icon->getContentSize().width > 0)
        icon->setScale(iconSize / icon->getContentSize().width);
    CCSprite* arrow = CCSprite::create(kArrow);
    if (arrow)
        arrow->setScale(s);
    const float textX = gap + iconSize + gap;
    // With scale 1, width 1000 and an arrow 40 wide, the text starts at 200 and gets 1000 - 200 -
    // 40 - 40 - 40 = 680. A very narrow cell gets 0 rather than a negative width.
    const float textWidth = std::max(0.0f, width - textX - gap - ShownWidth(arrow) - gap);
    CVQLabelTTF* name = nullptr;
    if (range == kPersonal) {
        bool stale = false;
        const std::string shown = GetNameServices().GetDisplayName(info->id, false, false, &stale);
        // A missing name is fetched, and the cell is built again when it arrives.
        if (shown.empty() || stale)
            GetNameServices().FetchIdInfo(info->id, false, this,
                                          namefetched_selector(CLCDemoCell::OnNameFetched), nullptr);
        name = shown.empty() ? nullptr : Label(shown, 40 * s, textWidth);
        if (name)
            name->setColor(kNameColour);
    }
    const std::string noteText = info->note.substr(0, kMaxNote);
    CVQLabelTTF* note = Label(noteText, 35 * s, textWidth);
    if (note)
        note->setColor(kNoteColour);
    // A name 50 high and a note 80 high at scale 1 give 50 + 40 + 80 = 170, so the cell is 250
    // high. The icon's 120 sets the least height.
    const float textHeight = ShownHeight(name) + (name ? gap : 0) + ShownHeight(note);
    const float height = 2 * gap + std::max(iconSize, textHeight);
    // The grey base is one gap taller than the white layer, which sits at its top; the strip left
    // below separates this cell from the next.
    CCLayerColor* base = CCLayerColor::create(ccc4(245, 245, 245, 255), width, height + gap);
    CCLayerColor* background = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    if (!base || !background)
        return false;
    background->setPosition(ccp(0, gap));
    base->addChild(background);
    if (icon) {
        icon->setAnchorPoint(ccp(0, 0.5f));
        icon->setPosition(ccp(gap, height / 2));
        background->addChild(icon);
    }
    // Centres the text block: with height 250 and text 170 the name starts at 210 and the note at
    // 120, leaving 40 free at both ends.
    float top = (height + textHeight) / 2;
    for (CVQLabelTTF* label : {name, note}) {
        if (!label)
            continue;
        label->setAnchorPoint(ccp(0, 1));
        label->setPosition(ccp(textX, top));
        background->addChild(label);
        top -= ShownHeight(label) + gap;
    }
    if (arrow) {
        arrow->setPosition(ccp(width - gap - ShownWidth(arrow) / 2, height / 2));
        background->addChild(arrow);
    }
    addChild(base);
    contentNode = base;
    AddTouchNode(background, this, touchnode_selector(CLCDemoCell::OnCellTouch), false);
    // A long press opens the entry menu; its release must not open the link as well.
    SetDeliverAfterLongPress(false);
    return true;
}

void CLCDemoCell::OnNameFetched(int status, CCObject*) {
    // A failed fetch keeps the cell as it is. A count of 1 means a single reference is left, and
    // then no rebuild is done.
    if (status == 200 && retainCount() > 1)
        Build();
}

void CLCDemoCell::OnCellTouch(CCNode*, int phase) {
    // The showcase document can be rewritten by anyone holding the store's sign: its links are outside
    // input and open only what a link from a message may.
    if (phase == kTap && info)
        GetShellServices().RunURIFrom(info->uri.c_str(), vqUriOrigin::Message);
    else if (phase == kLongPress && info)
        event.Fire(kEventItemLongPress, this, nullptr);
}
