#include "ui/widgets/base/CLCBase.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/extensions/CCScrollView.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqAppServices.h"
#include "runtime/vqColorText.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDynaTextServices.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/common/vqTimeBarServices.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CSwitchNode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

using namespace cocos2d;

namespace {

float g_defaultGap = -1;
int g_saveFlag = -1;

// Keys of a content item are design units: values past this are nonsense from outside.
constexpr int kMaxDesignUnits = 4000;
constexpr int kMaxDurationMs = 24 * 3600 * 1000;
constexpr const char* kShrinkTag = "images/multicontent/shrink.png";
constexpr int kTagZOrder = 100;
constexpr int kProgressBarZOrder = 10;

struct RoundKind {
    const char* file;
    cocos2d::CCRect capInsets;
};
const RoundKind kRoundKinds[] = {
    {"images/btn/round.png", {10, 10, 44, 44}},
    {"images/btn/tround.png", {10, 10, 44, 12}},
    {"images/btn/cround.png", {10, 10, 44, 12}},
    {"images/btn/bround.png", {10, 10, 44, 12}},
};

float ReadDesignUnits(vqJson* item, const char* key, float current, float scale) {
    int value = item->getInt(key, 0);
    if (value <= 0 || value > kMaxDesignUnits)
        return current;
    return static_cast<float>(value) * scale;
}

std::vector<CLCBase*> ControlChildren(CCArray* items, bool visibleOnly) {
    std::vector<CLCBase*> controls;
    if (!items)
        return controls;
    for (unsigned i = 0; i < items->count(); ++i) {
        CLCBase* control = CLCBase::AsControl(items->objectAtIndex(i));
        if (control && (!visibleOnly || control->isVisible()))
            controls.push_back(control);
    }
    return controls;
}

}  // namespace

CLCBase::CLCBase() {
    setNodeType(kControlNodeType);
    designScale = GetAppServices().GetDesignScale();
    if (CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView())
        layoutWidth = view->getFrameSize().width;
    gap = borderGap = lrBorderGap = GetDefaultGap();
    tbBorderGap = borderRatio * GetDefaultGap();
    sepBarHeight = std::max(2, static_cast<int>(4 * designScale));
    tagFontSize = captionFontSize = 35 * designScale;
    tagPadding = 10 * designScale;
    GetSaveFlag();
}

CLCBase::~CLCBase() {
    CC_SAFE_RELEASE(deleteBadge);
    if (imageViewer) {
        imageViewer->RemoveImagesOf(this);
        imageViewer->release();
    }
    ForgetDynamicText(&caption);
    GetAppServices().CancelRequestsOf(this);
}

void CLCBase::BindDynamicText(std::string* text) {
    GetDynaTextServices().Forget(text);
    GetDynaTextServices().BindText(text, [this] { needsRebuild = true; });
}

void CLCBase::ForgetDynamicText(const std::string* text) {
    GetDynaTextServices().Forget(text);
}

bool CLCBase::init() {
    return CTouchLayerColor::init();
}

bool CLCBase::IsControl(CCNode* node) {
    return node && (node->getNodeType() & 1) != 0;
}

CLCBase* CLCBase::AsControl(CCObject* object) {
    auto* node = dynamic_cast<CCNode*>(object);
    return IsControl(node) ? dynamic_cast<CLCBase*>(node) : nullptr;
}

float CLCBase::GetDefaultGap() {
    if (g_defaultGap < 0)
        g_defaultGap = 40 * GetAppServices().GetDesignScale();
    return g_defaultGap;
}

int CLCBase::GetSaveFlag() {
    if (g_saveFlag >= 0)
        return g_saveFlag;
    g_saveFlag = ReadSaveFlag(GetAppServices().GetShareDir());
    return g_saveFlag;
}

int CLCBase::ReadSaveFlag(const std::string& shareDir) {
    vqJson file;
    if (shareDir.empty() || !file.loadFromFile((shareDir + "/s.json").c_str()))
        return 0;
    return std::max(0, file.getInt("save_flag", 0));
}

std::string CLCBase::GetWidgetBaseName(ui::Widget* widget) {
    std::string base = widget ? widget->getName() : "";
    if (size_t amp = base.find('&'); amp != std::string::npos)
        base.resize(amp);
    return base;
}

void CLCBase::onEnter() {
    if (imageViewer && imageViewer->SyncAfterView())
        OnViewerImagesChanged();
    CLCBaseLayer::onEnter();
}

void CLCBase::SetImageViewer(vqImageViewerTool* viewer) {
    if (viewer == imageViewer)
        return;
    CC_SAFE_RETAIN(viewer);
    if (imageViewer) {
        imageViewer->RemoveImagesOf(this);
        imageViewer->release();
    }
    imageViewer = viewer;
    ownsImageViewer = false;
}

void CLCBase::onExit() {
    if (built && autoClearOnExit && !lazyBuild) {
        clearingOnExit = true;
        Clear();
        clearingOnExit = false;
        cachedOrigin.x = kNoCachedOrigin;
    }
    CLCBaseLayer::onExit();
}

void CLCBase::visit() {
    if (needsRebuild) {
        const bool wasShown = shown;
        Build();
        if (!wasShown || relayoutOnRebuild) {
            if (CListView* list = GetOwnerListView())
                list->Relayout(0);
        }
        needsRebuild = false;
    }
    CLCBaseLayer::visit();
}

CCArray* CLCBase::GetItems() {
    return getChildren();
}

void CLCBase::SetLayoutWidth(float width) {
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
}

bool CLCBase::InitFromJson(vqJson* item, float width) {
    if (!item)
        return false;
    ResetBeforeInit();
    Clear();
    contentOrigin = CLCContentOriginScope::Current();
    if (typeCode == 0) {
        typeCode = item->getInt("type", 0);
        if (!IsValidType(typeCode))
            return false;
    }
    if (allowNoGap && item->getInt("nogap", 0) != 0) {
        gap = borderGap = lrBorderGap = tbBorderGap = 0;
    } else {
        gap = ReadDesignUnits(item, "gap", gap, designScale);
        borderGap = ReadDesignUnits(item, "bordergap", borderGap, designScale);
        lrBorderGap = ReadDesignUnits(item, "lrbordergap", lrBorderGap, designScale);
        tbBorderGap = ReadDesignUnits(item, "tbbordergap", tbBorderGap, designScale);
    }
    viewable = item->getInt("nvi", 0) == 0;
    if (vqJson* nameItem = item->getObject("name", false)) {
        ForgetDynamicText(&caption);
        caption = nameItem->getString("text", "");
        captionFontSize = ReadDesignUnits(nameItem, "fontsize", captionFontSize, designScale);
        captionSepLine = nameItem->getInt("sepline", 0) != 0;
        // Anything but left, centre or right would reach the label as an alignment it has no value for.
        captionAlign = std::clamp(nameItem->getInt("align", 0), 0, 2);
        if (const char* color = item->getString("cr", nullptr))
            ParseColor3B(color, &captionColor);
    }
    int ms = item->getInt("d", 0);
    duration = ms > 0 && ms <= kMaxDurationMs ? ms / 1000.0f : 0;
    SetLayoutWidth(width);
    return true;
}

bool CLCBase::SaveToJson(vqJson* json, const char* key) {
    vqJson* target = json && key ? json->getObject(key, true) : json;
    if (!target)
        return false;
    target->setInt("type", typeCode);
    if (allowNoGap && (GetSaveFlag() & 1))
        target->setInt("nogap", 1);
    if (GetSaveFlag() & 2)
        target->setInt("nvi", 1);
    return true;
}

bool CLCBase::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    setTag(widget->getTag());
    name = widget->getName();
    if (size_t amp = name.find('&'); amp != std::string::npos) {
        layoutOrder = std::atoi(name.c_str() + amp + 1);
        name.resize(amp);
    }
    setZOrder(widget->getZOrder());
    setRotation(widget->getRotation());
    CCArray* children = widget->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = dynamic_cast<ui::Widget*>(children->objectAtIndex(i));
        if (CLCBase* control = CreateFromWidget(offset, child))
            addChild(control, control->getZOrder());
    }
    return true;
}

CCPoint CLCBase::PlaceOverWidget(ui::Widget* widget, const CCPoint& offset) {
    CCPoint factors = GetAppServices().GetLayoutScales();
    // A flipped or broken widget never gives the node a negative or NaN size.
    auto length = [](float value) { return value > 0 ? value : 0.0f; };
    CCSize box(length(widget->getSize().width * widget->getScaleX() * factors.x),
               length(widget->getSize().height * widget->getScaleY() * factors.y));
    CCPoint anchorOffset(widget->getAnchorPoint().x * box.width, widget->getAnchorPoint().y * box.height);
    CCPoint at = widget->getPosition();
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPointZero);
    setPosition(
        ccp(at.x * factors.x - anchorOffset.x + offset.x, at.y * factors.y - anchorOffset.y + offset.y));
    setContentSize(box);
    return anchorOffset;
}

bool CLCBase::CopyFrom(const CLCBase* src) {
    auto* source = const_cast<CLCBase*>(src);
    setTag(source->getTag());
    setNodeType(source->getNodeType());
    setNodeParam(source->getNodeParam());
    setZOrder(source->getZOrder());
    setRotation(source->getRotation());
    lazyBuild = src->lazyBuild;
    name = src->name;
    layoutOrder = src->layoutOrder;
    layoutSubOrder = src->layoutSubOrder;
    keepTopDistance = src->keepTopDistance;
    contentOrigin = src->contentOrigin;
    designScale = src->designScale;
    layoutWidth = src->layoutWidth;
    gap = src->gap;
    borderGap = src->borderGap;
    lrBorderGap = src->lrBorderGap;
    tbBorderGap = src->tbBorderGap;
    layerColor = src->layerColor;
    for (CLCBase* child : ControlChildren(source->getChildren(), false)) {
        if (CLCBase* copy = Clone(child))
            addChild(copy, copy->getZOrder());
    }
    return true;
}

bool CLCBase::ReleaseContent(bool fromParent) {
    if (lazyBuild && !fromParent) {
        Clear();
    } else {
        for (CLCBase* child : ControlChildren(GetItems(), false))
            child->ReleaseContent(true);
    }
    contentReleased = true;
    return true;
}

bool CLCBase::RestoreContent(bool fromParent) {
    if (lazyBuild && !fromParent) {
        if (contentReleased || !built)
            Build();
    } else {
        for (CLCBase* child : ControlChildren(GetItems(), false))
            child->RestoreContent(true);
    }
    contentReleased = false;
    return true;
}

void CLCBase::Clear() {
    removeAllChildrenWithCleanup(true);
    RemoveAllTouchNodes();
    if (ownsImageViewer) {
        imageViewer->release();
        imageViewer = nullptr;
        ownsImageViewer = false;
    }
    contentNode = nullptr;
    captionNode = nullptr;
    captionLabel = nullptr;
    tagNode = nullptr;
    tagLabel = nullptr;
    progressBar = nullptr;
    CCTextureCache::sharedTextureCache()->DeleteSpareAsyncItem();
    built = false;
}

bool CLCBase::Build() {
    if (!lazyBuild)
        return true;
    Clear();
    setColor(layerColor);
    hasProgressBar = duration > 0;
    contentWidth = std::max(0.0f, layoutWidth - 2 * lrBorderGap - 2 * cardInsetX);
    if (!CanBuild())
        return false;
    BuildCaption();
    BuildTag();
    BuildProgressBar();
    if (!BuildContent())
        return false;
    if (deleteBadge)
        addChild(deleteBadge);
    if (tagNode)
        AddTouchNode(tagNode, this, touchnode_selector(CLCBase::OnClick), false);
    BuildDecorations();
    if (!OnContentBuilt())
        return false;
    built = everBuilt = shown = true;
    event.Fire(kEventBuilt, nullptr, nullptr);
    if (!touchEnabledAfterBuild)
        setTouchEnabled(false);
    return true;
}

void CLCBase::BuildDecorations() {
    // Placed top-down from y = 0, then lifted into the engine's bottom-up coordinates.
    float x = lrBorderGap + cardInsetX;
    float y = -(tbBorderGap + cardInsetY);
    const bool textTag = tagNode && tagKind == 1;
    if (captionNode && captionSepLine)
        y = PlaceSeparatorBar(PlaceCaptionLine(x, y));
    else if (textTag)
        y = PlaceSeparatorBar(PlaceTagLine(y));
    if (captionNode && !captionSepLine && contentNode)
        y = PlaceContentBesideCaption(x, y);
    else if (contentNode)
        y = PlaceContent(x, y);
    if (progressBar)
        y = PlaceProgressBar(x, y);
    y -= cardInsetY;
    float height = -y;
    if (deleteBadge)
        deleteBadge->setPosition(ccp(lrBorderGap + cardInsetX, -(tbBorderGap + cardInsetY)));
    setContentSize(CCSize(std::max(0.0f, layoutWidth), height));
    CCNode* card = MakeCard(height);
    CCArray* children = getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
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
    vqTimeBarSpec spec;
    spec.fullScreenButton = ShowsFullScreenButton();
    spec.disc = ShowsDiscBar();
    spec.playStateId = GetPlayStateId();
    spec.width = contentWidth;
    spec.duration = duration;
    spec.option = progressBarOption;
    spec.downloadEntry = ShowsDownloadEntry();
    spec.trackEntry = ShowsTrackEntry();
    spec.touchPriority = getTouchPriority();
    CCNode* bar = GetTimeBarServices().CreateTimeBar(spec);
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
        return y;
    }
    y += tbBorderGap - barHeight;
    progressBar->setPosition(ccp(x, y));
    return y - tbBorderGap;
}

bool CLCBase::OnProgressBarEvent(int id, void*, void*, void*) {
    return OnProgressBarButton(id);
}

bool CLCBase::OnProgressBarButton(int buttonId) {
    auto* bar = dynamic_cast<vqTimeBar*>(progressBar);
    switch (buttonId) {
        case 1000:
        case 1001:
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
    captionAlign = 0;
    return true;
}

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

float CLCBase::TagRight() const {
    auto* tag = tagNode;
    return layoutWidth - lrBorderGap - cardInsetX - 2 * gap - tag->getContentSize().width * tag->getScaleX();
}

float CLCBase::PlaceTagLine(float y) {
    y -= tagNode->getContentSize().height * tagNode->getScaleY();
    tagNode->setPosition(ccp(TagRight(), y));
    return y - tbBorderGap;
}

float CLCBase::PlaceContent(float x, float y) {
    const float top = y;
    y -= contentNode->getContentSize().height;
    contentNode->setPosition(ccp(x, y));
    if (tagNode && tagKind == 2) {
        const float tagHeight = tagNode->getContentSize().height * tagNode->getScaleY();
        tagNode->setPosition(ccp(std::max(lrBorderGap, GetDefaultGap()) + cardInsetX, top - tagHeight));
        y = std::min(y, top - tagHeight);
    }
    return y - tbBorderGap;
}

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
    if (tagLabel && tagNode) {
        tagLabel->setColor(tagInactiveTextColor);
        RemoveTouchNode(tagNode);
    }
}

bool CLCBase::SetRoundBackground(int kind, const ccColor3B& color) {
    roundImagePath.clear();
    if (kind < 1 || kind > static_cast<int>(std::size(kRoundKinds)))
        return false;
    roundImagePath = kRoundKinds[kind - 1].file;
    roundCapInsets = kRoundKinds[kind - 1].capInsets;
    roundColor = color;
    return true;
}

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
        box->setScale(designScale);
        tagNode = box;
        tagKind = 2;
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
    if (sepBarHeight == 0)
        return y;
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
    float row = std::max(captionSize.height, contentSize.height);
    float captionY = y - row + (row - captionSize.height) / 2;
    if (captionVAlign == 0)
        captionY = y - captionSize.height;
    else if (captionVAlign == 2)
        captionY = y - row + captionSize.height / 2;
    captionNode->setPosition(ccp(x, captionY));
    float column = captionWidth >= 0.1f ? captionWidth : captionSize.width;
    contentNode->setPosition(ccp(x + gap + column + (contentWidth - contentSize.width) / 2,
                                 y - row + (row - contentSize.height) / 2));
    return y - row - tbBorderGap;
}

bool CLCBase::IsVisibleInScrollView(extension::CCScrollView* view, float margin) {
    if (!view || !view->getContainer())
        return false;
    CCNode* container = view->getContainer();
    CCPoint first = container->convertToNodeSpace(convertToWorldSpace(CCPointZero));
    CCPoint second = container->convertToNodeSpace(
        convertToWorldSpace(ccp(getContentSize().width, getContentSize().height)));
    CCPoint offset = view->getContentOffset();
    CCSize viewSize = view->getViewSize();
    if (first.x > viewSize.width - offset.x + margin || first.y > viewSize.height - offset.y + margin)
        return false;
    return !(second.x < -offset.x - margin || second.y < -offset.y - margin);
}

void CLCBase::MoveChildren(float dx, float dy) {
    CCArray* children = getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        child->setPosition(child->getPosition() + ccp(dx, dy));
    }
}

CCNode* CLCBase::GetOwnerScene() {
    for (CCNode* node = getParent(); node; node = node->getParent()) {
        if (node->getNodeType() == kSceneNodeType)
            return node;
    }
    return nullptr;
}

CListView* CLCBase::GetOwnerListView() {
    for (CCNode* node = getParent(); node; node = node->getParent()) {
        if (auto* list = dynamic_cast<CListView*>(node))
            return list;
    }
    return nullptr;
}

CLCBase* CLCBase::FindByName(const char* text) {
    if (!text)
        return nullptr;
    if (name == text)
        return this;
    for (CLCBase* child : ControlChildren(getChildren(), false)) {
        if (CLCBase* hit = child->FindByName(text))
            return hit;
    }
    return nullptr;
}

void CLCBase::SetAnchorPointKeepPosition(const CCPoint& anchor) {
    CCPoint old = getAnchorPoint();
    CCSize box = getContentSize();
    CCPoint position = getPosition() - ccp((old.x - anchor.x) * box.width, (old.y - anchor.y) * box.height);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(anchor);
    setPosition(position);
}

void CLCBase::LayoutChildren(bool recursive) {
    std::vector<CLCBase*> children = ControlChildren(GetItems(), true);
    if (recursive) {
        for (CLCBase* child : children)
            child->LayoutChildren(true);
    }
    std::stable_sort(children.begin(), children.end(), [](const CLCBase* a, const CLCBase* b) {
        return a->layoutOrder != b->layoutOrder ? a->layoutOrder < b->layoutOrder
                                                : a->layoutSubOrder < b->layoutSubOrder;
    });
    float oldHeight = getContentSize().height;
    float total = 0;
    std::vector<float> topDistance(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->keepTopDistance)
            topDistance[i] = oldHeight - children[i]->getPositionY();
        else
            total += children[i]->getContentSize().height;
    }
    float height = std::max(0.0f, borderGap + total + tbBorderGap);
    SetSize(CCSize(getContentSize().width, height));
    float cursor = height - borderGap;
    for (size_t i = 0; i < children.size(); ++i) {
        CLCBase* child = children[i];
        if (child->keepTopDistance) {
            child->setPositionY(height - topDistance[i]);
        } else {
            cursor -= child->getContentSize().height;
            child->setPositionY(cursor);
        }
    }
}

void CLCBase::SetLayoutOrder(int order, int subOrder, int keepTop) {
    layoutOrder = order;
    layoutSubOrder = subOrder;
    keepTopDistance = keepTop;
}

void CLCBase::FireWithOrder(int id) {
    event.Fire(id, this, reinterpret_cast<void*>(static_cast<intptr_t>(layoutOrder)));
}

void CLCBase::OnItemTouch(CCNode*, int phase) {
    if (phase == 2)
        FireWithOrder(kEventItemTouch);
    else if (phase == 100)
        FireWithOrder(kEventItemLongPress);
}

void CLCBase::OnClick(CCNode*, int phase) {
    if (phase != 2)
        return;
    if (!event.Fire(kEventClick, this, reinterpret_cast<void*>(static_cast<intptr_t>(layoutOrder))))
        OnDefaultClick();
}

void CLCBase::OnTouch1001(CCNode*, int phase) {
    if (phase == 2)
        event.Fire(kEvent1001, this, nullptr);
}

void CLCBase::OnTouch1002(CCNode*, int phase) {
    if (phase == 2)
        event.Fire(kEvent1002, this, nullptr);
}

void CLCBase::OnTouch1006(CCNode*, int phase) {
    if (phase == 2)
        FireWithOrder(kEvent1006);
}

void CLCBase::OnTouch1007(CCNode*, int phase) {
    if (phase == 2)
        event.Fire(kEvent1007, this, nullptr);
}

void CLCBase::OnTouch1008(CCNode*, int phase) {
    if (phase == 2)
        event.Fire(kEvent1008, this, nullptr);
}

void CLCBase::OnTouch1009(CCNode*, int phase) {
    if (phase == 2)
        event.Fire(kEvent1009, this, nullptr);
}

void CLCBase::OnNotify(CCNode* node, int phase) {
    if (phase == 2 && node)
        event.Fire(kEventNotify, node->getUserData(), node);
}

void CLCBase::OnTouchToggle(CCNode*, int phase) {
    if (phase == 2)
        TogglePlay();
}

int CompareControlOrder(CCNode** a, CCNode** b) {
    const CLCBase* first = CLCBase::AsControl(*a);
    const CLCBase* second = CLCBase::AsControl(*b);
    if (!first || !second)
        return 0;
    if (first->layoutOrder != second->layoutOrder)
        return first->layoutOrder - second->layoutOrder;
    if (first->layoutSubOrder != second->layoutSubOrder)
        return first->layoutSubOrder - second->layoutSubOrder;
    return first->keepTopDistance - second->keepTopDistance;
}
