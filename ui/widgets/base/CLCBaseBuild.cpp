// How a lazily built control makes its content and lays out what surrounds it: the caption, the tag, the
// separator bar, the media bar, the delete badge and the card.
#include "ui/widgets/base/CLCBase.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqTimeBarServices.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/widgets/CSwitchNode.h"

#include <algorithm>
#include <iterator>

using namespace cocos2d;

namespace {

constexpr const char* kShrinkTag = "images/multicontent/shrink.png";
// With a card, BuildDecorations raises these z-orders by one along with those of the other
// non-negative children, so the tag stays above the media bar and both stay above the card.
constexpr int kTagZOrder = 100;
constexpr int kProgressBarZOrder = 10;

struct RoundKind {
    const char* file;
    cocos2d::CCRect capInsets;
};
// Indexed by kind - 1. SetRoundBackground takes its upper limit from the table's size, so a new
// row at the end becomes a valid kind without further changes.
const RoundKind kRoundKinds[] = {
    {"images/btn/round.png", {10, 10, 44, 44}},
    {"images/btn/tround.png", {10, 10, 44, 12}},
    {"images/btn/cround.png", {10, 10, 44, 12}},
    {"images/btn/bround.png", {10, 10, 44, 12}},
};

}  // namespace

// Steps before BuildContent narrow contentWidth, and BuildContent must see the final value, so
// their order matters. A failing step returns at once: the built flags are not set and kEventBuilt
// is not fired.
bool CLCBase::Build() {
    if (!lazyBuild)
        return true;
    Clear();
    setColor(layerColor);
    hasProgressBar = duration > 0;
    // Width left for content inside borders and card: a layoutWidth of 720 with lrBorderGap 20 and
    // cardInsetX 10 gives 660. Caption, tag picture and background picture then take their columns
    // from it.
    contentWidth = std::max(0.0f, layoutWidth - 2 * lrBorderGap - 2 * cardInsetX);
    if (!CanBuild())
        return false;
    BuildCaption();
    BuildTag();
    // The bar copies contentWidth when it is created, so it is as wide as the content after the
    // caption and tag columns are taken, but before a background column is.
    BuildProgressBar();
    CCSprite* background = PrepareBackground();
    if (!BuildContent())
        return false;
    if (background)
        PlaceBackground(background);
    // The control holds its own reference to the badge, so the same node can join the children of
    // build after build.
    if (deleteBadge)
        addChild(deleteBadge);
    AddContentTouchTargets();
    if (tagNode)
        AddTouchNode(tagNode, this, touchnode_selector(CLCBase::OnClick), false);
    // Runs once the elements are children, because its last step lifts every child by the final
    // height. Whatever OnContentBuilt adds afterwards is not lifted and needs bottom-up
    // coordinates.
    BuildDecorations();
    if (!OnContentBuilt())
        return false;
    // Set before the event fires, so a handler of kEventBuilt already sees the control as built.
    built = everBuilt = shown = true;
    event.Fire(kEventBuilt, nullptr, nullptr);
    if (!touchEnabledAfterBuild)
        setTouchEnabled(false);
    return true;
}

// The Place helpers take the current y, subtract an element's height and return y below it with
// tbBorderGap already taken off. With tbBorderGap 10, no card and content 100 high, y goes -10,
// -110, -120. The height becomes 120, and the lift puts the content's bottom at 10.
void CLCBase::BuildDecorations() {
    // Placed top-down from y = 0, then lifted into the engine's bottom-up coordinates.
    float x = lrBorderGap + cardInsetX;
    float y = -(tbBorderGap + cardInsetY);
    const bool textTag = tagNode && tagKind == 1;
    // A text tag shares the line of a caption that has its own line. Otherwise it gets a line to
    // itself, even when a caption stands beside the content.
    if (captionNode && captionSepLine)
        y = PlaceSeparatorBar(PlaceCaptionLine(x, y));
    else if (textTag)
        y = PlaceSeparatorBar(PlaceTagLine(y));
    CCPoint cursor(x, y);
    OnBeforeDecorations(cursor);
    y = cursor.y;
    if (captionNode && !captionSepLine && contentNode)
        y = PlaceContentBesideCaption(x, y);
    else if (contentNode)
        y = PlaceContent(x, y);
    if (progressBar)
        y = PlaceProgressBar(x, y);
    cursor = CCPoint(x, y);
    OnAfterDecorations(cursor);
    y = cursor.y;
    y -= cardInsetY;
    float height = -y;
    // Still in top-down coordinates: the badge is a child, so the loop below lifts it with the
    // rest.
    if (deleteBadge)
        deleteBadge->setPosition(ccp(lrBorderGap + cardInsetX, -(tbBorderGap + cardInsetY)));
    setContentSize(CCSize(std::max(0.0f, layoutWidth), height));
    // Not yet a child, so the loop does not touch it. It is lifted separately before it is added.
    CCNode* card = MakeCard(height);
    CCArray* children = getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        // Makes room for the card at z-order 0: children at 0 or above move up one and keep their
        // relative order, while negative ones stay behind the card.
        if (card && child->getZOrder() >= 0)
            reorderChild(child, child->getZOrder() + 1);
        child->setPosition(child->getPosition() + ccp(0, height));
    }
    if (card) {
        card->setPosition(card->getPosition() + ccp(0, height));
        addChild(card, 0);
    }
}

void CLCBase::BuildProgressBar() {
    progressBar = nullptr;
    if (!hasProgressBar || !progressBarAllowed)
        return;
    vqTimeBarLayout layout;
    layout.fullScreenButton = ShowsFullScreenButton();
    layout.disc = ShowsDiscBar();
    layout.playStateId = GetPlayStateId();
    layout.width = contentWidth;
    layout.duration = duration;
    layout.option = progressBarOption;
    layout.downloadEntry = ShowsDownloadEntry();
    layout.trackEntry = ShowsTrackEntry();
    layout.touchPriority = getTouchPriority();
    CCNode* bar = GetTimeBarServices().CreateTimeBar(layout);
    // A null bar and a node that is not a vqTimeBar both end here, leaving progressBar null.
    // BuildDecorations then reserves no space for a bar.
    auto* ops = dynamic_cast<vqTimeBar*>(bar);
    if (!ops)
        return;
    ops->GetEvent().SetHandler(this, event_selector(CLCBase::OnProgressBarEvent), nullptr);
    bar->ignoreAnchorPointForPosition(false);
    bar->setAnchorPoint(CCPointZero);
    bar->setVisible(progressBarVisible);
    addChild(bar, kProgressBarZOrder);
    progressBar = bar;
}

float CLCBase::PlaceProgressBar(float x, float y) {
    const float barHeight = progressBar->getContentSize().height;
    if (!progressBarVisible) {
        // Over the bottom edge of the element above.
        progressBar->setPosition(ccp(x, y + tbBorderGap - barHeight));
        // A hidden bar takes no height, so what follows is placed as if there were none.
        return y;
    }
    // Adding tbBorderGap takes back the gap left under the element above, so the bar touches it.
    // With y -120, gap 10 and a bar 30 high, its bottom is at -140 and the result is -150.
    y += tbBorderGap - barHeight;
    progressBar->setPosition(ccp(x, y));
    return y - tbBorderGap;
}

bool CLCBase::OnProgressBarEvent(int id, void* p1, void*, void*) {
    // Only id 1003 carries a float in p1. For other ids the pointer is withheld, so a handler
    // cannot read it as a seek position.
    return OnProgressBarButton(id, id == 1003 ? static_cast<float*>(p1) : nullptr);
}

bool CLCBase::OnProgressBarButton(int buttonId, float*) {
    auto* bar = dynamic_cast<vqTimeBar*>(progressBar);
    switch (buttonId) {
        case 1000:
        case 1001:
            // The bar is switched to the opposite button before TogglePlay runs. Both ids lead to
            // the same call, so the control itself must know which way to toggle.
            if (bar)
                bar->SetPlayState(buttonId == 1000 ? 1001 : 1000);
            TogglePlay();
            return true;
        case 1002:
            if (bar)
                bar->ArmExtraButton();
            OnProgressExtraButton();
            return true;
        default:
            return false;
    }
}

// The old badge leaves the screen at once, but the new one appears only at the next Build. Null
// just removes the badge.
void CLCBase::SetDeleteBadge(CCNode* badge) {
    if (badge == deleteBadge)
        return;
    CC_SAFE_RETAIN(badge);
    if (deleteBadge)
        deleteBadge->removeFromParent();
    CC_SAFE_RELEASE(deleteBadge);
    deleteBadge = badge;
    if (badge) {
        // Centred on the top-left corner of the content box.
        badge->ignoreAnchorPointForPosition(false);
        badge->setAnchorPoint(ccp(0.5f, 0.5f));
    }
}

bool CLCBase::SetCaption(const char* text, bool sepLine, float fontSize, const ccColor3B& color) {
    // The binding refers to the caption string by address, so it must be dropped before the text
    // changes, also when the caption is being removed.
    ForgetDynamicText(&caption);
    if (!text) {
        caption.clear();
        captionSepLine = false;
        return true;
    }
    caption = GetRscString(text);
    BindDynamicText(&caption);
    if (fontSize != 0)
        captionFontSize = fontSize;
    captionSepLine = sepLine;
    captionColor = color;
    // Every new caption starts at alignment 0. A caller wanting another alignment has to set it
    // after this call.
    captionAlign = 0;
    return true;
}

// A caption on its own line wraps at the full contentWidth and leaves it unchanged. One beside the
// content takes a column, so this must run before the content is built.
void CLCBase::BuildCaption() {
    if (caption.empty())
        return;
    CCLabelTTF* label = nullptr;
    if (captionSepLine) {
        label =
            CCLabelTTF::create(caption.c_str(), kControlFont, captionFontSize, CCSize(contentWidth, 0),
                               static_cast<CCTextAlignment>(captionAlign), false, false, kControlFontWeight);
    } else {
        label = CCLabelTTF::create(caption.c_str(), kControlFont, captionFontSize, false, false,
                                   kControlFontWeight);
        // A long caption beside the content wraps within two thirds of the content width.
        float limit = contentWidth * 2 / 3;
        if (label && label->getContentSize().width > limit)
            label = CCLabelTTF::create(caption.c_str(), kControlFont, captionFontSize, CCSize(limit, 0),
                                       kCCTextAlignmentLeft, false, false, kControlFontWeight);
    }
    if (!label)
        return;
    label->ignoreAnchorPointForPosition(false);
    label->setAnchorPoint(CCPointZero);
    label->setColor(captionColor);
    captionLabel = label;
    captionNode = label;
    addChild(label);
    if (!captionSepLine) {
        // PlaceContentBesideCaption works out the column by the same rule, and the two must agree.
        // With contentWidth 660, gap 10 and a label 100 wide, the content keeps 550.
        float column = captionWidth >= 0.1f ? captionWidth : label->getContentSize().width;
        contentWidth = std::max(0.0f, contentWidth - (gap + column));
    }
}

float CLCBase::PlaceCaptionLine(float x, float y) {
    const float captionHeight = captionNode->getContentSize().height;
    y -= captionHeight;
    captionNode->setPosition(ccp(x, y));
    if (tagNode && tagKind == 1) {
        // Centred on the caption line.
        const float extra = (tagNode->getContentSize().height * tagNode->getScaleY() - captionHeight) / 2;
        tagNode->setPosition(ccp(TagRight(), y - extra));
    }
    return y - tbBorderGap;
}

// Returns the x of the tag's left edge, chosen so that its right edge ends 2 * gap inside the
// border. For layoutWidth 720, lrBorderGap 20, no card, gap 10 and a tag 80 wide, that is 600.
float CLCBase::TagRight() const {
    auto* tag = tagNode;
    return layoutWidth - lrBorderGap - cardInsetX - 2 * gap - tag->getContentSize().width * tag->getScaleX();
}

float CLCBase::PlaceTagLine(float y) {
    y -= tagNode->getContentSize().height * tagNode->getScaleY();
    tagNode->setPosition(ccp(TagRight(), y));
    return y - tbBorderGap;
}

// BuildTag narrows the content by this amount and PlaceContent shifts it by the same amount. With
// lrBorderGap 10, default gap 40, no card, tag width 30 and gap 10, the tag ends at 70 and the
// indent is 70, so the content starts at 80.
float CLCBase::TagPictureIndent() const {
    if (!tagNode || tagKind != 2 || !KeepsContentBesideTagPicture())
        return 0;
    const float tagRight = std::max(lrBorderGap, GetDefaultGap()) + cardInsetX +
                           tagNode->getContentSize().width * tagNode->getScaleX();
    return std::max(0.0f, tagRight + gap - (lrBorderGap + cardInsetX));
}

float CLCBase::PlaceContent(float x, float y) {
    const float top = y;
    y -= contentNode->getContentSize().height;
    contentNode->setPosition(ccp(x + TagPictureIndent(), y));
    if (tagNode && tagKind == 2) {
        const float tagHeight = tagNode->getContentSize().height * tagNode->getScaleY();
        tagNode->setPosition(ccp(std::max(lrBorderGap, GetDefaultGap()) + cardInsetX, top - tagHeight));
        // The row ends at the lower of the two bottoms: from top -10, content 20 high and a tag 60
        // high end at -70.
        y = std::min(y, top - tagHeight);
    }
    return y - tbBorderGap;
}

// The card covers the control less its outer gaps, and the card insets lie inside it. A 720 by 300
// control with lrBorderGap 20 and tbBorderGap 10 gets a 680 by 280 card. It is returned in
// top-down coordinates and not added, and a round picture wins over the plain colour.
CCNode* CLCBase::MakeCard(float height) {
    if (cardInsetX <= 0.1f)
        return nullptr;
    CCSize size(std::max(0.0f, layoutWidth - 2 * lrBorderGap), std::max(0.0f, height - 2 * tbBorderGap));
    if (!roundImagePath.empty()) {
        auto* card = extension::CCScale9Sprite::create(roundImagePath.c_str(), CCRectZero, roundCapInsets);
        if (!card)
            return nullptr;
        card->setPreferredSize(size);
        card->ignoreAnchorPointForPosition(false);
        card->setAnchorPoint(ccp(0.5f, 0.5f));
        // The nine-slice card is placed by its centre, whereas the colour layer below is placed by
        // its bottom-left corner.
        card->setPosition(ccp(std::max(0.0f, layoutWidth) / 2, -height / 2));
        card->setColor(roundColor);
        return card;
    }
    if (cardOpacity == 0)
        return nullptr;
    CCNode* card = CCLayerColor::create(ccc4(cardColor.r, cardColor.g, cardColor.b, cardOpacity), size.width,
                                        size.height);
    card->setPosition(ccp(lrBorderGap, tbBorderGap - height));
    return card;
}

// Takes effect at the next build. BuildTag tries the picture first, so the text shows only while
// tagIconPath is empty.
void CLCBase::SetTagText(const char* text) {
    tagText = GetRscString(text ? text : "");
}

void CLCBase::SetShrinkTag() {
    tagIconPath = kShrinkTag;
    tagText.clear();
}

void CLCBase::DisableTag() {
    if (!tagActive)
        return;
    tagActive = false;
    // BuildTag sets tagLabel only for a text tag, which is how the two kinds are told apart here.
    if (tagLabel && tagNode) {
        tagLabel->setColor(tagInactiveTextColor);
        RemoveTouchNode(tagNode);
    }
}

bool CLCBase::SetRoundBackground(int kind, const ccColor3B& color) {
    // Cleared first, so an unknown kind leaves no card picture behind.
    roundImagePath.clear();
    if (kind < 1 || kind > static_cast<int>(std::size(kRoundKinds)))
        return false;
    roundImagePath = kRoundKinds[kind - 1].file;
    roundCapInsets = kRoundKinds[kind - 1].capInsets;
    roundColor = color;
    return true;
}

// False means no tag was made, either because none is set or because creating it failed. Build
// ignores the answer, so a missing tag picture does not stop the content.
bool CLCBase::BuildTag() {
    tagNode = nullptr;
    tagLabel = nullptr;
    if (!tagIconPath.empty()) {
        CCSprite* picture = CCSprite::create(tagIconPath.c_str());
        if (!picture)
            return false;
        picture->ignoreAnchorPointForPosition(false);
        picture->setAnchorPoint(CCPointZero);
        CCLayer* box = CCLayer::create();
        box->setContentSize(picture->getContentSize());
        box->addChild(picture);
        box->ignoreAnchorPointForPosition(false);
        box->setAnchorPoint(CCPointZero);
        // The scale does not change getContentSize, which is why the placing code multiplies the
        // tag's size by its scale.
        box->setScale(designScale);
        tagNode = box;
        tagKind = 2;
        // TagPictureIndent reads tagNode and tagKind, so both must be set before this line.
        contentWidth = std::max(0.0f, contentWidth - TagPictureIndent());
    } else if (!tagText.empty()) {
        tagLabel =
            CCLabelTTF::create(tagText.c_str(), kControlFont, tagFontSize, false, false, kControlFontWeight);
        if (!tagLabel)
            return false;
        CCSize label = tagLabel->getContentSize();
        CCLayerRound* box = CCLayerRound::create();
        box->setContentSize(CCSize(label.width + 2 * tagPadding, label.height + tagPadding));
        box->setOpacity(255);
        box->setColor(tagFillColor);
        box->m_bFilled = true;
        box->m_bBordered = true;
        box->m_borderColor = tagBorderColor;
        box->ignoreAnchorPointForPosition(false);
        box->setAnchorPoint(CCPointZero);
        tagLabel->setColor(tagActive ? tagActiveTextColor : tagInactiveTextColor);
        tagLabel->setPosition(ccp(box->getContentSize().width / 2, box->getContentSize().height / 2));
        box->addChild(tagLabel);
        tagNode = box;
        tagKind = 1;
    }
    if (!tagNode)
        return false;
    addChild(tagNode, kTagZOrder);
    return true;
}

float CLCBase::PlaceSeparatorBar(float y) {
    // Without a bar its gap is dropped too, and y comes back unchanged.
    if (sepBarHeight == 0)
        return y;
    // Runs the full layout width from x 0, ignoring the side borders.
    CCLayerColor* bar =
        CreateColorLayer(std::max(0.0f, layoutWidth), static_cast<float>(sepBarHeight), sepBarColor);
    y -= sepBarHeight;
    bar->setPosition(ccp(0, y));
    addChild(bar);
    return y - tbBorderGap;
}

float CLCBase::PlaceContentBesideCaption(float x, float y) {
    CCSize captionSize = captionNode->getContentSize();
    CCSize contentSize = contentNode->getContentSize();
    // The taller of the two sets the row. With y -10, a caption 40 high and content 100 high, the
    // caption's bottom is at -50 for captionVAlign 0, -80 for 1 and -90 for 2.
    float row = std::max(captionSize.height, contentSize.height);
    float captionY = y - row + (row - captionSize.height) / 2;
    if (captionVAlign == 0)
        captionY = y - captionSize.height;
    else if (captionVAlign == 2)
        captionY = y - row + captionSize.height / 2;
    captionNode->setPosition(ccp(x, captionY));
    float column = captionWidth >= 0.1f ? captionWidth : captionSize.width;
    // Content narrower than its column is centred in it.
    contentNode->setPosition(ccp(x + gap + column + (contentWidth - contentSize.width) / 2,
                                 y - row + (row - contentSize.height) / 2));
    return y - row - tbBorderGap;
}

void CLCBase::SetBackgroundImage(const char* path, int, bool onCaption) {
    // PrepareBackground prefers a sprite to a file, so an earlier sprite must go for the path to
    // be used.
    CC_SAFE_RELEASE_NULL(backgroundSprite);
    backgroundFitHeight = true;
    backgroundImagePath = path ? path : "";
    backgroundOnCaption = onCaption;
}

void CLCBase::SetBackgroundSprite(CCSprite* sprite, bool fitHeight, bool onCaption) {
    // Retained before the old one is released, so passing the sprite already held does not destroy
    // it.
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE_NULL(backgroundSprite);
    backgroundImagePath.clear();
    if (!sprite)
        return;
    backgroundFitHeight = fitHeight;
    backgroundSprite = sprite;
    backgroundOnCaption = onCaption;
}

CCSprite* CLCBase::PrepareBackground() {
    CCSprite* picture = backgroundSprite;
    if (!picture && !backgroundImagePath.empty())
        picture = CCSprite::create(backgroundImagePath.c_str());
    // The same condition, negated, is "inside" in PlaceBackground; change both together. With
    // contentWidth 660, gap 10 and a picture 50 wide, the content keeps 600.
    if (picture && !backgroundFitHeight && !backgroundOnCaption && backgroundBesideContent)
        contentWidth -= gap + picture->getContentSize().width * picture->getScale();
    return picture;
}

void CLCBase::PlaceBackground(CCSprite* picture) {
    // A picture meant for the caption falls back to the content when there is no caption.
    CCNode* host = backgroundOnCaption && captionNode ? captionNode : contentNode;
    if (!host)
        return;
    picture->setAnchorPoint(ccp(0.5f, 0.5f));
    picture->ignoreAnchorPointForPosition(false);
    const float height = host->getContentSize().height;
    const float pictureHeight = picture->getContentSize().height;
    // Scaled before the half width is measured, since the position depends on the final width.
    if (backgroundFitHeight && pictureHeight > 0)
        picture->setScale(height / pictureHeight);
    const float half = picture->getContentSize().width * picture->getScale() / 2;
    const bool inside = backgroundFitHeight || !backgroundBesideContent || backgroundOnCaption;
    // Coordinates are the host's own. In a column of its own, after contentWidth has shrunk to
    // 600, a picture 50 wide with gap 10 is centred at 635 and ends at 660.
    picture->setPosition(ccp(inside ? contentWidth - half : gap + contentWidth + half, height / 2));
    // A sprite kept from an earlier build may still have a parent, and addChild accepts only a
    // node without one.
    picture->removeFromParent();
    host->addChild(picture);
    AddTouchNode(picture, this, touchnode_selector(CLCBase::OnNotify), false);
}

void CLCBase::AddContentTouchTargets() {
    if (!contentTouchable)
        return;
    // The bar is a sibling of the content, not part of it, so it needs its own registration for
    // touches on it to reach OnItemTouch.
    for (CCNode* node : {contentNode, progressBar}) {
        if (!node)
            continue;
        if (touchAppend)
            AddTouchNode(node, this, touchnode_selector(CLCBase::OnItemTouch), false);
        else
            AddItemTouchNode(node, this);
    }
}
