#include "ui/widgets/base/CLCBase.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/extensions/CCScrollView.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqAppServices.h"
#include "runtime/vqColorText.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CSwitchNode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace cocos2d;

namespace {

float g_defaultGap = -1;
int g_saveFlag = -1;

// Keys of a content item are design units: values past this are nonsense from outside.
constexpr int kMaxDesignUnits = 4000;
constexpr int kMaxDurationMs = 24 * 3600 * 1000;
constexpr const char* kControlFont = "宋体";
constexpr int kControlFontWeight = 700;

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
    GetSaveFlag();
}

CLCBase::~CLCBase() {
    GetAppServices().CancelRequestsOf(this);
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
        Build();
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
        caption = nameItem->getString("text", "");
        captionFontSize = ReadDesignUnits(nameItem, "fontsize", captionFontSize, designScale);
        captionSepLine = nameItem->getInt("sepline", 0) != 0;
        captionAlign = nameItem->getInt("align", 0);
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
    contentNode = nullptr;
    captionNode = nullptr;
    captionLabel = nullptr;
    built = false;
}

bool CLCBase::Build() {
    if (!lazyBuild)
        return true;
    Clear();
    setColor(layerColor);
    contentWidth = std::max(0.0f, layoutWidth - 2 * lrBorderGap - 2 * cardInsetX);
    if (!CanBuild())
        return false;
    BuildCaption();
    if (!BuildContent())
        return false;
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
    if (captionNode && captionSepLine)
        y = PlaceSeparatorBar(PlaceCaptionLine(x, y));
    if (captionNode && !captionSepLine && contentNode) {
        y = PlaceContentBesideCaption(x, y);
    } else if (contentNode) {
        y -= contentNode->getContentSize().height;
        contentNode->setPosition(ccp(x, y));
        y -= tbBorderGap;
    }
    y -= cardInsetY;
    float height = -y;
    setContentSize(CCSize(std::max(0.0f, layoutWidth), height));
    CCNode* card = nullptr;
    if (cardInsetX > 0.1f && cardOpacity > 0) {
        CCSize cardSize(std::max(0.0f, layoutWidth - 2 * lrBorderGap),
                        std::max(0.0f, height - 2 * tbBorderGap));
        card = CCLayerColor::create(ccc4(cardColor.r, cardColor.g, cardColor.b, cardOpacity), cardSize.width,
                                    cardSize.height);
        card->setPosition(ccp(lrBorderGap, tbBorderGap - height));
    }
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

bool CLCBase::SetCaption(const char* text, bool sepLine, float fontSize, const ccColor3B& color) {
    if (!text) {
        caption.clear();
        captionSepLine = false;
        return true;
    }
    caption = GetRscString(text);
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
    y -= captionNode->getContentSize().height;
    captionNode->setPosition(ccp(x, y));
    return y - tbBorderGap;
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
