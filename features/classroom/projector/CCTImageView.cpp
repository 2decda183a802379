/*
 * Shows projected photos on a scrollable, zoomable container with a drawing view and a toolbar,
 * and applies the phone's messages to them. The static entry points act on g_current, which
 * onEnter sets and onExit clears, so they work only while the view is on stage. ShowImageList
 * hands the records to init through global parameters, and onEnter builds the nodes once. Changes
 * of angle or choice are written to the records or m_nCurrent first, then Relayout makes the tiles
 * anew from them. Strokes from the phone are bytes appended to m_pStream, the same stream the
 * drawing view is initialised with.
 */
#include "features/classroom/projector/CCTImageView.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/classroom/projector/CProjectedImageRecord.h"
#include "features/classroom/projector/CProjectorImage.h"
#include "features/classroom/relay/vqPhoneScreenFlag.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CNetStream.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/drawing/board/CDrawView.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <algorithm>
#include <string>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

constexpr const char* kListParam = "classtool_imagelist";
constexpr const char* kTypeParam = "classtool_imagetype";
constexpr int kMaxGrid = 4;
constexpr float kMinZoom = 0.33333334f;
constexpr unsigned char kPenWidth[] = {0x0A, 0x01, 0x15, 0, 0, 0, 0, 0x3E, 0x88, 0x88, 0x89};
constexpr unsigned char kClearRecord[] = {0x06, 0x01, 0x0D, 0, 0, 0, 0};

CCTImageView* g_current = nullptr;

// The kind travels as a number packed into the pointer argument, not as an address. The data stays
// the caller's: StepImage passes a local object, so a listener must not keep the pointer.
void fireNews(int kind, vqJson* data) {
    CGlobalEvent::Fire(CCTImageView::kNewsEvent, reinterpret_cast<void*>(static_cast<intptr_t>(kind)), data);
}

struct ToolIcon {
    int id;
    const char* file;
};

}  // namespace

bool CCTImageView::ShowImageList(vqJson& message) {
    const int showType = message.getInt("showtype", 0);
    CCArray* records = CCArray::create();
    CProjectedImageRecord::ReadList(message, records);
    // The list is judged after ReadList has dropped unusable entries, so a message whose photos
    // are all refused counts as empty. Show type 2 with five or more photos is turned down as a
    // whole, not cut to four.
    if (records->count() == 0 || (showType == 2 && records->count() > kMaxGrid))
        return false;
    GetPlatformInterface().BringMainWindowToFront();
    // create() takes no arguments, so init reads the list and type from these named parameters.
    // They must be set before create() and are removed straight after it, on success and failure
    // alike, so that a later view can't pick up an old list.
    SetGlobalParam(kListParam, records);
    SetGlobalParam(kTypeParam, GlobalParamInt(showType));
    CCTImageView* view = create();
    RemoveGlobalParam(kListParam);
    RemoveGlobalParam(kTypeParam);
    if (!view)
        return false;
    CCScene* scene = CCScene::create();
    scene->addChild(view);
    scene->setUserData(view);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool CCTImageView::ApplyPhoneTransform(vqJson& message) {
    CCTImageView* view = g_current;
    if (!view || !view->m_pScroll || !view->m_pContainer)
        return false;
    // Setting the zoom can call scrollViewDidZoom, which would clamp the offset halfway through.
    // The flag holds that off until both zoom and offset are set, and must be cleared again on the
    // way out.
    view->m_bApplyingRemote = true;
    // A message without a scale reads as 0 and ends up at the smallest zoom, one third.
    const float zoom = std::clamp(message.getFloat("scale", 0), kMinZoom, 1.0f);
    view->m_pScroll->setZoomScale(zoom);
    const CCSize size = view->m_pContainer->getContentSize();
    const float rateX = std::clamp(message.getFloat("ratex", 0), -1.0f, 1.0f);
    const float rateY = std::clamp(message.getFloat("ratey", 0), -1.0f, 1.0f);
    // The rates are fractions of the container at full size, so they are scaled by the zoom: a
    // 3000 wide container at zoom 0.5 with ratex -0.5 gets an x offset of -750.
    view->m_pScroll->setContentOffset(CCPoint(size.width * rateX * zoom, size.height * rateY * zoom), false);
    view->m_bApplyingRemote = false;
    return true;
}

bool CCTImageView::CloseImageView() {
    if (!g_current)
        return false;
    // g_current is left alone here; onExit clears it when the scene goes. This path itself fires
    // no closed news, while OnBackButton does.
    CCDirector::sharedDirector()->popScene();
    return true;
}

bool CCTImageView::AppendPhoneDrawing(const std::vector<uint8_t>& bytes) {
    CCTImageView* view = g_current;
    if (!view || !view->m_pStream || bytes.empty())
        return false;
    // The sum is made in 64 bits before the comparison. Reaching the cap exactly is still allowed;
    // a message that would pass it is dropped whole, since half a stroke record would be left in
    // the stream otherwise. The log line appears once per view.
    if (view->m_pStream->GetLength() + static_cast<int64_t>(bytes.size()) > kMaxStreamBytes) {
        if (!view->m_bStreamFullLogged)
            CCLog("projected view: the drawing is full; the phone's strokes are dropped");
        view->m_bStreamFullLogged = true;
        return false;
    }
    return view->m_pStream->Append(bytes.data(), static_cast<unsigned>(bytes.size()));
}

CCTImageView* CCTImageView::Current() {
    return g_current;
}

CCTImageView* CCTImageView::create() {
    auto* view = new CCTImageView();
    // A failed init deletes the view at once, so the destructor has to cope with members that are
    // still null.
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

CCTImageView::~CCTImageView() {
    // This body runs before the base classes let go of the children, so the scroll view can still
    // be named to the platform. It is null when the view never entered the stage, and then nothing
    // was registered.
    if (m_pScroll)
        GetPlatformInterface().UnregisterWheelScrollView(m_pScroll);
    if (m_pDrawView)
        m_pDrawView->release();
    delete m_pStream;
    if (m_pRecords)
        m_pRecords->release();
    if (m_pTiles)
        m_pTiles->release();
}

bool CCTImageView::init() {
    auto* records = static_cast<CCArray*>(GetGlobalParam(kListParam));
    if (!records || records->count() == 0)
        return false;
    m_nShowType = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(kTypeParam)));
    // The view gets an array of its own, because the caller's is only autoreleased. The record
    // objects inside are shared, not copied, so an angle changed by a tile is seen by the next
    // Relayout.
    m_pRecords = CCArray::createWithArray(records);
    m_pRecords->retain();
    m_pTiles = CCArray::create();
    m_pTiles->retain();
    windowPolicy = kWorkArea;
    if (!CCommonScene::init())
        return false;
    RemoveTopBar();
    m_fScale = GetScreenStateServices().GetDesignScale();
    return true;
}

void CCTImageView::onEnter() {
    // The flag and g_current are set on every entry because onExit undoes both. The nodes below
    // are built on the first entry only: coming back from a scene pushed on top finds m_pScroll
    // set and keeps photos, zoom and drawing.
    vqPhoneScreenFlag::Set(true);
    g_current = this;
    CCommonScene::onEnter();
    if (m_pScroll)
        return;
    const CCSize area = mainSize;
    m_pContainer = CTouchLayerColor::create();
    m_pContainer->setColor(ccc3(128, 128, 128));
    m_pContainer->setOpacity(255);
    // Three times the area each way pairs with the smallest zoom of one third: an area 1000 wide
    // gives a container of 3000, which just fills the window at 1/3 and shows a third of its width
    // at zoom 1.
    m_pContainer->setContentSize(CCSize(area.width * 3, area.height * 3));
    m_pScroll = CCScrollView::create(area, m_pContainer);
    m_pScroll->setDirection(extension::kCCScrollViewDirectionBoth);
    m_pScroll->ignoreAnchorPointForPosition(false);
    m_pScroll->setAnchorPoint(CCPoint(0, 0));
    m_pScroll->setContentSize(m_pContainer->getContentSize());
    m_pScroll->setDelegate(this);
    Relayout();
    m_pScroll->setMinScale(kMinZoom);
    m_pScroll->setMaxScale(1.0f);
    m_pScroll->setZoomScale(kMinZoom);
    m_pScroll->setContentOffset(CCPoint(0, 0), false);
    GetPlatformInterface().RegisterWheelScrollView(m_pScroll, 1);
    m_pScroll->setPosition(mainPosition);
    addChild(m_pScroll, 100);
    CreateDrawing();
    BuildToolBar();
}

void CCTImageView::onExit() {
    vqPhoneScreenFlag::Set(false);
    if (g_current == this)
        g_current = nullptr;
    CCommonScene::onExit();
}

// The closed news goes out whatever the event is, but only event 2 leaves the scene; the toolbar's
// back item passes 2.
void CCTImageView::OnBackButton(CCObject*, int event) {
    fireNews(kNewsClosed, nullptr);
    if (event == 2)
        CCDirector::sharedDirector()->popScene();
}

CProjectedImageRecord* CCTImageView::RecordAt(unsigned index) const {
    return index < m_pRecords->count() ? static_cast<CProjectedImageRecord*>(m_pRecords->objectAtIndex(index))
                                       : nullptr;
}

// A null reference gives -1 like an unknown one. If two records share a reference, the first is
// the one found.
int CCTImageView::FindRecord(const char* rsc) const {
    for (unsigned i = 0; rsc && i < m_pRecords->count(); ++i) {
        if (RecordAt(i)->rsc == rsc)
            return static_cast<int>(i);
    }
    return -1;
}

// Throws all tiles away and builds new ones from the records, so it is the one step to call after
// changing an angle or m_nCurrent. New tiles start unselected; the scroll view's zoom and offset
// are not set here.
void CCTImageView::Relayout() {
    if (!m_pContainer)
        return;
    m_pContainer->RemoveAllTouchNodes();
    m_pContainer->removeAllChildrenWithCleanup(true);
    m_pTiles->removeAllObjects();
    const CCSize area = m_pContainer->getContentSize();
    const bool single = m_nShowType == kSingle;
    const unsigned n = single ? 1 : m_pRecords->count();
    CCSize tile(area.width, area.height);
    // With an area of 3000 x 1800 and a gap of 40, two photos get 1480 x 1800 each, the second at
    // x 1520; three or four get 1480 x 880 each.
    if (n == 2)
        tile = CCSize((area.width - m_fGap) / 2, area.height);
    else if (n >= 3)
        tile = CCSize((area.width - m_fGap) / 2, (area.height - m_fGap) / 2);
    const CCPoint places2[] = {CCPoint(0, 0), CCPoint(area.width - tile.width, 0)};
    // The y axis points up, so the order is top left, top right, bottom left, bottom right. Three
    // photos leave the bottom right empty.
    const CCPoint places4[] = {CCPoint(0, area.height - tile.height),
                               CCPoint(area.width - tile.width, area.height - tile.height), CCPoint(0, 0),
                               CCPoint(area.width - tile.width, 0)};
    for (unsigned i = 0; i < n && i < static_cast<unsigned>(kMaxGrid); ++i) {
        CProjectedImageRecord* record = RecordAt(single ? static_cast<unsigned>(m_nCurrent) : i);
        CProjectorImage* image = record ? CProjectorImage::create() : nullptr;
        if (!image)
            continue;
        image->setContentSize(tile);
        // Refresh fits the picture using the tile's size, record and base rotation, so all three
        // are set before it.
        image->SetRecord(record);
        image->baseRotation = m_nBaseRotation;
        image->Refresh();
        m_pTiles->addObject(image);
        image->SetHandler(this, event_selector(CCTImageView::OnTileSelected), nullptr);
        image->setPosition(n == 1 ? CCPoint(0, 0) : n == 2 ? places2[i] : places4[i]);
        m_pContainer->addChild(image);
    }
}

bool CCTImageView::OnTileSelected(int id, void* p1, void*, void*) {
    if (id != CProjectorImage::kEventSelected)
        return false;
    // p1 is the tile that fired, so just the other tiles lose their turn button. The event comes
    // on deselection as well as on selection.
    for (unsigned i = 0; i < m_pTiles->count(); ++i) {
        auto* tile = static_cast<CProjectorImage*>(m_pTiles->objectAtIndex(i));
        if (tile != p1)
            tile->HideTurnIcon();
    }
    return true;
}

// Takes the first tile off the stage and empties the list, the array's hold keeping the tile alive
// until it is detached. Both callers follow with Relayout, which fills m_pTiles again.
void CCTImageView::DropShownTile() {
    if (m_pTiles->count() > 0)
        static_cast<CCNode*>(m_pTiles->objectAtIndex(0))->removeFromParentAndCleanup(true);
    m_pTiles->removeAllObjects();
}

bool CCTImageView::RotateImage(vqJson& message) {
    // An unknown reference changes no record, yet the layout is still redone and the answer is
    // still true. A missing angle counts as 0.
    const int index = FindRecord(message.getString("rsc", nullptr));
    if (index >= 0)
        RecordAt(static_cast<unsigned>(index))->angle =
            CProjectedImageRecord::NormalAngle(message.getInt("angle", 0));
    Relayout();
    return true;
}

// The choice comes from the message, so no news is fired here; StepImage, the toolbar's way to
// change the photo, does fire it.
bool CCTImageView::SelectImage(vqJson& message) {
    const int index = FindRecord(message.getString("rsc", nullptr));
    if (index >= 0) {
        m_nCurrent = index;
        DropShownTile();
    }
    Relayout();
    return true;
}

bool CCTImageView::StepImage(int step) {
    const int next = m_nCurrent + step;
    // There is no wrap-around: stepping back from the first photo or on from the last returns
    // false, with no news and no new layout.
    if (next < 0 || next >= static_cast<int>(m_pRecords->count()))
        return false;
    m_nCurrent = next;
    vqJson news;
    news.setStdString("rsc", RecordAt(static_cast<unsigned>(next))->rsc);
    fireNews(kNewsSelected, &news);
    DropShownTile();
    Relayout();
    return true;
}

void CCTImageView::CreateDrawing() {
    // The stream exists even if the drawing view can't be made, so AppendPhoneDrawing depends on
    // the stream alone.
    m_pStream = new CNetStream();
    m_pStream->SetResetWhenConsumed(false);
    m_pDrawView = CDrawView::create();
    if (!m_pDrawView)
        return;
    m_pDrawView->retain();
    const CCSize container = m_pContainer->getContentSize();
    // Width and height are swapped because the view is turned by -90 below. For a 3000 x 1800
    // container it is 1800 x 3000; with its bottom left corner at (3000, 0) and a quarter turn
    // counterclockwise, it covers the container exactly.
    m_pDrawView->SetViewSize(CCSize(container.height, container.width));
    const CCSize work = GetPlatformInterface().GetWorkAreaSize();
    const CCSize drawing = work.width > 0 && work.height > 0 ? CCSize(work.height, work.width) : container;
    if (!m_pDrawView->InitWithStream(m_pStream, drawing))
        return;
    m_pDrawView->EnableDrawing();
    m_pStream->Append(kPenWidth, sizeof kPenWidth);
    m_pDrawView->setAnchorPoint(CCPoint(0, 0));
    m_pDrawView->setPosition(CCPoint(container.width, 0));
    m_pDrawView->setRotation(-90);
    m_pDrawView->SetHandler(this, event_selector(CCTImageView::AllowDrawTouch), nullptr);
    m_pDrawView->setTouchPriority(-2);
    // The view opens in move mode, so drawing touches stay off until a pen is picked in
    // OnToolBarEvent.
    m_pDrawView->setTouchEnabled(false);
    m_pScroll->addChild(m_pDrawView, 102);
}

bool CCTImageView::AllowDrawTouch(int id, void* p1, void*, void*) {
    if ((id != CDrawView::kTouchBegins && id != CDrawView::kSingleTouchMoves) || !p1 || !m_pScroll)
        return false;
    // The point is taken in the scroll view's own space, not the container's, so zoom and offset
    // don't matter. The answer is true for a point outside the visible window; y 0 counts as
    // outside, x 0 as inside.
    const CCPoint point = m_pScroll->convertToNodeSpace(*static_cast<CCPoint*>(p1));
    const CCSize visible = m_pScroll->getViewSize();
    return point.x < 0 || point.y <= 0 || point.x > visible.width || point.y > visible.height;
}

void CCTImageView::BuildToolBar() {
    if (m_pToolBar)
        m_pToolBar->removeFromParentAndCleanup(true);
    m_pToolBar = CLCMultiNodeButton::create();
    m_pToolBar->itemSpacing = 30 * m_fScale;
    // Back has to stay first: its scaled width is the measure that the loop below gives to every
    // later icon.
    std::vector<ToolIcon> icons = {{kBack, "back.png"}, {kMoveTool, "move.png"}};
    if (m_nShowType == kSingle && m_pRecords->count() > 1) {
        icons.push_back({kPrevious, "left.png"});
        icons.push_back({kNext, "right.png"});
    }
    for (ToolIcon icon : {ToolIcon{kBlackPen, "pen_black.png"}, ToolIcon{kRedPen, "pen_red.png"},
                          ToolIcon{kGreenPen, "pen_green.png"}, ToolIcon{kBluePen, "pen_blue.png"},
                          ToolIcon{kClear, "clear.png"}})
        icons.push_back(icon);
    float width = 0;
    for (const ToolIcon& icon : icons) {
        CCSprite* sprite = CCSprite::create((std::string("ui/teachtool/ico/") + icon.file).c_str());
        if (!sprite)
            continue;
        if (icon.id == kBack) {
            sprite->setScale(0.3f * m_fScale);
            width = sprite->getContentSize().width * sprite->getScale();
        } else if (width > 0) {
            sprite->setScale(width / sprite->getContentSize().width);
        }
        // Move and pen tools have the same numbers as the modes, so one comparison leaves the
        // active tool in full colour and greys the rest. m_nMode must therefore be set before the
        // bar is built.
        if (icon.id != m_nMode)
            sprite->setColor(ccc3(176, 176, 176));
        const CCSize size(sprite->getContentSize().width * sprite->getScale(),
                          sprite->getContentSize().height * sprite->getScale());
        CCLayer* holder = CCLayer::create();
        holder->setContentSize(size);
        sprite->setPosition(CCPoint(size.width / 2, size.height / 2));
        holder->addChild(sprite);
        m_pToolBar->AddNode(holder, icon.id);
    }
    m_pToolBar->layoutWidth = mainSize.width;
    m_pToolBar->Build();
    m_pToolBar->setPosition(mainPosition);
    m_pToolBar->event.SetHandler(this, event_selector(CCTImageView::OnToolBarEvent), nullptr);
    addChild(m_pToolBar, 103);
}

bool CCTImageView::OnToolBarEvent(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !m_pToolBar)
        return false;
    const int tool = m_pToolBar->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
    static const ccColor3B kPens[] = {ccc3(0, 0, 0), ccc3(255, 0, 0), ccc3(0, 255, 0), ccc3(0, 0, 255)};
    // The bar is rebuilt: the tapped item must outlive its own touch.
    m_pToolBar->retain();
    m_pToolBar->autorelease();
    switch (tool) {
        case kBack:
            OnBackButton(this, 2);
            return true;
        case kMoveTool:
            m_nMode = kMove;
            BuildToolBar();
            if (m_pDrawView)
                m_pDrawView->setTouchEnabled(false);
            return true;
        case kBlackPen:
        case kRedPen:
        case kGreenPen:
        case kBluePen:
            if (m_pDrawView) {
                // The pen tools run from 3 to 6 in the order of kPens: green is 5, and 5 - 3 = 2
                // picks the third colour.
                m_pDrawView->WriteColour(kPens[tool - kBlackPen]);
                m_pDrawView->setTouchEnabled(true);
            }
            m_nMode = tool;
            BuildToolBar();
            return true;
        case kClear:
            if (m_pStream)
                m_pStream->Append(kClearRecord, sizeof kClearRecord);
            return true;
        case kPrevious:
            StepImage(-1);
            return true;
        case kNext:
            StepImage(1);
            return true;
        default:
            return false;
    }
}

void CCTImageView::scrollViewDidZoom(CCScrollView*) {
    if (!m_bApplyingRemote)
        ClampOffset();
}

void CCTImageView::ClampOffset() {
    if (!m_pScroll || !m_pContainer)
        return;
    const float zoom = m_pScroll->getZoomScale();
    const CCSize scaled(m_pContainer->getContentSize().width * zoom,
                        m_pContainer->getContentSize().height * zoom);
    const CCSize visible = m_pScroll->getViewSize();
    CCPoint offset = m_pScroll->getContentOffset();
    auto clamp = [](float value, float visibleSize, float scaledSize) {
        const float low = visibleSize - scaledSize;
        // A scaled width of 1500 in a window of 1000 allows offsets from -500 to 0. Smaller
        // content would make low positive, above the upper bound, which std::clamp doesn't permit,
        // so it is pinned at low, against the right or top edge.
        return scaledSize < visibleSize ? low : std::clamp(value, low, 0.0f);
    };
    offset.x = clamp(offset.x, visible.width, scaled.width);
    offset.y = clamp(offset.y, visible.height, scaled.height);
    m_pScroll->setContentOffset(offset, false);
}
