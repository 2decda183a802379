/*
 * Shows zone and user names side by side, shortening or dropping those that do not fit.
 * BuildContent makes all labels first to find the row height, then places them from left to right,
 * each one moving the shared x on for the next. A stale name is shown as it stands while a fetch
 * runs, and a successful fetch builds the whole line again.
 */
#include "ui/widgets/content/CLCUserInfo.h"

#include "base/vqText.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqNameServices.h"
#include "ui/common/vqTextFit.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kClickableColour = {64, 64, 255};
constexpr ccColor3B kPlainColour = {166, 166, 166};
constexpr const char* kEllipsis = "...";

}  // namespace

// Only stores the values; the labels change at the next build.
bool CLCUserInfo::InitUserInfo(int first, int zone, int secondZone, int user, bool canClick, float width) {
    firstId = first;
    zoneId = zone;
    secondZoneId = secondZone;
    userId = user;
    clickable = canClick;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    return true;
}

CCLabelTTF* CLCUserInfo::MakeNameLabel(int id, bool isGroup) {
    if (id == 0)
        return nullptr;
    vqNameServices& names = GetNameServices();
    bool stale = false;
    const std::string name = names.GetDisplayName(id, isGroup, true, &stale);
    // The callback arrives on this object and triggers a rebuild, which asks for the name again
    // rather than patching this label.
    if (stale)
        names.FetchIdInfo(id, isGroup, this, namefetched_selector(CLCUserInfo::OnNameFetched), nullptr);
    return CCLabelTTF::create(name.c_str(), kControlFont, fontSize, false, false, kControlFontWeight);
}

bool CLCUserInfo::BuildContent() {
    // The array does not retain its labels, so pointers from an earlier build are dropped before
    // anything can read them. Entry 0 stays null.
    std::fill(std::begin(nameLabels), std::end(nameLabels), nullptr);
    nameLabels[1] = MakeNameLabel(zoneId, true);
    nameLabels[2] = MakeNameLabel(secondZoneId, true);
    nameLabels[3] = MakeNameLabel(userId, false);
    float height = 0;
    for (CCLabelTTF* label : nameLabels)
        height = label ? std::max(height, label->getContentSize().height) : height;
    // With no label there is nothing to show, and the build fails without creating a row.
    if (height <= 0)
        return false;
    CCLayer* row = CCLayer::create();
    row->setContentSize(CCSize(std::max(0.0f, contentWidth), height));
    addChild(row);
    contentNode = row;
    float x = 0;
    for (int i = 1; i < kNameCount; ++i) {
        // Place may return a shortened replacement or null, so its result must be stored for
        // OnNameTouch to match the label on screen.
        if (nameLabels[i])
            nameLabels[i] = Place(nameLabels[i], &x, row);
    }
    return true;
}

CCLabelTTF* CLCUserInfo::Place(CCLabelTTF* label, float* x, CCNode* row) {
    if (*x >= contentWidth)
        return nullptr;
    const float limit = contentWidth - lrBorderGap;
    // With contentWidth 300 and a margin of 10 the limit is 290. A label of 120 at x 200 would end
    // at 320, so it is cut to fit 90. If it fills those 90, x moves to 300 and the next name is
    // dropped.
    if (*x + label->getContentSize().width > limit) {
        const char* name = label->getString();
        const int count = FitTextCharCount(name, kControlFont, fontSize, limit - *x, 0, 0, kEllipsis, true);
        // The fit is counted in characters but the string is cut in bytes, so the count is
        // converted first; otherwise a multi-byte UTF-8 character could be split.
        const std::string cut = std::string(name, vq_utf8_prefix_bytes(name, count)) + kEllipsis;
        label = CCLabelTTF::create(cut.c_str(), kControlFont, fontSize, false, false, kControlFontWeight);
    }
    label->setColor(clickable ? kClickableColour : kPlainColour);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(ccp(*x, 0));
    row->addChild(label);
    *x += label->getContentSize().width + lrBorderGap;
    if (clickable)
        AddTouchNode(label, this, touchnode_selector(CLCUserInfo::OnNameTouch), false);
    return label;
}

// The label's slot gives the event: the user's label in slot 3 fires 3000 + 3 = 3003. The
// clickable flag is tested again because it can change after the labels were registered for touch.
void CLCUserInfo::OnNameTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !clickable)
        return;
    for (int i = 0; i < kNameCount; ++i) {
        if (nameLabels[i] && nameLabels[i] == node)
            FireWithOrder(kEventFirstTapped + i);
    }
}

void CLCUserInfo::OnNameFetched(int status, CCObject*) {
    // After a failed fetch the line keeps the name it has until something else builds it again.
    if (status == 200)
        Build();
}
