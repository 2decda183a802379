/*
 * Shows a list of selectable items, stacked vertically or flowing in lines, each drawn as a layer
 * with its texts and optional pictures. BuildContent makes a node for each item and lays the nodes
 * out; a tap or SetItemSelected later changes the selected flag and redraws the node in place. The
 * items list owns one reference to each item, given up in ReleaseItems or RemoveItem. An item's
 * node pointer holds no reference, so Clear resets it before the base class clears.
 */
#include "ui/widgets/content/CLCSwitchs.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDynaTextServices.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// getContentSize ignores the node's own scale, so the scale is multiplied in to get the space it
// really takes up.
CCSize ScaledSize(CCNode* node) {
    return CCSize(node->getContentSize().width * node->getScaleX(), node->getContentSize().height * node->getScaleY());
}

// A sprite anchored at its bottom left, scaled to that height; null when the picture is missing.
CCSprite* PictureOfHeight(const std::string& path, float height) {
    CCSprite* sprite = path.empty() ? nullptr : CCSprite::create(path.c_str());
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(CCPointZero);
    const float own = sprite->getContentSize().height;
    // A picture 40 high asked to be 60 high is scaled by 1.5. One without height gets scale 0
    // instead of a division by zero.
    sprite->setScale(own > 0 ? height / own : 0);
    return sprite;
}

}  // namespace

CLCSwitchItemInfo* CLCSwitchItemInfo::create() {
    auto* item = new CLCSwitchItemInfo();
    item->autorelease();
    return item;
}

// Forget takes the addresses of the two strings, which stop being valid once the item is gone.
CLCSwitchItemInfo::~CLCSwitchItemInfo() {
    GetDynaTextServices().Forget(&text);
    GetDynaTextServices().Forget(&secondLine);
}

CLCSwitchs::CLCSwitchs() {
    typeCode = kTypeCode;
    editable = true;
    fontSize = 35 * designScale;
    // Keeps the line at least one unit thick: a design scale of 0.3 would give 0.6 and is raised
    // to 1.
    separatorWidth = std::max(1.0f, 2 * designScale);
}

CLCSwitchs::~CLCSwitchs() {
    ReleaseItems();
}

void CLCSwitchs::ReleaseItems() {
    for (CLCSwitchItemInfo* item : items)
        item->release();
    items.clear();
}

bool CLCSwitchs::InitSwitchs(bool singleSelectMode, float width) {
    singleSelect = singleSelectMode;
    SetLayoutWidth(width);
    return true;
}

bool CLCSwitchs::AddItem(const char* itemText, bool selected, int value) {
    CLCSwitchItemInfo* item = CLCSwitchItemInfo::create();
    if (!itemText)
        itemText = "";
    item->text = itemText[0] == '@' ? GetRscString(itemText) : itemText;
    item->selected = selected;
    item->value = value;
    // The strings are bound by address. They live in the item on the heap, so growth of the items
    // list does not move them.
    BindDynamicText(&item->text);
    BindDynamicText(&item->secondLine);
    // create returns an autoreleased item; this reference is the list's own and keeps it alive.
    item->retain();
    items.push_back(item);
    return true;
}

void CLCSwitchs::SetTextColor(const ccColor3B& color) {
    // The selected colour follows the normal one as long as the two are equal. The comparison has
    // to come before textColor is overwritten.
    if (selectedTextColor == textColor)
        selectedTextColor = color;
    textColor = color;
}

// Sets the pictures of multi-select mode only. Null becomes an empty path, for which no check
// picture is drawn.
void CLCSwitchs::SetItemImages(const char* normal, const char* selected) {
    multiNormalImage = normal ? normal : "";
    multiSelectedImage = selected ? selected : "";
}

void CLCSwitchs::SetSelectedFrame(const CCRect& capInsets) {
    selectedFrame = {kSelectedFrame, capInsets};
}

void CLCSwitchs::SetNormalFrame(const CCRect& capInsets) {
    normalFrame = {kNormalFrame, capInsets};
}

bool CLCSwitchs::HasSelection() const {
    return GetSelectedIndex() >= 0;
}

// With several items selected this is the first of them; -1 means none, which HasSelection relies
// on.
int CLCSwitchs::GetSelectedIndex() const {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->selected)
            return static_cast<int>(i);
    }
    return -1;
}

CLCSwitchItemInfo* CLCSwitchs::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? items[static_cast<size_t>(index)] : nullptr;
}

bool CLCSwitchs::RemoveItem(int index) {
    CLCSwitchItemInfo* item = GetItem(index);
    if (!item)
        return false;
    items.erase(items.begin() + index);
    item->release();
    return true;
}

int CLCSwitchs::GetItemValue(int index) const {
    const CLCSwitchItemInfo* item = GetItem(index);
    return item ? item->value : 0;
}

// Unlike a tap, this fires no events and ignores the interactive flag.
void CLCSwitchs::SetItemSelected(int index, bool selected) {
    CLCSwitchItemInfo* item = GetItem(index);
    if (!item)
        return;
    item->selected = selected;
    RebuildItem(item);
    if (singleSelect)
        ClearOthers(item);
}

void CLCSwitchs::ClearOthers(const CLCSwitchItemInfo* keep) {
    for (CLCSwitchItemInfo* other : items) {
        if (other != keep && other->selected) {
            other->selected = false;
            RebuildItem(other);
        }
    }
}

// An item without a node has not been built yet and takes on its new state in the next
// BuildContent.
void CLCSwitchs::RebuildItem(CLCSwitchItemInfo* item) {
    if (item->node)
        BuildItem(item);
}

void CLCSwitchs::OnSwitchTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    OnItemChosen(static_cast<CLCSwitchItemInfo*>(node->getUserData()), node);
}

void CLCSwitchs::OnItemChosen(CLCSwitchItemInfo* item, CCNode* node) {
    // The pointer comes from a node's user data, so it is looked up in the list before anything is
    // read through it.
    if (!interactive || std::find(items.begin(), items.end(), item) == items.end())
        return;
    // Fired while the item still has its old state; a listener that returns true stops the change.
    if (event.Fire(kEventChanging, node, item))
        return;
    if (singleSelect) {
        // In single-select mode a tap on the selected item leaves it selected, whereas in
        // multi-select mode a tap toggles it.
        ClearOthers(item);
        item->selected = true;
    } else {
        item->selected = !item->selected;
    }
    RebuildItem(item);
    event.Fire(kEventChanged, node, item);
}

// Fills the item's node and returns it. An existing node is emptied and reused, which keeps its
// place in the holder and its user data, so a redraw needs no new layout pass. Pictures and labels
// are created and measured first, then positioned from the node's bottom left corner.
CCLayerColor* CLCSwitchs::BuildItem(CLCSwitchItemInfo* item) {
    const float s = gap;
    const float f = fontSize;
    const float width = std::max(0.0f, contentWidth);
    CCLayerColor* node = item->node;
    if (node)
        node->removeAllChildrenWithCleanup(true);
    else
        node = CCLayerColor::create(ccc4(0, 0, 0, 0));
    const bool shaded = item->selected && selectedBackgroundOpacity != 0;
    if (shaded)
        node->setColor(selectedBackgroundColor);
    node->setOpacity(item->selected ? selectedBackgroundOpacity : 0);

    CCSprite* check = nullptr;
    if (showCheckImages) {
        const std::string& picture = singleSelect ? (item->selected ? singleSelectedImage : singleNormalImage)
                                                  : (item->selected ? multiSelectedImage : multiNormalImage);
        check = PictureOfHeight(picture, 1.3f * f);
    }
    CCSprite* icon = item->icon.empty() ? nullptr : PictureOfHeight(item->icon, 1.5f * f);
    // The room a picture takes from the text: with a gap of 10, a check 26 wide costs 31. Without
    // a picture it costs nothing.
    const float checkStep = check ? s / 2 + ScaledSize(check).width : 0;
    const float iconStep = icon ? s / 2 + ScaledSize(icon).width : 0;
    const float textWidth = std::max(0.0f, width - checkStep - iconStep);
    const ccColor3B color = item->selected ? selectedTextColor : textColor;
    // Stacked items wrap their text to the width left over; flowing items keep it unwrapped, as
    // their width follows from the text.
    CCLabelTTF* label =
        vertical ? CCLabelTTF::create(item->text.c_str(), kControlFont, f, CCSize(textWidth, 0), kCCTextAlignmentLeft,
                                      false, false, kControlFontWeight)
                 : CCLabelTTF::create(item->text.c_str(), kControlFont, f, boldWhenSelected && item->selected, false,
                                      kControlFontWeight);
    label->setColor(color);
    label->setAnchorPoint(CCPointZero);
    CCLabelTTF* second = nullptr;
    if (!item->secondLine.empty()) {
        second = CCLabelTTF::create(item->secondLine.c_str(), kControlFont, 0.8f * f, CCSize(textWidth, 0),
                                    kCCTextAlignmentLeft, false, false, kControlFontWeight);
        second->setColor(secondLineColor);
        second->setAnchorPoint(CCPointZero);
    }

    // Depends on whether a selected background is configured, not on whether this item is
    // selected, so the margin stays the same when the selection changes.
    const float m = selectedBackgroundOpacity != 0 ? s / 2 : 0;
    const float textHeight = label->getContentSize().height;
    const float secondHeight = second ? second->getContentSize().height : 0;
    const float blockHeight = textHeight + (second ? s / 2 + secondHeight : 0);
    const float itemHeight = blockHeight + 2 * m;
    const float textBlockWidth = std::max(label->getContentSize().width, second ? second->getContentSize().width : 0);
    const float itemWidth = vertical ? width : 2 * m + checkStep + iconStep + textBlockWidth;

    float x = m;
    if (check) {
        const float checkY = (itemHeight - ScaledSize(check).height) / 2;
        // With the check on the right, x does not advance and the text starts at the left margin.
        // textWidth already leaves out the check's share, so the text wraps before reaching it.
        if (vertical && checkImageRight) {
            check->setPosition(ccp(width - s / 2 - ScaledSize(check).width, checkY));
        } else {
            check->setPosition(ccp(x, checkY));
            x += checkStep;
        }
        node->addChild(check);
    }
    if (icon) {
        icon->setPosition(ccp(x, (itemHeight - ScaledSize(icon).height) / 2));
        node->addChild(icon);
        x += iconStep;
    }
    if (second) {
        label->setPosition(ccp(x, itemHeight - textHeight));
        second->setPosition(ccp(x, itemHeight - textHeight - s / 2 - secondHeight));
        node->addChild(second);
    } else {
        label->setPosition(ccp(x, (itemHeight - textHeight) / 2));
    }
    node->addChild(label);

    CCSize size(itemWidth, itemHeight);
    const Frame& frame = item->selected ? selectedFrame : normalFrame;
    if (!frame.path.empty()) {
        // The children move in by half a gap before the box is added, so the box itself is not
        // shifted. With a gap of 10, an item of 100 by 50 grows to 110 by 60.
        CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
            child->setPosition(child->getPosition() + ccp(s / 2, s / 2));
        }
        size = CCSize(size.width + s, size.height + s);
        if (auto* box = extension::CCScale9Sprite::create(frame.capInsets, frame.path.c_str())) {
            box->setPreferredSize(size);
            box->setPosition(ccp(size.width / 2, size.height / 2));
            // The negative order draws the box behind the texts and pictures.
            node->addChild(box, -1);
        }
    }
    node->setContentSize(size);
    item->node = node;
    return node;
}

bool CLCSwitchs::BuildContent() {
    const float width = std::max(0.0f, contentWidth);
    CCLayer* holder = CCLayer::create();
    holder->setContentSize(CCSize(width, 0));
    float widest = 0;
    float sumWidths = 0;
    float sumHeights = 0;
    widestExtent = 0;
    rowCount = 0;
    for (CLCSwitchItemInfo* item : items) {
        CCLayerColor* node = BuildItem(item);
        // OnSwitchTouch finds the tapped item through this pointer.
        node->setUserData(item);
        holder->addChild(node);
        if (editable)
            AddTouchNode(node, this, touchnode_selector(CLCSwitchs::OnSwitchTouch), false);
        widest = std::max(widest, node->getContentSize().width);
        sumWidths += node->getContentSize().width;
        sumHeights += node->getContentSize().height;
    }
    // An empty list must not reach LayOutVertically, where items.size() - 1 is unsigned and would
    // wrap round to a huge number.
    const float height =
        items.empty() ? 0 : vertical ? LayOutVertically(holder, sumHeights) : LayOutFlowing(holder, widest, sumWidths);
    holder->setContentSize(CCSize(width, height));
    addChild(holder);
    contentNode = holder;
    return true;
}

// Places the items from the top down, since y grows upwards. Three items 40 high with a gap of 10
// and a separator of 2 are 22 apart: the total is 164 and they stand at 124, 62 and 0.
float CLCSwitchs::LayOutVertically(CCNode* holder, float sumHeights) {
    const float s = gap;
    const float width = std::max(0.0f, contentWidth);
    const float between = separatorWidth == 0 ? s : s + separatorWidth + s;
    const float total = sumHeights + static_cast<float>(items.size() - 1) * between;
    float y = total;
    for (size_t i = 0; i < items.size(); ++i) {
        CCNode* node = items[i]->node;
        y -= node->getContentSize().height;
        node->setPosition(ccp(0, y));
        // The last item gets neither gap nor separator below it, matching the size() - 1 spaces
        // counted in the total.
        if (i + 1 == items.size())
            break;
        y -= s;
        if (separatorWidth != 0) {
            y -= separatorWidth;
            CCLayerColor* line = CCLayerColor::create(
                ccc4(separatorColor.r, separatorColor.g, separatorColor.b, 255), width, separatorWidth);
            line->setPosition(ccp(0, y));
            holder->addChild(line);
            y -= s;
        }
    }
    rowCount = static_cast<int>(items.size());
    return total;
}

float CLCSwitchs::LayOutFlowing(CCNode* holder, float widest, float sumWidths) {
    const float s = gap;
    const float width = std::max(0.0f, contentWidth);
    const size_t n = items.size();
    float spacing = 3 * s;
    // Spreads the items over one line, at most three gaps apart. A single item skips this, as it
    // would divide by zero.
    if (n >= 2)
        spacing = std::min(3 * s, (width - sumWidths) / static_cast<float>(n - 1));
    // Too little space, or a negative amount, switches to equal cells as wide as the widest item.
    // With a width of 300, a gap of 10 and four items 80 wide, the spacing would be about -6.7;
    // the grid then takes three cells a line, 30 apart, and the fourth item wraps.
    const bool grid = spacing < s / 3;
    if (grid) {
        // At least one cell a line; with one a line there is no space between cells.
        const int cells = s + widest > 0 ? std::max(1, static_cast<int>(width / (s + widest))) : 1;
        spacing = cells > 1 ? std::min(4 * s, (width - static_cast<float>(cells) * widest) / (cells - 1)) : 0;
        spacing = std::max(0.0f, spacing);
    }
    float x = 0;
    // Starting one gap up cancels the gap subtracted for the first line, so its top lies at 0 and
    // later lines go into negative y.
    float y = s;
    bool first = true;
    for (CLCSwitchItemInfo* item : items) {
        CCNode* node = item->node;
        // An item may pass the right edge by up to one unit before it wraps, so rounding in the
        // spacing does not push the last cell onto a new line.
        const CCSize size = node->getContentSize();
        // The first item opens the first line whatever its width.
        if (first || x + size.width - 1 > width) {
            first = false;
            x = 0;
            y -= size.height + s;
            ++rowCount;
        }
        node->setPosition(ccp(x, y));
        const float step = grid ? widest : size.width;
        widestExtent = std::max(widestExtent, x + step);
        x += step + spacing;
    }
    CCArray* children = holder->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        child->setPosition(child->getPosition() - ccp(0, y));
    }
    return -y;
}

void CLCSwitchs::Clear() {
    // Without this, the next BuildItem would reuse a node that the base class has already cleared
    // away. The items themselves and their selection stay.
    for (CLCSwitchItemInfo* item : items)
        item->node = nullptr;
    CLCBase::Clear();
}

void CLCSwitchs::ResetBeforeInit() {
    ReleaseItems();
}
