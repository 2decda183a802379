/*
 * Lays out the resources of one book page as a horizontal strip and lets the user open them, bin
 * them or drag them onto a page. InitWithView must run before SetPage, which needs the book to
 * find the page's resource set. Rebuild then draws the bar from that set, showing a text while it
 * loads and running again when the set reports back. Touches on the tiles pass through OnItemTouch
 * into a drag whose floating image and bin belong to the running scene, and EndDrag decides what
 * the drop does to the set.
 */
#include "features/ebook/tools/CClassBookRscLayer.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/rsc/CBookKPRscFromKV.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/view/CBookView.h"
#include "features/ebook/view/CLCBookPage.h"
#include "engine/core/extensions/CCScrollView.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CActionTrash.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/vqTouchState.h"

#include <algorithm>

using namespace cocos2d;

namespace {

const ccColor3B kBarColour{201, 201, 201};
const ccColor3B kTextColour{33, 33, 33};
const ccColor3B kSeparatorColour{164, 164, 164};
constexpr int kBarPriority = -40;
constexpr int kDragZOrder = 100;
constexpr int kTrashZOrder = 99;
// Left-to-right order of the groups. A type absent from this list gets no tiles, even if the set
// holds resources of it.
constexpr int kGroupOrder[] = {9, 1, 2, 3, 4, 5, 6, 7, 8};

// Types count from 1, so type 3 takes the third colour, {120, 192, 92}; a type outside 1 to 9
// falls back to the first.
ccColor3B BadgeColour(int type) {
    static const ccColor3B colours[] = {{254, 105, 83}, {170, 137, 189}, {120, 192, 92},
                                        {3, 192, 170},  {56, 168, 232},  {207, 169, 114},
                                        {248, 181, 81}, {254, 105, 83},  {254, 105, 83}};
    return type >= 1 && type <= 9 ? colours[type - 1] : colours[0];
}

// Bounding boxes are in the parent's coordinates, so each is converted through its own parent,
// which must exist. Boxes that merely touch do not overlap, and a null node overlaps nothing,
// which covers a drag without a bin.
bool Overlap(CCNode* a, CCNode* b) {
    if (!a || !b)
        return false;
    const CCRect ra = a->boundingBox(), rb = b->boundingBox();
    const CCPoint a0 = a->getParent()->convertToWorldSpace(ra.origin);
    const CCPoint a1 = a->getParent()->convertToWorldSpace(ccp(ra.getMaxX(), ra.getMaxY()));
    const CCPoint b0 = b->getParent()->convertToWorldSpace(rb.origin);
    const CCPoint b1 = b->getParent()->convertToWorldSpace(ccp(rb.getMaxX(), rb.getMaxY()));
    return a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y;
}

// Tests in the node's own space, so its scale and position are already accounted for; points on
// the edges count as inside.
bool Covers(CCNode* node, const CCPoint& world) {
    const CCPoint local = node->convertToNodeSpace(world);
    const CCSize size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

}  // namespace

CClassBookRscLayer* CClassBookRscLayer::create() {
    auto* layer = new CClassBookRscLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The drag nodes hang on the scene and would otherwise stay there after the layer is gone. The
// set's handler is cleared because the set may live on through other references and would call a
// destroyed layer.
CClassBookRscLayer::~CClassBookRscLayer() {
    RemoveDragNodes();
    DropScroll();
    if (m_pSet)
        m_pSet->ClearHandler();
    CC_SAFE_RELEASE(m_pSet);
    CC_SAFE_RELEASE(m_pPage);
    CC_SAFE_RELEASE(m_pBook);
}

// The book is retained, the view is not, so the view has to stay alive as long as the layer uses
// it.
bool CClassBookRscLayer::InitWithView(CBookView* view, CBookInfo* book, CCSize size) {
    if (!view || !book)
        return false;
    m_pView = view;
    book->retain();
    CC_SAFE_RELEASE(m_pBook);
    m_pBook = book;
    EnsureTouchPriority(kBarPriority);
    setContentSize(size);
    setColor(kBarColour);
    setOpacity(255);
    return true;
}

// Returns false and leaves the bar untouched, the picker flag included, when the page is already
// the current one. A different page rebuilds the bar even if both share a set.
bool CClassBookRscLayer::SetPage(CBookPageInfo* page, bool openPickerWhenEmpty) {
    if (page == m_pPage)
        return false;
    CC_SAFE_RETAIN(page);
    CC_SAFE_RELEASE(m_pPage);
    m_pPage = page;
    m_bOpenPickerWhenEmpty = openPickerWhenEmpty;
    CBookKPRscFromKV* set = page ? m_pBook->GetKPResourceOfPage(page) : nullptr;
    if (set != m_pSet) {
        // Without this, the previous set finishing its load later would still trigger a rebuild
        // here.
        if (m_pSet)
            m_pSet->ClearHandler();
        CC_SAFE_RETAIN(set);
        CC_SAFE_RELEASE(m_pSet);
        m_pSet = set;
    }
    Rebuild();
    return true;
}

// Ends the wheel registration and forgets the pointer, but does not remove the node; callers do
// that afterwards, so the registration never refers to a destroyed scroll view.
void CClassBookRscLayer::DropScroll() {
    if (m_pScroll)
        GetPlatformInterface().UnregisterWheelScrollView(m_pScroll);
    m_pScroll = nullptr;
}

// Measures against the visible window, not the scrolled content. With the strip at x 100 and 500
// wide, a touch at x 650 in the parent gives 550 and is outside.
bool CClassBookRscLayer::InStrip(const CCPoint& world) const {
    if (!m_pScroll)
        return false;
    const CCPoint local = m_pScroll->getParent()->convertToNodeSpace(world) - m_pScroll->getPosition();
    const CCSize view = m_pScroll->getViewSize();
    return local.x >= 0 && local.y >= 0 && local.x <= view.width && local.y <= view.height;
}

// Starts from nothing each time: pressed tile, touch nodes and wheel registration are dropped
// before removeAllChildren destroys the nodes they refer to. m_fX is the running left edge for
// whatever is placed next.
void CClassBookRscLayer::Rebuild() {
    m_pPressed = nullptr;
    RemoveAllTouchNodes();
    DropScroll();
    removeAllChildren();
    m_items.clear();
    m_pAdd = nullptr;
    m_fGap = 20 * GetScreenStateServices().GetDesignScale();
    m_fX = m_fGap;
    if (!m_pSet) {
        ShowText("@ctb_nonersc");
        return;
    }
    if (!m_pSet->loaded) {
        // The handler is in place before the load starts. If the set was already requested
        // elsewhere, the bar just waits for that answer instead of asking twice.
        m_pSet->SetHandler(this, event_selector(CClassBookRscLayer::OnSetEvent), nullptr);
        if (!m_pSet->requested)
            m_pSet->Load();
        ShowText("@ctb_readingrsc");
        return;
    }
    const float height = getContentSize().height;
    if (CCSprite* add = CCSprite::create("ui/teachtool/add.png"); add && add->getContentSize().height > 0) {
        add->setScale(0.8f * height / add->getContentSize().height);
        add->setAnchorPoint(ccp(0, 0.5f));
        add->setPosition(ccp(m_fX, height / 2));
        addChild(add);
        AddTouchNode(add, this, touchnode_selector(CClassBookRscLayer::OnAdd), true);
        m_pAdd = add;
        m_fX += add->boundingBox().size.width + m_fGap;
    }
    AddSeparator(0.8f * height);
    // The resources scroll sideways under the wheel; drags move resources, not the strip.
    const float viewWidth = std::max(1.0f, getContentSize().width - m_fX);
    m_pScroll = extension::CCScrollView::create(CCSize(viewWidth, height));
    m_pScroll->setDirection(extension::kCCScrollViewDirectionHorizontal);
    m_pScroll->setTouchEnabled(false);
    m_pScroll->setPosition(ccp(m_fX, 0));
    addChild(m_pScroll);
    CCNode* content = m_pScroll->getContainer();
    const float startX = m_fX;
    // From here m_fX counts inside the scroll container, no longer along the bar; startX keeps the
    // bar position in case the strip is thrown away.
    m_fX = 0;
    for (int type : kGroupOrder) {
        CBookKPRscGroup* group = m_pSet->FindGroup(type, false);
        if (!group || group->GetResources().empty())
            continue;
        if (m_fX > 0)
            AddSeparator(0.8f * height, content);
        // With a height of 120 and a gap of 20, badge and tiles are 80 high. A group whose badge
        // picture is missing still shows its tiles.
        if (CCNode* badge = MakeBadge(type, height - 2 * m_fGap)) {
            badge->setPosition(ccp(m_fX, m_fGap));
            content->addChild(badge);
            m_fX += badge->getContentSize().width + m_fGap / 2;
        }
        for (CBookRscBase* rsc : group->GetResources()) {
            CCNode* item = MakeItem(rsc, height - 2 * m_fGap);
            item->setPosition(ccp(m_fX, m_fGap));
            content->addChild(item);
            AddTouchNode(item, this, touchnode_selector(CClassBookRscLayer::OnItemTouch), false);
            m_items.push_back(item);
            m_fX += item->getContentSize().width + m_fGap;
        }
    }
    if (m_items.empty()) {
        // DropScroll nulls the member, so a local copy is needed to remove the node. Restoring
        // m_fX puts the text below right after the separator.
        CCNode* scroll = m_pScroll;
        DropScroll();
        scroll->removeFromParent();
        m_fX = startX;
    } else {
        // A third of the bar's width is added as room behind the last tile. For a 900-wide bar, an
        // 800-wide view and tiles ending at 700, the content is 1000 wide and scrolls by 200.
        m_pScroll->setContentSize(CCSize(std::max(viewWidth, m_fX + getContentSize().width / 3), height));
        GetPlatformInterface().RegisterWheelScrollView(m_pScroll, 1);
    }
    if (m_items.empty())
        ShowText("@ctb_norsc");
    if (m_bOpenPickerWhenEmpty && m_items.empty() && m_pSet->IsLoadSucceeded()) {
        // Cleared before firing, so later rebuilds for the same page, such as after binning the
        // last resource, do not open the picker again. A failed load does not open it at all.
        m_bOpenPickerWhenEmpty = false;
        Fire(kOpenPicker, nullptr, nullptr);
    }
}

void CClassBookRscLayer::ShowText(const char* key) {
    CCLabelTTF* label =
        CCLabelTTF::create(GetMsgString(key), "宋体", 25 * GetScreenStateServices().GetFontScale());
    if (!label)
        return;
    label->setColor(kTextColour);
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(m_fX, getContentSize().height / 2));
    addChild(label);
}

void CClassBookRscLayer::AddSeparator(float height, CCNode* parent) {
    CCLayerColor* line = CCLayerColor::create(
        ccc4(kSeparatorColour.r, kSeparatorColour.g, kSeparatorColour.b, 255), 1, height);
    line->setPosition(ccp(m_fX, (getContentSize().height - height) / 2));
    (parent ? parent : this)->addChild(line);
    m_fX += 1 + m_fGap;
}

CCNode* CClassBookRscLayer::MakeBadge(int type, float height) const {
    CCSprite* badge = CCSprite::create("ui/teachtool/rsclabel.png");
    if (!badge || badge->getContentSize().height <= 0)
        return nullptr;
    badge->setScaleY(height / badge->getContentSize().height);
    badge->setColor(BadgeColour(type));
    badge->setAnchorPoint(ccp(0, 0));
    // The holder carries the final size, since the stretched sprite's content size would still
    // report the unscaled height.
    CCNode* holder = CCNode::create();
    holder->setContentSize(CCSize(badge->getContentSize().width, height));
    holder->addChild(badge);
    // The kind's name one character a line, from the foot up.
    if (CCLabelTTF* name = CCLabelTTF::create(GetRscGroupName(type).c_str(), "宋体", 12, CCSize(12, 0),
                                              kCCTextAlignmentCenter, kCCVerticalTextAlignmentBottom)) {
        name->setColor(ccc3(255, 255, 255));
        // A long kind name shrinks into its badge.
        const float room = height - 8;
        // In a badge 80 high the room is 72, so a name 96 high is scaled to 0.75.
        if (name->getContentSize().height > room && room > 0)
            name->setScale(room / name->getContentSize().height);
        name->setAnchorPoint(ccp(0.5f, 0));
        name->setPosition(ccp(holder->getContentSize().width / 2, 4));
        holder->addChild(name, 1);
    }
    return holder;
}

// Does not return null: a resource without a tile gets an empty node of zero size. User data is a
// plain pointer without a retain, so the tile must not be used after its resource is freed.
CCNode* CClassBookRscLayer::MakeItem(CBookRscBase* rsc, float height) const {
    CCNode* item = rsc->CreateTile(height);
    if (!item)
        item = CCNode::create();
    item->setUserData(rsc);
    return item;
}

CCNode* CClassBookRscLayer::ItemOf(const CBookRscBase* rsc) const {
    for (CCNode* item : m_items) {
        if (item->getUserData() == rsc)
            return item;
    }
    return nullptr;
}

bool CClassBookRscLayer::OnSetEvent(int id, void*, void*, void*) {
    if (id != CBookKPRsc::kLoaded)
        return false;
    // Cleared first, because Rebuild sets the handler again if the set turns out not to be loaded.
    m_pSet->ClearHandler();
    Rebuild();
    return true;
}

void CClassBookRscLayer::OnAdd(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        Fire(kOpenPicker, nullptr, nullptr);
}

void CClassBookRscLayer::OnItemTouch(CCNode* item, int phase) {
    auto* rsc = static_cast<CBookRscBase*>(item->getUserData());
    // A resource scrolled out of the strip lies under the add button or past the bar's end.
    if (phase == kTouchNodeBegan)
        m_pPressed = InStrip(g_lastTouchLocation) ? item : nullptr;
    // A touch that began outside the strip is ignored through all its phases, and so is the rest
    // of a touch whose tile a Rebuild has removed.
    if (item != m_pPressed)
        return;
    switch (phase) {
        case kTouchNodeMovedInside:
        case kTouchNodeMovedOutside:
        case kTouchNodeLongPress:
            StartDrag(item);
            break;
        case kTouchNodeTapped:
            RemoveDragNodes();
            if (rsc)
                rsc->Open();
            break;
        case kTouchNodeReleased:
            EndDrag(item);
            break;
        default:
            break;
    }
}

// Called for every move: the first call creates the floating copy and the bin, later ones only
// shift the copy to the touch point.
void CClassBookRscLayer::StartDrag(CCNode* item) {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return;
    if (!m_pDragImage) {
        m_pDragImage =
            MakeItem(static_cast<CBookRscBase*>(item->getUserData()), item->getContentSize().height);
        // Centres the copy on the touch point even if the tile is a node type that ignores its
        // anchor by default.
        m_pDragImage->ignoreAnchorPointForPosition(false);
        m_pDragImage->setAnchorPoint(ccp(0.5f, 0.5f));
        m_pDragImage->retain();
        scene->addChild(m_pDragImage, kDragZOrder);
        m_pTrash = CActionTrash::create();
        if (m_pTrash && m_pTrash->InitTrash()) {
            m_pTrash->retain();
            m_pTrash->setAnchorPoint(ccp(0, 0));
            m_pTrash->setPosition(ccp(12, 12));
            if (m_pTrash->getContentSize().width > 0)
                m_pTrash->setScale(36 / m_pTrash->getContentSize().width);
            scene->addChild(m_pTrash, kTrashZOrder);
            m_pTrash->OpenLid();
        } else {
            // The drag carries on without a bin; EndDrag then cannot find the copy over it.
            m_pTrash = nullptr;
        }
    }
    m_pDragImage->setPosition(g_lastTouchLocation);
}

void CClassBookRscLayer::EndDrag(CCNode* item) {
    auto* rsc = static_cast<CBookRscBase*>(item->getUserData());
    if (!m_pDragImage || !rsc) {
        RemoveDragNodes();
        return;
    }
    // Both tests and the drop point must be taken before RemoveDragNodes releases the copy. The
    // bin wins where it overlaps the bar, and a drop back on the bar changes nothing.
    const bool onTrash = Overlap(m_pDragImage, m_pTrash);
    const bool onBar = !onTrash && Overlap(m_pDragImage, this);
    const CCPoint drop = m_pDragImage->getPosition();
    RemoveDragNodes();
    if (onTrash) {
        // Keeps the resource alive until Rebuild has removed the tile that points to it. The item
        // passed in must not be used after that.
        rsc->retain();
        m_pSet->RemoveResource(rsc);
        m_pSet->Touch();
        Rebuild();
        rsc->release();
    } else if (!onBar) {
        DropOnPage(rsc, drop);
    }
}

// Tries the current page and the next, as two may be visible, and accepts only a page that uses
// this same set. The position is stored as a fraction of the page: a drop at (200, 750) on an 800
// by 1000 page gives 0.25 and 0.75. A drop elsewhere leaves the resource as it was.
void CClassBookRscLayer::DropOnPage(CBookRscBase* rsc, const CCPoint& location) {
    for (int index = m_pView->GetCurrentItem(); index <= m_pView->GetCurrentItem() + 1; ++index) {
        CLCBookPage* control = m_pView->PageControlAt(index);
        if (!control || !control->GetPage() || !Covers(control, location) ||
            m_pBook->GetKPResourceOfPage(control->GetPage()) != m_pSet)
            continue;
        const CCPoint local = control->convertToNodeSpace(location);
        const CCSize size = control->getContentSize();
        rsc->pageNo = control->GetPage()->no;
        rsc->x = local.x / size.width;
        rsc->y = local.y / size.height;
        m_pSet->Touch();
        return;
    }
}

// The release pairs with the retain in StartDrag, and nulling the pointers lets the next drag
// create new nodes and makes a repeated call do nothing.
void CClassBookRscLayer::RemoveDragNodes() {
    for (CCNode** node : {&m_pDragImage, reinterpret_cast<CCNode**>(&m_pTrash)}) {
        if (!*node)
            continue;
        (*node)->removeFromParent();
        (*node)->release();
        *node = nullptr;
    }
}
