#include "ui/widgets/base/CLCBase.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/extensions/CCScrollView.h"
#include "engine/core/ui/Layout.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqColorText.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqDynaTextServices.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/base/vqInsertTargetScene.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace cocos2d;

namespace {

float g_defaultGap = -1;
int g_saveFlag = -1;

// Keys of a content item are design units: values past this are nonsense from outside.
constexpr int kMaxDesignUnits = 4000;
constexpr int kMaxDurationMs = 24 * 3600 * 1000;
float ReadDesignUnits(vqJson* item, const char* key, float current, float scale) {
    int value = item->getInt(key, 0);
    if (value <= 0 || value > kMaxDesignUnits)
        return current;
    return static_cast<float>(value) * scale;
}

// A child of a node: the array holds nodes only, so the node type is read before any cast.
CLCBase* ChildControl(CCObject* child) {
    auto* node = static_cast<CCNode*>(child);
    return CLCBase::IsControl(node) ? dynamic_cast<CLCBase*>(node) : nullptr;
}

std::vector<CLCBase*> ControlChildren(CCArray* items, bool visibleOnly) {
    std::vector<CLCBase*> controls;
    if (!items)
        return controls;
    controls.reserve(items->count());
    for (unsigned i = 0; i < items->count(); ++i) {
        CLCBase* control = ChildControl(items->objectAtIndex(i));
        if (control && (!visibleOnly || control->isVisible()))
            controls.push_back(control);
    }
    return controls;
}

}  // namespace

CLCBase::CLCBase() {
    setNodeType(kControlNodeType);
    designScale = GetScreenStateServices().GetDesignScale();
    if (CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView())
        layoutWidth = view->getFrameSize().width;
    gap = borderGap = lrBorderGap = GetDefaultGap();
    tbBorderGap = borderRatio * GetDefaultGap();
    sepBarHeight = GetDefaultSepBarHeight(designScale);
    tagFontSize = captionFontSize = 35 * designScale;
    tagPadding = 10 * designScale;
    GetSaveFlag();
}

CLCBase::~CLCBase() {
    DropDownloadTask();
    CC_SAFE_RELEASE(linkImagesA);
    CC_SAFE_RELEASE(linkImagesB);
    CC_SAFE_RELEASE(deleteBadge);
    CC_SAFE_RELEASE(backgroundSprite);
    if (imageViewer) {
        imageViewer->RemoveImagesOf(this);
        imageViewer->release();
    }
    ForgetDynamicText(&caption);
    GetApiServerServices().CancelRequestsOf(this);
}

void CLCBase::BindDynamicText(std::string* text) {
    GetDynaTextServices().Forget(text);
    GetDynaTextServices().BindText(text, [this] { needsRebuild = true; });
}

void CLCBase::ForgetDynamicText(const std::string* text) {
    GetDynaTextServices().Forget(text);
}

bool CLCBase::init() {
    if (!CTouchLayerColor::init())
        return false;
    // A control made opaque without a colour of its own shows as a white card, not a black one.
    setColor(ccc3(255, 255, 255));
    return true;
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
        g_defaultGap = 40 * GetScreenStateServices().GetDesignScale();
    return g_defaultGap;
}

int CLCBase::GetDefaultSepBarHeight(float scale) {
    return std::max(2, static_cast<int>(4 * scale));
}

int CLCBase::GetSaveFlag() {
    if (g_saveFlag >= 0)
        return g_saveFlag;
    g_saveFlag = ReadSaveFlag(GetAppFolderServices().GetShareDir());
    return g_saveFlag;
}

void CLCBase::SetSaveFlag(int flag) {
    g_saveFlag = std::max(0, flag);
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

int CLCBase::ReadPictureSide(vqJson* item, const char* key) {
    // Larger sides are nonsense from outside, and would ask for giant textures.
    constexpr int kMaxPictureSide = 20000;
    const int side = item->getInt(key, 0);
    return side > 0 && side <= kMaxPictureSide ? side : 0;
}

std::string CLCBase::ReadContentReference(vqJson* item, const char* key) const {
    std::string reference = item->getString(key, "");
    return IsOwnContent() || !vqNamesLocalFile(reference) ? reference : std::string();
}

vqDownloadImageNode* CLCBase::CreateContentPictureNode() const {
    vqDownloadImageNode* node = GetDownloadImageNodeServices().CreateDownloadImageNode();
    if (node)
        node->SetOwnContent(IsOwnContent());
    return node;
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

CCSize CLCBase::SizeOverWidget(ui::Widget* widget) {
    const CCPoint factors = GetScreenStateServices().GetLayoutScales();
    // A flipped or broken widget never gives the node a negative or NaN size.
    auto length = [](float value) { return value > 0 ? value : 0.0f; };
    return CCSize(length(widget->getSize().width * widget->getScaleX() * factors.x),
                  length(widget->getSize().height * widget->getScaleY() * factors.y));
}

CCPoint CLCBase::PlaceOverWidget(ui::Widget* widget, const CCPoint& offset) {
    const CCPoint factors = GetScreenStateServices().GetLayoutScales();
    const CCSize box = SizeOverWidget(widget);
    CCPoint anchorOffset(widget->getAnchorPoint().x * box.width, widget->getAnchorPoint().y * box.height);
    CCPoint at = widget->getPosition();
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPointZero);
    setPosition(
        ccp(at.x * factors.x - anchorOffset.x + offset.x, at.y * factors.y - anchorOffset.y + offset.y));
    setContentSize(box);
    return anchorOffset;
}

void CLCBase::TakePlaceOf(CLCBase* source) {
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(source->getAnchorPoint());
    setPosition(source->getPosition());
    setContentSize(source->getContentSize());
    setOpacity(source->getOpacity());
    setColor(source->getColor());
}

void CLCBase::TakeWidgetBackground(ui::Widget* widget) {
    if (auto* panel = dynamic_cast<ui::Layout*>(widget)) {
        setColor(panel->getBackGroundColor());
        setOpacity(static_cast<GLubyte>(std::clamp(panel->getBackGroundColorOpacity(), 0, 255)));
    } else {
        setOpacity(0);
    }
    layerColor = getColor();
}

bool CLCBase::IsWidgetTouchDisabled(const std::string& widgetName) {
    return GetGlobalParam((widgetName + "_Widget_DisableTouch").c_str()) != nullptr;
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
    if (linkImagesA)
        linkImagesA->removeAllObjects();
    if (linkImagesB)
        linkImagesB->removeAllObjects();
    contentNode = nullptr;
    captionNode = nullptr;
    captionLabel = nullptr;
    tagNode = nullptr;
    tagLabel = nullptr;
    progressBar = nullptr;
    CCTextureCache::sharedTextureCache()->DeleteSpareAsyncItem();
    built = false;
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

int CLCBase::GetSceneUploadValueA() {
    auto* screen = dynamic_cast<vqInsertTargetScene*>(GetOwnerScene());
    return screen ? screen->GetUploadValueA() : 0;
}

int CLCBase::GetSceneUploadValueB() {
    auto* screen = dynamic_cast<vqInsertTargetScene*>(GetOwnerScene());
    return screen ? screen->GetUploadValueB() : 0;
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
    // Walked in place: screens look names up in every row they build.
    CCArray* children = getChildren();
    const unsigned count = children ? children->count() : 0;
    for (unsigned i = 0; i < count; ++i) {
        CLCBase* child = ChildControl(children->objectAtIndex(i));
        if (CLCBase* hit = child ? child->FindByName(text) : nullptr)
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

bool CLCBase::GetListKey(int* group, int* id) const {
    *group = layoutOrder;
    *id = layoutSubOrder;
    return true;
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
