/*
 * Shows a book's pages as a paged table or as a scrolling column, with a drawing layer, player
 * buttons, clips and side panels above them. Rebuild makes the form Init chose, and PageControlAt,
 * GoToPage and their like hide the difference. A tap goes from a page control through OnPageClick
 * to the playlist, a word card or a menu. An area edit runs from a clip through a Place method to
 * an editor or file dialog; its state sits in members that the matching Forget method clears.
 * Controls are remade by Rebuild and reused by cells, so look them up afresh.
 */
#include "features/ebook/view/CBookView.h"

#include "app/public/vqAppSettings.h"
#include "app/public/vqClassroomToolServices.h"
#include "app/public/vqWhiteBoardPageServices.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/extensions/CCTableViewCell.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "features/ebook/book/vqEbookApi.h"
#include "app/public/vqDownloadDirCopies.h"
#include "engine/core/image/ImageCodec.h"
#include "features/ebook/edit/CBookEditUpload.h"
#include "features/ebook/edit/CChantRscEdit.h"
#include "features/ebook/edit/vqChantEditRules.h"
#include "features/ebook/edit/vqDictationListReader.h"
#include "features/ebook/view/CAreaFadeOut.h"
#include "features/ebook/view/CBookSidePanel.h"
#include "features/ebook/view/CBookTableView.h"
#include "features/ebook/view/CClipFromView.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchLayer.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/popups/CBottomPopEdit.h"
#include "ui/widgets/popups/CNodeSelect.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CLabelTextList.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// An area being edited: the book's own resource held, and a copy of it (or a new one) to change.
template <class Resource>
Resource* Held(Resource* resource) {
    if (resource)
        resource->retain();
    return resource;
}

// A null source gives a blank resource, which is how a new area starts. The caller owns one
// reference and gives it up through Release.
template <class Resource>
Resource* HeldCopyOf(Resource* source) {
    Resource* copy = Resource::create();
    copy->retain();
    if (source)
        copy->CopyFrom(source);
    return copy;
}

// The member is nulled with the reference, so a second Release of it does nothing.
template <class Resource>
void Release(Resource*& resource) {
    if (resource)
        resource->release();
    resource = nullptr;
}

// It may be answering the event that ends the edit.
template <class Editor>
void DropEditor(Editor*& editor) {
    if (!editor)
        return;
    // The handler goes first, so that an editor living on in the autorelease pool cannot call back
    // into an edit already forgotten.
    editor->ClearHandler();
    editor->autorelease();
    editor = nullptr;
}

constexpr int kDrawingZOrder = 1;
// The drawing layer's word that a drawing tool, or the mouse, became current.
constexpr int kBoardCommand = 2000;
constexpr int kDrawingToolChosen = 2001;
constexpr int kMouseToolChosen = 2002;
// This one orders nodes on a page control; the values below order children of the view itself: the
// bubble, over it the buttons, over them the clip.
constexpr int kHighlightZOrder = 20;
constexpr int kBubbleZOrder = 101;
constexpr int kButtonZOrder = 104;
constexpr int kClipZOrder = 105;
constexpr int kButtonPriority = -81;
constexpr unsigned char kHighlightOpacity = 70;
constexpr unsigned char kHoverOpacity = 30;
constexpr int kBlinkCycles = 10;
constexpr const char* kButtonImages[] = {"images/ico/bigpause.png", "images/ico/bigplay.png",
                                         "images/ico/rewind.png", "images/ico/bigstop.png"};
constexpr const char* kPageMemory = "curpage";
constexpr float kPageMemorySeconds = 1;
// How often a due page memory looks whether paging has rested that long.
constexpr float kPageMemoryCheckSeconds = 0.1f;
// Every tool bit, the keys and the wheel held while a list beside the pages is open.
constexpr int kListToolMask = 4351;
// A new area must cover more than this, in hundredths of the page each way multiplied.
constexpr float kLeastNewArea = 10;
// 67108864 bytes.
constexpr int64_t kMaxPagePictureBytes = int64_t{64} << 20;
// A rectangle added to an area may be smaller.
constexpr float kLeastAddedArea = 5;

// Takes a retained node off its parent and lets it go.
void DropNode(CCNode** node) {
    if (!*node)
        return;
    (*node)->removeFromParent();
    (*node)->release();
    *node = nullptr;
}

// Table and panel events carry their number in the pointer value itself, so the pointer must not
// be followed.
int IndexOf(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

}  // namespace

CBookView* CBookView::create() {
    auto* view = new CBookView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// What could still call into the view goes first: timers, panel, download, pages and editors are
// dropped and a running upload is cancelled. The book is released last, after the controls and
// edits that refer to its pages.
CBookView::~CBookView() {
    unschedule(schedule_selector(CBookView::OnPlayTick));
    StopHighlightGlide();
    DropPanel();
    DropDownload();
    DropHover();
    DropPages();
    ForgetWordEdit();
    ForgetChantEdit();
    ForgetDictationEdit();
    if (m_pUpload) {
        m_pUpload->Cancel();
        m_pUpload->release();
    }
    if (m_pHighlight)
        m_pHighlight->release();
    if (m_pBook)
        m_pBook->release();
}

bool CBookView::Init(vqBookViewOwner* owner, CBookInfo* book, int mode, const CCSize& size) {
    if (!book)
        return false;
    m_fScale = GetScreenStateServices().GetDesignScale();
    m_fFontSize = 30 * GetScreenStateServices().GetFontScale();
    m_pOwner = owner;
    // Retained before the old one is released, so that giving the same book again cannot free it
    // in between.
    book->retain();
    if (m_pBook)
        m_pBook->release();
    m_pBook = book;
    // A mode that is not known falls back to one page.
    m_nLayoutMode = mode == kTwoPages || mode == kScroll ? mode : kOnePage;
    setContentSize(size);
    m_pageSize = size;
    // Two pages stand side by side in a landscape view: 1600 by 900 gives pages 800 wide. A
    // portrait view of 900 by 1600 keeps one page 900 wide although the mode is kTwoPages.
    if (m_nLayoutMode == kTwoPages && size.width > size.height)
        m_pageSize.width = size.width / 2;
    // Each page of the column is as high as its picture needs.
    if (m_nLayoutMode == kScroll)
        m_pageSize.height = 0;
    if (!Rebuild())
        return false;
    BuildPlayerButtons();
    return true;
}

void CBookView::DropPages() {
    DropHover();
    if (m_pDrawingLayer) {
        m_pDrawingLayer->removeFromParent();
        m_pDrawingLayer = nullptr;
    }
    if (m_pPageTable) {
        m_pPageTable->ClearHandler();
        m_pPageTable->removeFromParent();
        m_pPageTable = nullptr;
    }
    if (m_pPageList) {
        m_pPageList->ClearHandler();
        m_pPageList->removeFromParent();
        m_pPageList = nullptr;
    }
    // The column's controls are held here, while those of the table belong to their cells. Their
    // handlers are cleared before release, since a control still held elsewhere would go on
    // reporting to this view.
    for (CLCBookPage* control : m_pageControls) {
        control->ClearHandler();
        control->release();
    }
    m_pageControls.clear();
}

int CBookView::PageMarks() const {
    return m_bRect ? CLCBookPage::kShowChantAreas : 0;
}

// Also used on a book already shown, once a page was inserted: table or column and the drawing
// layer are made again from the book's present page list.
bool CBookView::Rebuild() {
    DropPages();
    if (!IsPagedLayout())
        return BuildPageList();
    m_pPageTable = CBookTableView::create();
    // The handler must be set before Init, because Init loads the table and the first cells are
    // filled through kEventFillCell.
    m_pPageTable->SetHandler(this, event_selector(CBookView::OnTableEvent), nullptr);
    if (!m_pPageTable->Init(getContentSize(), m_pageSize, static_cast<int>(m_pBook->GetPages().size())))
        return false;
    addChild(m_pPageTable);
    AddDrawingLayer(getContentSize());
    return true;
}

void CBookView::AddDrawingLayer(const CCSize& viewSize) {
    vqWhiteBoardPageServices& boards = GetWhiteBoardPageServices();
    m_pDrawingLayer = boards.CreatePageBoard(viewSize);
    // Without a board the view still shows its pages; the drawing methods return early on a null
    // layer.
    if (!m_pDrawingLayer)
        return;
    boards.SetPageMode(m_pDrawingLayer, true);
    boards.SetBoardTarget(m_pDrawingLayer, this, event_selector(CBookView::OnDrawingLayerEvent));
    if (CCScrollView* pages = PageScroller())
        boards.FollowPages(m_pDrawingLayer, pages->getContentSize(), pages->getContentOffset());
    addChild(m_pDrawingLayer, kDrawingZOrder);
    // Forced, because the board was made just now and holds no strokes, whatever the record's
    // dirty flag says.
    RestoreDrawings(true);
}

CCScrollView* CBookView::PageScroller() const {
    if (m_pPageTable)
        return m_pPageTable;
    return m_pPageList;
}

// The board gets the pages' offset right before drawing, so strokes keep to their pages however
// the scroll came about: by touch, by wheel or by an action.
void CBookView::visit() {
    CCScrollView* pages = PageScroller();
    if (m_pDrawingLayer && pages)
        GetWhiteBoardPageServices().FollowPages(m_pDrawingLayer, pages->getContentSize(),
                                                pages->getContentOffset());
    CCLayer::visit();
}

bool CBookView::OnDrawingLayerEvent(int id, void* p1, void* p2, void*) {
    // A menu command the board hears goes to the scene first.
    if (id == kBoardCommand)
        return Fire(kBoardCommand, p1, p2);
    // While a drawing tool is chosen the pages hold still under the pen.
    if (id == kDrawingToolChosen) {
        // A screen clip left open would lie over the strokes and take the pen's touches.
        DropClipView();
        m_pOwner->HideResourceLayer();
        m_pOwner->SetToolMask(vqBookViewOwner::kPopupTool);
        SetPageScrolling(false);
        return true;
    }
    if (id == kMouseToolChosen) {
        m_pOwner->CloseTool();
        // The tool bar may have taken the keyboard; the book's keys page again.
        if (CCEGLView* window = CCDirector::sharedDirector()->getOpenGLView())
            window->takeKeyboardFocus();
        SetPageScrolling(true);
        return true;
    }
    return false;
}

// Heights are handed over for the column, where pages differ. In the paged layouts m_pageControls
// is empty and the common page size stands for them all.
vqPageDrawings CBookView::PageGeometry() const {
    vqPageDrawings geometry{m_pageSize.width, m_pageSize.height,
                            static_cast<int>(m_pBook->GetPages().size())};
    if (!m_pageControls.empty()) {
        std::vector<float> heights;
        heights.reserve(m_pageControls.size());
        for (const CLCBookPage* control : m_pageControls)
            heights.push_back(control->getContentSize().height);
        geometry.SetPageHeights(heights);
    }
    return geometry;
}

void CBookView::onEnter() {
    CCLayer::onEnter();
    // Unforced: the strokes are read again if StoreDrawings marked the record dirty since the last
    // reading, as onExit does.
    RestoreDrawings(false);
}

void CBookView::onExit() {
    RemovePanel();
    // A page memory still waiting for its rest is written now, since the view's timers stand still
    // once it has left the scene.
    if (m_bPageMemoryDue)
        WritePageMemory();
    // Strokes pass from the board into the book's record first, and SaveDrawings then works on
    // that record.
    StoreDrawings();
    if (m_pDrawingLayer)
        m_pBook->SaveDrawings();
    StopPlayback();
    CCLayer::onExit();
}

bool CBookView::BuildPageList() {
    m_pPageList = CListView::create();
    if (!m_pPageList || !m_pPageList->InitWithViewSize(getContentSize(), CListView::kDirectionVertical, 0)) {
        m_pPageList = nullptr;
        return false;
    }
    m_pPageList->SetHandler(this, event_selector(CBookView::OnPageListEvent), nullptr);
    // Every page's height is known once it is made: measured, not guessed, the column is exactly its pages
    // stacked, which the drawing layer's strokes are placed by.
    m_pPageList->measureAll = true;
    // The list scrolls under the wheel by itself.
    addChild(m_pPageList);
    for (CBookPageInfo* page : m_pBook->GetPages()) {
        CLCBookPage* control = CLCBookPage::create();
        if (!control || !control->SetPage(m_pOwner, page, m_pageSize.width, 0, PageMarks()))
            return false;
        // A book of hundreds of pages fetches only the pictures scrolled to.
        control->SetDeferredPicture(true);
        if (!control->Build())
            return false;
        control->SetHandler(this, event_selector(CBookView::OnPageControlEvent), control);
        // Held by the view as well as by the list: a row scrolled out of view has no parent, yet
        // its height is still needed by PageGeometry and its control by GoToPage.
        control->retain();
        m_pageControls.push_back(control);
        m_pPageList->AddNode(control);
    }
    // The last page's height serves as the common one, which was 0 until now; PageGeometry passes
    // it along with the measured heights.
    if (!m_pageControls.empty())
        m_pageSize.height = m_pageControls.back()->getContentSize().height;
    m_pPageList->Reload();
    // After Reload, so that the board takes its content size and offset from the finished column.
    AddDrawingLayer(m_pPageList->getViewSize());
    return true;
}

bool CBookView::OnPageListEvent(int id, void*, void*, void*) {
    if (id != CListView::kScrollAction || m_bGoingToPage)
        return false;
    // The column reports every step of a scroll; the page shown changes far less often.
    const int index = CurrentPageIndex();
    if (index != m_nColumnPage) {
        m_nColumnPage = index;
        OnPageShown(index);
    }
    return false;
}

bool CBookView::OnTableEvent(int id, void* p1, void* p2, void*) {
    if (id == CBookTableView::kEventFillCell)
        MakeCell(static_cast<CCTableViewCell*>(p1), IndexOf(p2));
    else if (id == CBookTableView::kEventShown)
        OnPageShown(IndexOf(p2));
    return true;
}

void CBookView::MakeCell(CCTableViewCell* cell, int index) {
    const std::vector<CBookPageInfo*>& pages = m_pBook->GetPages();
    if (!cell || index < 0 || static_cast<size_t>(index) >= pages.size())
        return;
    // A page that left gives its control to the one coming in.
    auto* control = static_cast<CLCBookPage*>(cell->getUserData());
    // A fresh cell gets its control as child and as user data; ContentAt, and a later filling of
    // the same cell, find it there.
    if (!control) {
        control = CLCBookPage::create();
        control->SetInReusedCell(true);
        control->SetHandler(this, event_selector(CBookView::OnPageControlEvent), control);
        cell->setUserData(control);
        cell->addChild(control);
    }
    // Runs for new and reused controls alike, so that whatever page the control showed before is
    // replaced.
    control->SetPage(m_pOwner, pages[static_cast<size_t>(index)], m_pageSize.width, m_pageSize.height,
                     PageMarks());
    control->Build();
    // A highlight shown on this page before the cell was made comes back with it: the table does not
    // know the cell by its index yet.
    if (m_pHighlighted && m_pBook->FindPageOfFixRsc(m_pHighlighted) == pages[static_cast<size_t>(index)]) {
        // Clearing m_pHighlighted keeps ShowHighlightOn from returning early when the old node
        // still hangs on this reused control.
        CPageFixRscBase* rsc = m_pHighlighted;
        m_pHighlighted = nullptr;
        ShowHighlightOn(rsc, control);
    }
}

// In the table a page without a loaded cell gives null, while the column has a control for a page
// whether it shows or not. An index of -1, as PageIndexOf gives for an unknown page, yields null
// in both.
CLCBookPage* CBookView::PageControlAt(int index) {
    if (m_pPageTable)
        return static_cast<CLCBookPage*>(m_pPageTable->ContentAt(index));
    return index >= 0 && static_cast<size_t>(index) < m_pageControls.size()
               ? m_pageControls[static_cast<size_t>(index)]
               : nullptr;
}

bool CBookView::IsPageVisible(int index) {
    if (m_pPageTable)
        return m_pPageTable->IsIndexVisible(index);
    CLCBookPage* control = PageControlAt(index);
    if (!control || !control->getParent() || !m_pPageList)
        return false;
    // The column's rows in the list's own space: the control's top and bottom against the view.
    const float bottom = m_pPageList->convertToNodeSpace(control->convertToWorldSpace(CCPointZero)).y;
    const float top = bottom + control->getContentSize().height;
    // Half a unit of tolerance keeps a page that merely touches the edge from counting: in a view
    // 800 high a page whose bottom is at 799.8 is out, one whose bottom is at 790 is in.
    return top > 0.5f && bottom < m_pPageList->getViewSize().height - 0.5f;
}

int CBookView::CurrentPageIndex() {
    if (m_pPageTable)
        return m_pPageTable->GetCurrentIndex();
    // The list's rows are the pages in order: the search starts at its first row in view.
    const int first = m_pPageList ? std::max(0, m_pPageList->GetFirstVisible()) : 0;
    for (int i = first; i < static_cast<int>(m_pageControls.size()); ++i) {
        if (IsPageVisible(i))
            return i;
    }
    // With no page in view, as in an empty column, the first index stands in.
    return 0;
}

// Jumps without animation and ignores an index out of range. In the table GoToIndex reports the
// page through kEventShown; the column has no such event, so the report is made here.
void CBookView::GoToPage(int index) {
    if (m_pPageTable && index >= 0 && index < m_pPageTable->GetCount())
        m_pPageTable->GoToIndex(index, false);
    else if (m_pPageList && index >= 0 && static_cast<size_t>(index) < m_pageControls.size()) {
        // The page is known: the scroll's own report need not look for the page in view.
        m_bGoingToPage = true;
        m_pPageList->ScrollNodeToTop(m_pageControls[static_cast<size_t>(index)]);
        m_bGoingToPage = false;
        m_nColumnPage = index;
        OnPageShown(index);
    }
}

// Scrolls until the page is in view and does nothing when it already is in the table, unlike
// GoToPage, which puts it first.
void CBookView::ShowPage(int index, bool animated) {
    if (m_pPageTable)
        m_pPageTable->ShowIndex(index, animated);
    else if (CLCBookPage* control = PageControlAt(index); control && m_pPageList)
        m_pPageList->EnsureNodeVisible(control);
}

void CBookView::SetPageScrolling(bool on) {
    CCScrollView* pages = m_pPageTable ? static_cast<CCScrollView*>(m_pPageTable) : m_pPageList;
    if (!pages)
        return;
    // Dragging and the wheel are switched together, or one of them could still move the pages
    // under the pen. GoToPage and ShowPage do not ask this setting.
    pages->setTouchEnabled(on);
    GetPlatformInterface().EnableWheelScrollView(pages, on);
}

void CBookView::GoLastPage() {
    // An empty book gives -1, which GoToPage ignores.
    GoToPage(static_cast<int>(m_pBook->GetPages().size()) - 1);
}

void CBookView::GoNextPage() {
    const int current = CurrentPageIndex();
    if (current + 1 < static_cast<int>(m_pBook->GetPages().size()))
        GoToPage(current + 1);
}

void CBookView::OnPageShown(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_pBook->GetPages().size() || m_pBook->index_id == 0)
        return;
    vqJson* settings = vqApp::GetShareSettings();
    if (!settings)
        return;
    vqJson* memory = settings->getObject(kPageMemory, true);
    // One entry per book: a book whose ShortId is 12 keeps its page under b12.
    const std::string key = "b" + std::to_string(m_pBook->ShortId());
    // The same page again neither writes nor sets the running wait back.
    if (memory->getInt(key.c_str(), -1) == index)
        return;
    memory->setInt(key.c_str(), index);
    // Written once paging rests (or the view goes), not on every page the wheel passes. One check runs
    // while the memory is due: a timer made again for every page would cost each frame of paging more.
    m_fPageMemoryRest = 0;
    if (m_bPageMemoryDue)
        return;
    schedule(schedule_selector(CBookView::CheckPageMemory), kPageMemoryCheckSeconds);
    m_bPageMemoryDue = true;
}

void CBookView::CheckPageMemory(float dt) {
    // The rest counts whole checks, so a page turned just after one is waited for a check longer.
    m_fPageMemoryRest += dt;
    // With a check each 0.1 s the settings are saved once the rest reaches 1.1 s; a new page shown
    // meanwhile sets it back to 0.
    if (m_fPageMemoryRest >= kPageMemorySeconds + kPageMemoryCheckSeconds)
        WritePageMemory();
}

void CBookView::WritePageMemory() {
    unschedule(schedule_selector(CBookView::CheckPageMemory));
    m_bPageMemoryDue = false;
    vqApp::SaveShareSettings();
}

bool CBookView::StoreDrawings() {
    if (!m_pDrawingLayer)
        return false;
    // The record is loaded if that has not been done yet, because the board is written into the
    // book's own record.
    if (!m_pBook->GetDrawings())
        m_pBook->LoadDrawings();
    vqJson* drawings = m_pBook->GetDrawings();
    if (!drawings || !GetWhiteBoardPageServices().WriteBoard(m_pDrawingLayer, drawings))
        return false;
    // The paged layouts note their page size in the record, while the column turns its strokes
    // into page-wise ones. RestoreDrawings converts the other way for the layout in use.
    if (IsPagedLayout())
        PageGeometry().MarkPageSize(drawings);
    else
        PageGeometry().ColumnToPages(drawings);
    drawings->setInt("dirty", 1);
    return true;
}

bool CBookView::RestoreDrawings(bool force) {
    if (!m_pDrawingLayer)
        return false;
    if (!m_pBook->GetDrawings())
        m_pBook->LoadDrawings();
    vqJson* drawings = m_pBook->GetDrawings();
    // Without force a record not stored since the last reading is left alone, so the strokes now
    // on the board are not replaced.
    if (!drawings || (!force && drawings->getInt("dirty", 0) == 0))
        return false;
    drawings->setInt("dirty", 0);
    // Read from a copy in the layout's own units; the document keeps the form every layout reads.
    std::unique_ptr<vqJson> record(drawings->clone());
    if (!record)
        return false;
    CCScrollView* pages = PageScroller();
    const CCSize view = pages ? pages->getViewSize() : getContentSize();
    if (IsPagedLayout())
        PageGeometry().PagesToPaged(record.get(), view.width, view.height);
    else
        PageGeometry().PagesToColumn(record.get(), view.width, view.height);
    return GetWhiteBoardPageServices().ReadBoard(m_pDrawingLayer, record.get(), false);
}

// Pages are compared by address, so null or a page of another book gives -1.
int CBookView::PageIndexOf(const CBookPageInfo* page) const {
    const std::vector<CBookPageInfo*>& pages = m_pBook->GetPages();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i] == page)
            return static_cast<int>(i);
    }
    return -1;
}

CLCBookPage* CBookView::PageControlUnder(const CCPoint& world) {
    CCScrollView* pages = m_pPageTable ? static_cast<CCScrollView*>(m_pPageTable) : m_pPageList;
    if (!pages)
        return nullptr;
    // The visible strip is tested first, because a page can reach past it: a point beside the
    // strip would otherwise hit the part of a page that is clipped away.
    const CCPoint inStrip = pages->convertToNodeSpace(world);
    const CCSize strip = pages->getViewSize();
    if (inStrip.x < 0 || inStrip.y < 0 || inStrip.x >= strip.width || inStrip.y >= strip.height)
        return nullptr;
    const int count = static_cast<int>(m_pBook->GetPages().size());
    for (int i = 0; i < count; ++i) {
        CLCBookPage* control = PageControlAt(i);
        // Rows of the column out of view have no parent.
        if (!control || !control->getParent())
            continue;
        const CCPoint local = control->convertToNodeSpace(world);
        const CCSize size = control->getContentSize();
        // Right and upper edges are left out, so that a point on the border between two pages
        // belongs to one of them.
        if (local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height)
            return control;
    }
    return nullptr;
}

void CBookView::HoverAt(const CCPoint& world) {
    CLCBookPage* control = PageControlUnder(world);
    CBookPageInfo* page = control ? control->GetPage() : nullptr;
    CPageFixRscBase* rsc = nullptr;
    if (page) {
        const CCPoint local = control->convertToNodeSpace(world);
        const CCSize size = control->getContentSize();
        // Areas are kept in page fractions with y running down, while nodes measure y upwards: on
        // a page 1000 by 1400 the local point (250, 1050) becomes (0.25, 0.25).
        rsc = page->FindFixRscAt(CCPoint(local.x / size.width, 1 - local.y / size.height), true);
    }
    // The same area keeps its node, unless the page it lay on was made again.
    if (rsc && rsc == m_pHovered && m_pHoverNode && m_pHoverNode->getParent() == control)
        return;
    DropHover();
    CCNode* node = rsc ? rsc->CreateAreaNode(control->getContentSize(), kHoverOpacity) : nullptr;
    if (!node)
        return;
    // Held by the view, since the next HoverAt asks the node for its parent after the page may
    // have dropped it.
    node->retain();
    m_pHoverNode = node;
    m_pHovered = rsc;
    // One below the highlight, so that an area both hovered and heard shows the highlight on top.
    control->addChild(node, kHighlightZOrder - 1);
}

void CBookView::DropHover() {
    DropNode(&m_pHoverNode);
    m_pHovered = nullptr;
}

void CBookView::ShowFixRscHighlight(CPageFixRscBase* rsc) {
    if (!rsc) {
        HideFixRscHighlight();
        return;
    }
    // A page without a control passes null. The area is noted in m_pHighlighted all the same, and
    // MakeCell shows it when that page's cell is filled.
    ShowHighlightOn(rsc, PageControlAt(PageIndexOf(m_pBook->FindPageOfFixRsc(rsc))));
}

void CBookView::ShowHighlightOn(CPageFixRscBase* rsc, CLCBookPage* control) {
    // A page shown again by another control than the one it left in gets the highlight afresh.
    if (rsc == m_pHighlighted && m_pHighlight && m_pHighlight->getParent() &&
        m_pHighlight->getParent() == control)
        return;
    m_pHighlighted = rsc;
    CCNode* node = control ? rsc->CreateAreaNode(control->getContentSize(), kHighlightOpacity) : nullptr;
    // The highlight glides from the area heard before, when that one still shows.
    const bool glide = node && m_pHighlight && m_pHighlight->isRunning();
    CCRect from;
    // A glide implies a new node and with it a control, so neither is tested again here. The old
    // highlight is measured before it is dropped below.
    if (glide) {
        // The old highlight may be caught half way through its own glide, so its size is taken
        // with the scale it has now.
        const CCSize size(m_pHighlight->getContentSize().width * m_pHighlight->getScaleX(),
                          m_pHighlight->getContentSize().height * m_pHighlight->getScaleY());
        // Converted by way of the world, as the old area may lie on another page than the new one.
        const CCPoint centre = control->convertToNodeSpace(
            m_pHighlight->getParent()->convertToWorldSpace(m_pHighlight->getPosition()));
        from = CCRect(centre.x, centre.y, size.width, size.height);
    }
    StopHighlightGlide();
    DropNode(&m_pHighlight);
    if (node) {
        node->retain();
        m_pHighlight = node;
        control->addChild(node, kHighlightZOrder);
        const CCPoint to = node->getPosition();
        // A move of one unit or less, x and y shifts added, is not worth a glide and is made at
        // once.
        if (glide && std::fabs(from.origin.x - to.x) + std::fabs(from.origin.y - to.y) > 1) {
            m_highlightFrom = from;
            m_highlightTo = CCRect(to.x, to.y, node->getContentSize().width, node->getContentSize().height);
            m_fGlideSeconds = 0;
            // Placed at the start right away; otherwise the new node would show at its target
            // until the timer first runs.
            PlaceHighlight(0);
            schedule(schedule_selector(CBookView::GlideHighlight));
        } else {
            ShowHighlightInColumn();
        }
    }
    // The text follows the area even when its page has no control to carry the highlight.
    UpdateTextBubble(rsc);
}

// Rectangles as centre and size.
void CBookView::PlaceHighlight(float t) {
    const CCRect& a = m_highlightFrom;
    const CCRect& b = m_highlightTo;
    m_pHighlight->setPosition(
        ccp(a.origin.x + (b.origin.x - a.origin.x) * t, a.origin.y + (b.origin.y - a.origin.y) * t));
    // The new node is stretched, not made again at each step: from 200 wide to 100 wide, t = 0.5
    // gives 150 and a scale of 1.5, and t = 1 gives a scale of 1. A target without width or height
    // keeps scale 1, as it cannot be divided by.
    const float width = a.size.width + (b.size.width - a.size.width) * t;
    const float height = a.size.height + (b.size.height - a.size.height) * t;
    m_pHighlight->setScaleX(b.size.width > 0 ? width / b.size.width : 1);
    m_pHighlight->setScaleY(b.size.height > 0 ? height / b.size.height : 1);
}

void CBookView::GlideHighlight(float dt) {
    m_fGlideSeconds += dt;
    if (!m_pHighlight) {
        StopHighlightGlide();
        return;
    }
    if (m_fGlideSeconds < kGlideSeconds) {
        PlaceHighlight(m_fGlideSeconds / kGlideSeconds);
        return;
    }
    // The last step lands on the target however long the frame was. The column is fitted after
    // that, when the highlight has its final box.
    PlaceHighlight(1);
    m_pHighlight->setScale(1);
    StopHighlightGlide();
    ShowHighlightInColumn();
}

// The one retry that ShowHighlightInColumn asks for. A highlight still outside the running scene
// is left alone, so the two cannot call each other without end.
void CBookView::RevealHighlight(float) {
    if (m_pHighlight && m_pHighlight->isRunning())
        ShowHighlightInColumn();
}

void CBookView::StopHighlightGlide() {
    unschedule(schedule_selector(CBookView::GlideHighlight));
}

// The column scrolls just far enough for the whole highlight to show.
void CBookView::ShowHighlightInColumn() {
    if (!m_pPageList || !m_pHighlight)
        return;
    if (!m_pHighlight->isRunning()) {
        // A page out of view comes into it first; the highlight is fitted in once the page is there.
        if (CCNode* page = m_pHighlight->getParent())
            m_pPageList->EnsureNodeVisible(page);
        // When the row joined the scene at once, the fitting goes on below; otherwise it is tried
        // again on the next frame.
        if (!m_pHighlight->isRunning()) {
            scheduleOnce(schedule_selector(CBookView::RevealHighlight), 0);
            return;
        }
    }
    const CCRect box = m_pHighlight->boundingBox();
    const float bottom = m_pPageList
                             ->convertToNodeSpace(m_pHighlight->getParent()->convertToWorldSpace(
                                 ccp(box.getMinX(), box.getMinY())))
                             .y;
    const float top = bottom + box.size.height;
    const float view = m_pPageList->getViewSize().height;
    // Coordinates grow upwards: in a view 800 high a top at 850 gives a shift of -50, a bottom at
    // -30 gives 30. When both ends stick out, the top decides.
    float shift = 0;
    if (top > view)
        shift = view - top;
    else if (bottom < 0)
        shift = -bottom;
    if (shift != 0) {
        CCPoint offset = m_pPageList->getContentOffset();
        offset.y += shift;
        m_pPageList->setContentOffset(offset, false);
    }
}

void CBookView::HideFixRscHighlight() {
    StopHighlightGlide();
    if (m_pHighlight) {
        // It fades on its page by itself; a new highlight starts afresh.
        m_pHighlight->stopAllActions();
        if (m_pHighlight->getParent())
            m_pHighlight->runAction(CCSequence::createWithTwoActions(
                CAreaFadeOut::create(kHighlightFadeSeconds), CCRemoveSelf::create()));
        // The view gives up its reference; the page still holds the node as a child until
        // CCRemoveSelf takes it off.
        m_pHighlight->release();
        m_pHighlight = nullptr;
    }
    m_pHighlighted = nullptr;
    // Without translation the bubble may be a range selection prompt, which has to outlast the
    // highlight; StopPlayback decides about that one.
    if (m_bTranslate)
        RemoveTextBubble();
    SetPlayerButtons(false, false, false, false);
}

void CBookView::UpdateTextBubble(CPageFixRscBase* rsc) {
    // The type is tested before the cast below; areas of other kinds leave the bubble as it is.
    if (rsc->GetType() != CPageFixRscBase::kChant)
        return;
    const auto* chant = static_cast<CPageFixRscChant*>(rsc);
    if (chant->text.empty())
        RemoveTextBubble();
    else if (m_bTranslate)
        ShowTextBubble(chant->text, false);
}

void CBookView::ShowTextBubble(const std::string& text, bool blink) {
    // A blinking prompt is made afresh even for the same text, so that its blinking begins again.
    if (blink)
        RemoveTextBubble();
    // The same text keeps its bubble, which would otherwise fade in anew whenever the highlight is
    // set again.
    if (m_pBubble && m_strBubble == text)
        return;
    RemoveTextBubble();
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "宋体", m_fFontSize);
    if (!label)
        return;
    label->setColor(ccc3(33, 33, 33));
    // Leaves half a font size on the left and right and a quarter above and below: at size 30 a
    // label of 200 by 36 gets a bubble of 230 by 51.
    const CCSize size(label->getContentSize().width + m_fFontSize,
                      label->getContentSize().height + m_fFontSize / 2);
    CCLayerColor* bubble = CCLayerColor::create(ccc4(254, 105, 83, 255), size.width, size.height);
    label->setPosition(ccp(size.width / 2, size.height / 2));
    bubble->addChild(label);
    bubble->setPosition(ccp(0, getContentSize().height - size.height));
    bubble->setOpacity(0);
    addChild(bubble, kBubbleZOrder, kBubbleTag);
    bubble->runAction(CCFadeTo::create(0.5f, 255));
    if (blink) {
        CCAction* cycle = CCSequence::create(CCFadeTo::create(1, 40), CCFadeTo::create(1, 255), nullptr);
        // Ten cycles of two seconds: the prompt blinks for 20 seconds and then stays, as a cycle
        // ends at full opacity.
        bubble->runAction(CCRepeat::create(static_cast<CCFiniteTimeAction*>(cycle), kBlinkCycles));
    }
    m_pBubble = bubble;
    m_strBubble = text;
}

void CBookView::RemoveTextBubble() {
    if (m_pBubble)
        m_pBubble->removeFromParent();
    m_pBubble = nullptr;
    m_strBubble.clear();
}

std::string CBookView::GetBubbleText() {
    return m_pBubble ? m_strBubble : std::string();
}

// Switching translation off takes the bubble away at once. The area marks wait for ApplyPageMarks,
// and continuity and repeat are read at the next tap on a chant or, for repeat, when the list
// ends.
void CBookView::SetOptions(bool continuity, bool repeat, bool rect, bool translate) {
    m_bContinuity = continuity;
    m_bRepeat = repeat;
    m_bRect = rect;
    m_bTranslate = translate;
    if (!translate)
        RemoveTextBubble();
}

void CBookView::ApplyPageMarks() {
    if (m_pBook->index_id == 0)
        return;
    const int count = static_cast<int>(m_pBook->GetPages().size());
    for (int i = 0; i < count; ++i) {
        // A page without a control needs nothing here, since MakeCell passes the current PageMarks
        // when its cell is filled.
        if (CLCBookPage* control = PageControlAt(i)) {
            control->SetFlags(PageMarks());
            control->Build();
        }
    }
}

bool CBookView::OnPageControlEvent(int id, void* p1, void*, void* userData) {
    if (id == CLCBookPage::kEventMarkTapped || id == CLCBookPage::kEventMarkHeld) {
        // A mark of another kind fails the cast; the event then counts as handled without any
        // effect.
        auto* mark = dynamic_cast<CPageFixRscDictation*>(static_cast<CPageFixRscBase*>(p1));
        if (mark && id == CLCBookPage::kEventMarkTapped)
            OpenDictation(mark);
        else if (mark)
            EditDictationRegion(mark);
        return true;
    }
    // p1 is the pressed point in the control's own space, and userData is the control that was
    // given to SetHandler.
    if ((id != CLCBookPage::kEventClick && id != CLCBookPage::kEventLongPress) || !p1 || !userData)
        return false;
    return OnPageClick(static_cast<CLCBookPage*>(userData), id == CLCBookPage::kEventLongPress,
                       *static_cast<CCPoint*>(p1));
}

// A press is tried as a word first and as a chant next; if it hits neither, it works the player.
// The point is in the control's space with y upwards and is turned into page fractions for the
// search.
bool CBookView::OnPageClick(CLCBookPage* control, bool longPress, const CCPoint& point) {
    CBookPageInfo* page = control ? control->GetPage() : nullptr;
    if (!page)
        return true;
    const CCSize size = control->getContentSize();
    const CCPoint normalised(point.x / size.width, 1 - point.y / size.height);
    CPageFixRscBase* rsc = page->FindFixRscAt(normalised, false);
    if (rsc && rsc->GetType() == CPageFixRscBase::kWord) {
        // A long press lets a textbook administrator draw the area again and rename its word.
        if (longPress && IsEbookAdmin()) {
            EditWordRegion(static_cast<CPageFixRscWord*>(rsc));
        } else if (!longPress) {
            // With the pop-up tool already set, the tool and the playback are left as they are;
            // with another one, both are ended before the card opens.
            if (m_pOwner && m_pOwner->GetToolMask() != vqBookViewOwner::kPopupTool) {
                m_pOwner->CloseTool();
                m_pOwner->SetToolMask(vqBookViewOwner::kPopupTool);
                StopPlayback();
            }
            if (m_pOwner)
                m_pOwner->OpenWordCard(page, static_cast<CPageFixRscWord*>(rsc));
        }
        return true;
    }
    if (rsc && rsc->GetType() == CPageFixRscBase::kChant) {
        auto* chant = static_cast<CPageFixRscChant*>(rsc);
        m_playlist.Clear();
        if (m_bRangeSelecting) {
            ShowRangeChant(chant);
            return true;
        }
        if (longPress) {
            if (IsEbookAdmin())
                ShowChantMenu(chant, control, point);
            return true;
        }
        // With repeat alone the list is this one chant, which OnPlayTick starts again at its end.
        // In the other cases Build makes the list from this chant on and is told whether
        // continuity is off.
        if (m_bContinuity || !m_bRepeat)
            m_playlist.Build(m_pBook, chant, nullptr, !m_bContinuity);
        else {
            m_playlist.SetSegmentMode(false);
            m_playlist.Add(chant);
        }
        PlayItem(0, false);
        return true;
    }
    // A tap beside words and chants works as a pause key: it pauses what is playing and resumes
    // what is paused or waiting.
    if (IsButtonShown(kPause)) {
        GetPlatformInterface().ToggleMediaPause();
        SetPlayerButtons(false, true, true, true);
    } else if (IsButtonShown(kPlay)) {
        OnPlayClicked();
    }
    return true;
}

void CBookView::ShowRangeChant(CPageFixRscChant* chant) {
    if (!m_pRangeStart) {
        m_pRangeStart = chant;
        ShowFixRscHighlight(chant);
        ShowTextBubble(GetRscString("@ctb_selend", ""), true);
        return;
    }
    // The first chant tapped a second time does not make a range of one; it starts the selection
    // over with the first prompt.
    if (chant == m_pRangeStart) {
        StartRangeSelection();
        return;
    }
    m_playlist.Build(m_pBook, m_pRangeStart, chant, false);
    // The selection ends before playing, so that the next tap on a chant plays it instead of
    // marking a new range.
    m_bRangeSelecting = false;
    m_pRangeStart = nullptr;
    RemoveTextBubble();
    PlayItem(0, false);
}

void CBookView::StartRangeSelection() {
    StopPlayback();
    // Set after StopPlayback, which may clear both the flag and the start, and before the prompt,
    // which it may remove as well.
    m_bRangeSelecting = true;
    m_pRangeStart = nullptr;
    ShowTextBubble(GetRscString("@ctb_selstart", ""), true);
}

// Returns true also when the audio has to be fetched first; playing then begins from
// OnDownloadEvent. An index outside the list changes nothing and gives false.
bool CBookView::PlayItem(int index, bool restart) {
    const std::vector<CVoicePlayInfo>& items = m_playlist.Items();
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return false;
    m_bWaitingForNext = false;
    GetPlatformInterface().SetBusy();
    // A copy, not a reference, since calls further down can clear or rebuild the list.
    const CVoicePlayInfo item = items[static_cast<size_t>(index)];
    m_nCurrentItem = index;
    m_strCurrentAudio = item.audio;
    SetPlayerButtons(true, false, false, false);
    // A fresh start at the first item forgets the page last followed, so the view may turn to it
    // again. Later items and automatic repeats pass restart as true and keep it.
    if (!restart && index == 0)
        m_nFollowPage = -1;
    const std::string path = CTaskNode::LocalFileOf(item.audio, false);
    if (!path.empty() && vq_file_exists(path.c_str())) {
        if (!GetPlatformInterface().PlayMedia(this, path, item.start, item.end, "", -1)) {
            // A file the player cannot open is skipped; when none of the list starts, playback ends.
            if (static_cast<size_t>(index) + 1 < items.size())
                return PlayItem(index + 1, true);
            StopPlayback();
            GetDialogServices().ShowMsgBox(GetMsgString("@rsc_download_failed", ""), nullptr, kMsgBoxOk,
                                           nullptr, nullptr);
            return false;
        }
        schedule(schedule_selector(CBookView::OnPlayTick), kTickSeconds);
        return true;
    }
    // Media and tick both stop while the file is fetched. With the tick running, OnPlayTick would
    // find the view no longer owning the player and take this item as finished.
    GetPlatformInterface().StopMedia();
    unschedule(schedule_selector(CBookView::OnPlayTick));
    DownloadAudio(item.audio);
    return true;
}

void CBookView::DownloadAudio(const std::string& reference) {
    // The download of an earlier item goes first, so that its end is not taken for this one's.
    DropDownload();
    CDownloadTask* task = CDownloadTask::create();
    if (!task || !task->Init(reference.c_str()))
        return;
    // Member, reference and handler are in place before Start, so that even a report made during
    // Start finds them.
    m_pDownload = task;
    m_pDownload->retain();
    m_pDownload->SetHandler(this, event_selector(CBookView::OnDownloadEvent), nullptr);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    m_pDownload->Start();
}

void CBookView::DropDownload() {
    if (!m_pDownload)
        return;
    CDownloadTask::Drop(m_pDownload);
    GetDialogServices().HideWaitingBox();
}

bool CBookView::OnDownloadEvent(int state, void*, void*, void*) {
    if (state == CBackgroundTask::kDone) {
        // Dropped before PlayItem is called, as that may begin a download of its own and store it
        // in the same member.
        DropDownload();
        // The list may have changed while the file came.
        if (static_cast<size_t>(m_nCurrentItem) < m_playlist.Items().size() &&
            m_playlist.Items()[static_cast<size_t>(m_nCurrentItem)].audio == m_strCurrentAudio)
            PlayItem(m_nCurrentItem, true);
    } else if (state == CBackgroundTask::kFailed || state == CBackgroundTask::kNotAvailableYet) {
        DropDownload();
        GetPlatformInterface().ClearBusy();
        SetPlayerButtons(false, true, false, true);
        GetDialogServices().ShowMsgBox(GetMsgString("@rsc_download_failed", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
    }
    return true;
}

void CBookView::OnPlayTick(float) {
    const size_t count = m_playlist.Items().size();
    // No event tells of an item's end: the view no longer owning the player is taken as the sign
    // that the item is over.
    if (!GetPlatformInterface().IsMediaOwner(this)) {
        if (static_cast<size_t>(m_nCurrentItem) + 1 < count) {
            // Outside segment mode the next item follows at once. In segment mode it waits for
            // OnPlayClicked, and the flag keeps the buttons from being set again at each tick of
            // the wait.
            if (!m_playlist.IsSegmentMode()) {
                PlayItem(m_nCurrentItem + 1, true);
            } else if (!m_bWaitingForNext) {
                m_bWaitingForNext = true;
                SetPlayerButtons(false, true, true, true);
            }
        } else if (m_bRepeat) {
            PlayItem(0, true);
        } else {
            StopPlayback();
        }
        return;
    }
    bool atStart = false;
    const int ms = GetPlatformInterface().GetMediaPosition(&atStart);
    // While the player reports its start or a negative position, the highlight stays where it is.
    if (atStart || ms < 0)
        return;
    FollowChantAt(static_cast<float>(ms) / 1000.0f);
}

void CBookView::FollowChantAt(float seconds) {
    const std::vector<CBookPageInfo*>& pages = m_pBook->GetPages();
    // The search covers the whole book, not the pages in view, because one recording may run over
    // several pages. The first match in page order is taken.
    for (size_t p = 0; p < pages.size(); ++p) {
        for (CPageFixRscBase* rsc : pages[p]->GetFixRsc()) {
            if (rsc->GetType() != CPageFixRscBase::kChant)
                continue;
            auto* chant = static_cast<CPageFixRscChant*>(rsc);
            // A chant matches from its start until kTailSeconds before its end. In that tail
            // nothing matches unless another chant of the same audio has begun, and the highlight
            // then stays as it was.
            if (chant->rsc != m_strCurrentAudio || chant->start > seconds ||
                seconds >= chant->end - kTailSeconds)
                continue;
            const int page = static_cast<int>(p);
            // A page is turned to once. If the user scrolls away from it while its chants are
            // still heard, m_nFollowPage keeps the next tick from pulling the view back.
            if (page != m_nFollowPage && !IsPageVisible(page)) {
                ShowPage(page, true);
                m_nFollowPage = page;
            }
            ShowFixRscHighlight(chant);
            return;
        }
    }
}

void CBookView::StopPlayback() {
    unschedule(schedule_selector(CBookView::OnPlayTick));
    DropDownload();
    m_playlist.Clear();
    // Media that something else has started since is left playing.
    if (GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().StopMedia();
    // While the owner's tool mask holds the bit 0x4000, the prompt and the range chosen so far are
    // not cleared here, so stopping does not break off a selection.
    if (!m_pOwner || !(m_pOwner->GetToolMask() & 0x4000)) {
        RemoveTextBubble();
        m_pRangeStart = nullptr;
        m_bRangeSelecting = false;
    }
    HideFixRscHighlight();
    SetPlayerButtons(false, false, false, false);
    GetPlatformInterface().ClearBusy();
}

// The visible button stands for the player's state: pause shows while an item plays, play while it
// is paused or waiting for the next. With neither shown the call does nothing.
void CBookView::TogglePlayPause() {
    if (IsButtonShown(kPause))
        OnPauseClicked();
    else if (IsButtonShown(kPlay))
        OnPlayClicked();
}

void CBookView::OnPauseClicked() {
    GetPlatformInterface().ToggleMediaPause();
    SetPlayerButtons(false, true, true, true);
}

void CBookView::OnPlayClicked() {
    // A paused item still belongs to the view and is resumed. An item that ended in segment mode
    // is waiting, so the next one is started instead.
    if (!m_bWaitingForNext && GetPlatformInterface().IsMediaOwner(this)) {
        GetPlatformInterface().ToggleMediaPause();
    } else if (m_playlist.IsSegmentMode() &&
               static_cast<size_t>(m_nCurrentItem) + 1 < m_playlist.Items().size()) {
        PlayItem(m_nCurrentItem + 1, true);
    }
    SetPlayerButtons(true, false, false, false);
}

void CBookView::OnRewindClicked() {
    // Passed as no restart, so that for item 0 the followed page is forgotten too and the view can
    // turn back to it.
    PlayItem(m_nCurrentItem, false);
}

void CBookView::OnStopClicked() {
    StopPlayback();
}

void CBookView::BuildPlayerButtons() {
    m_pButtonLayer = CTouchLayer::create();
    m_pButtonLayer->SetTouchSwallowAndPriority(true, kButtonPriority);
    addChild(m_pButtonLayer, kButtonZOrder);
    for (int i = 0; i < kButtonCount; ++i) {
        CCSprite* image = CCSprite::create(kButtonImages[i]);
        // A button whose image cannot be loaded is left out; SetPlayerButtons and IsButtonShown
        // pass over its slot.
        if (!image)
            continue;
        image->setScale(0.85f * m_fScale);
        image->setVisible(false);
        m_pButtonLayer->addChild(image);
        m_pButtonLayer->AddTouchNode(image, this, touchnode_selector(CBookView::OnButtonTouched), true);
        m_buttons[i] = image;
    }
}

bool CBookView::IsButtonShown(int button) const {
    return button >= 0 && button < kButtonCount && m_buttons[button] && m_buttons[button]->isVisible();
}

void CBookView::SetPlayerButtons(bool pause, bool play, bool rewind, bool stop) {
    const bool shown[kButtonCount] = {pause, play, rewind, stop};
    const CCPoint origin = m_pOwner ? m_pOwner->PlayerButtonsOrigin() : CCPointZero;
    float x = origin.x + 20 * m_fScale;
    // Shown buttons are set from left to right in this order, and hidden ones take no room. With
    // buttons 100 wide, scale 1 and the origin at 0, play, rewind and stop get their centres at
    // 70, 170 and 270. Play and pause share the first place, as the calls show one or the other.
    for (int i : {kPlay, kPause, kRewind, kStop}) {
        CCNode* button = m_buttons[i];
        if (!button)
            continue;
        button->setVisible(shown[i]);
        if (!shown[i])
            continue;
        // The bounding box counts the button's scale, which its content size would not.
        const CCSize size = button->boundingBox().size;
        button->setPosition(
            convertToNodeSpace(ccp(x + size.width / 2, origin.y + 20 * m_fScale + size.height / 2)));
        x += size.width;
    }
}

void CBookView::OnButtonTouched(CCNode* node, int phase) {
    // A hidden button keeps its touch node, so a tap on its old place has to be turned away here.
    if (phase != kTouchNodeTapped || !node || !node->isVisible())
        return;
    if (node == m_buttons[kPause])
        OnPauseClicked();
    else if (node == m_buttons[kPlay])
        OnPlayClicked();
    else if (node == m_buttons[kRewind])
        OnRewindClicked();
    else if (node == m_buttons[kStop])
        OnStopClicked();
}

void CBookView::DropClipView() {
    CClipFromView* clip = m_pClipView;
    if (!clip)
        return;
    // The member is nulled before the clip is torn down, so that nothing set off by the removal
    // finds it there.
    m_pClipView = nullptr;
    clip->ClearHandler();
    clip->removeFromParentAndCleanup(true);
    // A clip given up takes its edit along; otherwise the resources held for it would go on
    // waiting for an area.
    if (m_nClipPurpose == kClipWord)
        ForgetWordEdit();
    if (m_nClipPurpose == kClipChant)
        ForgetChantEdit();
    if (m_nClipPurpose == kClipDictation)
        ForgetDictationEdit();
    m_nClipPurpose = 0;
}

void CBookView::StartFocus() {
    if (m_pClipView)
        m_pClipView->removeFromParentAndCleanup(true);
    StopPlayback();
    m_pClipView = CClipFromView::create();
    m_pClipView->InitWithSize(getContentSize());
    m_pClipView->SetHandler(this, event_selector(CBookView::OnClipEvent), nullptr);
    addChild(m_pClipView, kClipZOrder);
}

bool CBookView::OnClipEvent(int id, void* p1, void*, void*) {
    // The comparison takes kClipImage for the lowest purpose, so a new purpose must not be
    // numbered below it. A clip with purpose 0 is a focus clip and passes by.
    if (id == CClipFromView::kEventDragEnded && m_nClipPurpose >= kClipImage && p1) {
        const int purpose = m_nClipPurpose;
        auto* clip = static_cast<CClipFromView*>(p1);
        const CCRect rect = clip->GetRect();
        // The corners are taken in world coordinates while the clip still has its place in the
        // tree; once removed it could not convert them.
        const CCPoint a = clip->convertToWorldSpace(rect.origin);
        const CCPoint b = clip->convertToWorldSpace(ccp(rect.getMaxX(), rect.getMaxY()));
        // It is still answering the touch that ends it.
        clip->retain();
        clip->autorelease();
        clip->ClearHandler();
        clip->removeFromParent();
        // Clip and purpose are cleared and the tool is closed before the corners are used, since
        // the calls below may open an editor or take up a tool again. The purpose was copied above
        // for that reason.
        m_pClipView = nullptr;
        m_nClipPurpose = 0;
        m_pOwner->CloseTool();
        if (purpose == kClipImage)
            RubOutDrawing(a, b);
        else if (purpose == kClipWord)
            PlaceWordArea(a, b);
        else if (purpose == kClipChant)
            PlaceChantArea(a, b);
        else
            PlaceDictationMark(a, b);
        return true;
    }
    // The clip ended without giving an area, so the edit waiting for one is dropped.
    if (id == CClipFromView::kEventEnded) {
        m_pClipView = nullptr;
        if (m_nClipPurpose == kClipWord)
            ForgetWordEdit();
        if (m_nClipPurpose == kClipChant)
            ForgetChantEdit();
        if (m_nClipPurpose == kClipDictation)
            ForgetDictationEdit();
        m_nClipPurpose = 0;
        // The bars' Enlarge button lets go.
        m_pOwner->CloseTool();
    }
    // A focus rectangle is captured and shown by the clip itself.
    return false;
}

void CBookView::StartImageClip() {
    StartAreaClip(kClipImage);
}

void CBookView::RubOutDrawing(const CCPoint& a, const CCPoint& b) {
    if (m_pDrawingLayer)
        GetWhiteBoardPageServices().RubOutRect(m_pDrawingLayer, a, b);
    // OnClipEvent closed the tool before coming here; the owner now takes one up again.
    m_pOwner->ReselectTool();
}

// A null word starts a new one, with no target and a blank copy. Area and name are changed on the
// copy, so that an edit broken off leaves the book's word untouched.
void CBookView::EditWordRegion(CPageFixRscWord* word) {
    ForgetWordEdit();
    m_pWordTarget = Held(word);
    m_pWordCopy = HeldCopyOf(word);
    StartAreaClip(kClipWord);
}

void CBookView::StartAreaClip(int purpose) {
    if (m_pClipView) {
        // The handler is cleared before the removal, so that the end of the old clip does not
        // reach OnClipEvent and forget the edit the caller has just set up.
        m_pClipView->ClearHandler();
        m_pClipView->removeFromParentAndCleanup(true);
    }
    m_pOwner->CloseTool();
    m_pOwner->SetToolMask(kListToolMask);
    m_nClipPurpose = purpose;
    m_pClipView = CClipFromView::create();
    m_pClipView->InitWithSize(getContentSize());
    m_pClipView->SetHandler(this, event_selector(CBookView::OnClipEvent), nullptr);
    addChild(m_pClipView, kClipZOrder);
}

CLCBookPage* CBookView::CornersOnOnePage(const CCPoint& a, const CCPoint& b, CCPoint* first,
                                         CCPoint* second) {
    CLCBookPage* control = PageControlUnder(a);
    // Both corners must lie on the same page. If not, null is returned and the two outputs are
    // left as they were.
    if (!control || control != PageControlUnder(b))
        return nullptr;
    const CCSize size = control->getContentSize();
    auto normalised = [&](const CCPoint& world) {
        const CCPoint local = control->convertToNodeSpace(world);
        return CCPoint(local.x / size.width, 1 - local.y / size.height);
    };
    // On a page 1000 by 1000 the local corners (600, 700) and (200, 300) become (0.6, 0.3) and
    // (0.2, 0.7), which gives first = (0.2, 0.7) and second = (0.6, 0.3), whichever way the user
    // dragged.
    const CCPoint p = normalised(a), q = normalised(b);
    // Left and lower first, as areas store them.
    *first = CCPoint(std::min(p.x, q.x), std::max(p.y, q.y));
    *second = CCPoint(std::max(p.x, q.x), std::min(p.y, q.y));
    return control;
}

namespace {

// Whether the rectangle covers more than least, in hundredths of the page each way multiplied.
bool CoversMoreThan(const CCPoint& first, const CCPoint& second, float least) {
    // An area of 0.02 by 0.04 of the page gives 2 * 4 = 8: too small for a new area, where the
    // limit is 10, but enough for an added one, where it is 5.
    return std::fabs(first.x - second.x) * 100 * std::fabs(first.y - second.y) * 100 > least;
}

// A dragged area too small to tap is refused, the user told.
bool LargeEnough(const CCPoint& first, const CCPoint& second, float least) {
    if (CoversMoreThan(first, second, least))
        return true;
    ShowAutoClearMsg("invalid region");
    return false;
}

}  // namespace

void CBookView::PlaceWordArea(const CCPoint& a, const CCPoint& b) {
    CCPoint first, second;
    CLCBookPage* control = CornersOnOnePage(a, b, &first, &second);
    if (!control || !m_pWordCopy) {
        ForgetWordEdit();
        return;
    }
    if (!LargeEnough(first, second, kLeastNewArea)) {
        ForgetWordEdit();
        return;
    }
    // The points go into the copy; the book's word gets them when OnWordEditEvent is answered with
    // OK.
    m_pWordCopy->SetPoints({first, second});
    m_pWordPage = control->GetPage();
    m_pWordEditor = CBottomPopEdit::create();
    m_pWordEditor->retain();
    m_pWordEditor->SetHandler(this, event_selector(CBookView::OnWordEditEvent), nullptr);
    // Delete is offered for a word that has a name already; an area drawn just now is dropped by
    // cancelling.
    const bool named = !m_pWordCopy->word.empty();
    m_pWordEditor->ShowEdit(
        "@ctb_rsc_editword", m_pWordCopy->word.c_str(),
        CBottomPopBase::kOkFlag | CBottomPopBase::kCancelFlag | (named ? CBottomPopBase::kDeleteFlag : 0));
}

bool CBookView::OnWordEditEvent(int id, void*, void* p2, void*) {
    // Taken out first, because ForgetWordEdit clears the member and PageEdited needs the page
    // after that.
    CBookPageInfo* page = m_pWordPage;
    if (!page || (id != CBottomPopBase::kOk && id != CBottomPopBase::kDelete)) {
        ForgetWordEdit();
        return false;
    }
    if (id == CBottomPopBase::kOk && p2) {
        m_pWordCopy->word = static_cast<const char*>(p2);
        // An existing word takes over the copy's content in place, so pointers to it stay good. A
        // new word is the copy itself, added to the page.
        if (m_pWordTarget) {
            m_pWordTarget->CopyFrom(m_pWordCopy);
        } else {
            page->AddFixRsc(m_pWordCopy);
            m_pOwner->ShowToolLayer();
        }
        // The area may have moved or be new, so the page's order of areas is made again.
        page->SortFixRsc();
    } else if (id == CBottomPopBase::kDelete && m_pWordTarget) {
        page->RemoveFixRsc(m_pWordTarget);
    }
    ForgetWordEdit();
    PageEdited(page);
    return true;
}

// Redraws the page if it has a control just now, and saves the book in either case.
void CBookView::PageEdited(CBookPageInfo* page) {
    for (int i = 0; i < static_cast<int>(m_pBook->GetPages().size()); ++i) {
        if (m_pBook->GetPages()[static_cast<size_t>(i)] == page) {
            if (CLCBookPage* control = PageControlAt(i))
                control->Build();
        }
    }
    m_pBook->SaveBook();
}

void CBookView::ShowChantMenu(CPageFixRscChant* chant, CLCBookPage* control, const CCPoint& point) {
    // Comes before the target is stored below, as it clears that member; it also lets go of a menu
    // still open.
    ForgetChantEdit();
    StopPlayback();
    m_pOwner->CloseTool();
    m_pOwner->SetToolMask(kListToolMask);
    chant->retain();
    m_pChantTarget = chant;
    CLabelTextList* items = CLabelTextList::create();
    // The number beside each text comes back as the chosen node's user data, and OnChantMenu
    // switches on it.
    for (const auto& [text, item] : {std::pair{"@btntxt_edit", kChantEdit},
                                     {"@ctb_resetregion", kChantResetArea},
                                     {"@ctb_addregion", kChantAddArea},
                                     {"@btntxt_delete", kChantDelete},
                                     {"@ctb_useprevrsc", kChantPreviousAudio},
                                     {"@ctb_usenextrsc", kChantNextAudio}})
        items->AddItem(text, item);
    // At the press: the page, as high as the view, leaves no room beside it for an anchored menu.
    const CCPoint at = control->convertToWorldSpace(point);
    m_pChantMenu = items->ShowSelect(nullptr, this, event_selector(CBookView::OnChantMenu), nullptr, &at,
                                     ccc3(255, 255, 255), ccc3(33, 33, 33), ccc3(211, 211, 211), m_fFontSize);
    if (m_pChantMenu)
        m_pChantMenu->retain();
}

bool CBookView::OnChantMenu(int id, void*, void* p2, void*) {
    if (id != CNodeSelect::kChosen && id != CNodeSelect::kCancelled)
        return false;
    m_pOwner->CloseTool();
    CPageFixRscChant* chant = m_pChantTarget;
    if (!chant || id != CNodeSelect::kChosen || !p2) {
        ForgetChantEdit();
        return true;
    }
    // Held across ForgetChantEdit, which gives up the reference taken when the menu opened;
    // released after the chosen action.
    chant->retain();
    // Read before ForgetChantEdit, which lets the menu and its items go.
    const int item = static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData()));
    ForgetChantEdit();
    CBookPageInfo* page = m_pBook->FindPageOfFixRsc(chant);
    switch (item) {
        case kChantEdit:
            EditChantRegion(chant, kChantEditor);
            break;
        case kChantDelete:
            if (page && page->RemoveFixRsc(chant))
                PageEdited(page);
            break;
        case kChantResetArea:
        case kChantAddArea:
            EditChantRegion(chant, item);
            break;
        case kChantPreviousAudio:
        case kChantNextAudio:
            UseAdjacentChantAudio(chant, item == kChantPreviousAudio);
            break;
        default:
            break;
    }
    chant->release();
    return true;
}

// Neighbours are counted through the whole book, so the first chant of a page can take the audio
// of the last chant on an earlier page. The audio reference alone is copied; the start and end
// times stay.
bool CBookView::UseAdjacentChantAudio(CPageFixRscChant* chant, bool previous) {
    std::vector<CPageFixRscChant*> inOrder;
    for (CBookPageInfo* page : m_pBook->GetPages()) {
        for (CPageFixRscBase* rsc : page->GetFixRsc()) {
            if (rsc->GetType() == CPageFixRscBase::kChant)
                inOrder.push_back(static_cast<CPageFixRscChant*>(rsc));
        }
    }
    const auto at = std::find(inOrder.begin(), inOrder.end(), chant);
    // A chant no longer in the book, the first one asked for a previous audio and the last one
    // asked for a next are refused without saving.
    if (at == inOrder.end() || (previous && at == inOrder.begin()) || (!previous && at + 1 == inOrder.end()))
        return false;
    chant->rsc = (*(previous ? at - 1 : at + 1))->rsc;
    m_pBook->SaveBook();
    return true;
}

// The kind decides what is held. A new area has a blank copy and no target and begins with a clip;
// the editor has target and copy and opens without a clip; resetting or adding an area has the
// target alone, which PlaceChantArea changes in place.
void CBookView::EditChantRegion(CPageFixRscChant* chant, int kind) {
    // This may give up the last reference an earlier edit had on the same chant, so a caller
    // passing that chant must hold it, as OnChantMenu does.
    ForgetChantEdit();
    if (!chant && kind != kNewChantArea)
        return;
    m_pChantTarget = Held(chant);
    m_nChantItem = kind;
    if (kind == kNewChantArea || kind == kChantEditor)
        m_pChantCopy = HeldCopyOf(chant);
    if (kind == kChantEditor)
        OpenChantEditor(m_pBook->FindPageOfFixRsc(chant));
    else
        StartAreaClip(kClipChant);
}

void CBookView::PlaceChantArea(const CCPoint& a, const CCPoint& b) {
    CCPoint first, second;
    CLCBookPage* control = CornersOnOnePage(a, b, &first, &second);
    CPageFixRscChant* chant = m_pChantTarget;
    // A new chant goes on to the editor with its edit still open; OnChantEdited adds it to the
    // page and ends the edit.
    if (!chant && m_nChantItem == kNewChantArea && control && m_pChantCopy) {
        if (!LargeEnough(first, second, kLeastNewArea)) {
            ForgetChantEdit();
            return;
        }
        m_pChantCopy->SetPoints({first, second});
        OpenChantEditor(control->GetPage());
        return;
    }
    // The area stays on the chant's own page.
    if (!chant || !control || control->GetPage() != m_pBook->FindPageOfFixRsc(chant)) {
        ForgetChantEdit();
        return;
    }
    const bool adding = m_nChantItem == kChantAddArea;
    if (!LargeEnough(first, second, adding ? kLeastAddedArea : kLeastNewArea)) {
        ForgetChantEdit();
        return;
    }
    // Adding keeps the old points and appends the new pair, resetting starts from none: a chant
    // with one rectangle has four points after an addition and two after a reset.
    std::vector<CCPoint> points = adding ? chant->GetPoints() : std::vector<CCPoint>{};
    points.push_back(first);
    points.push_back(second);
    chant->SetPoints(points);
    CBookPageInfo* page = control->GetPage();
    ForgetChantEdit();
    PageEdited(page);
}

// May be called at any stage of an edit, or with none open, since Release and DropEditor accept
// null members.
void CBookView::ForgetChantEdit() {
    Release(m_pChantTarget);
    Release(m_pChantCopy);
    m_pChantPage = nullptr;
    m_nChantItem = 0;
    DropEditor(m_pChantEditor);
    // It may be answering the event that ends the edit.
    if (m_pChantMenu) {
        m_pChantMenu->ClearHandler();
        m_pChantMenu->autorelease();
        m_pChantMenu = nullptr;
    }
}

void CBookView::ForgetWordEdit() {
    Release(m_pWordCopy);
    Release(m_pWordTarget);
    DropEditor(m_pWordEditor);
    m_pWordPage = nullptr;
}

void CBookView::OpenChantEditor(CBookPageInfo* page) {
    m_pChantPage = page;
    CChantRscEdit* editor = CChantRscEdit::create();
    editor->SetHandler(this, event_selector(CBookView::OnChantEdited), nullptr);
    if (!page || !editor->ShowFor(m_pChantCopy)) {
        // The editor is not in m_pChantEditor yet, so ForgetChantEdit would not reach it and its
        // handler is cleared by hand.
        editor->ClearHandler();
        ForgetChantEdit();
        return;
    }
    editor->retain();
    m_pChantEditor = editor;
}

bool CBookView::OnChantEdited(int id, void* p1, void*, void*) {
    if (id != CBottomPopBase::kOk && id != CBottomPopBase::kCancel)
        return false;
    CPageFixRscChant* copy = m_pChantCopy;
    CPageFixRscChant* target = m_pChantTarget;
    CBookPageInfo* page = m_pChantPage;
    // TakeChantEdit stands last in the test because it writes into the copy and may duplicate a
    // file; it runs when OK was given and the copy, the page and the editor are all there.
    if (id != CBottomPopBase::kOk || !copy || !page || !p1 ||
        !TakeChantEdit(static_cast<CChantRscEdit*>(p1))) {
        ForgetChantEdit();
        return true;
    }
    CBookEditUpload* upload = CBookEditUpload::create();
    // Decided before the target takes over the copy, after which the two audio references would be
    // equal and a new file would go unnoticed.
    const bool newAudio = !copy->rsc.empty() && (!target || copy->rsc != target->rsc);
    if (target) {
        // Must come before CopyFrom, so that the upload is given the chant as it was before the
        // edit.
        upload->KeepEarlier(target);
        target->CopyFrom(copy);
    } else {
        page->AddFixRsc(copy);
        upload->KeepAdded(page, copy);
        m_pOwner->ShowToolLayer();
    }
    page->SortFixRsc();
    if (newAudio)
        upload->AddFile(copy->rsc, 0, 0);
    ForgetChantEdit();
    UploadEdit(upload, nullptr);
    return true;
}

bool CBookView::TakeChantEdit(CChantRscEdit* editor) {
    const std::string& picked = vqChantEditRules::PickedAudio();
    // With nothing picked the copy keeps the audio it came with. A picked file is duplicated first
    // and the chant refers to the name that gives.
    if (!picked.empty()) {
        std::string name;
        int64_t size = 0;
        // A failure returns before times and texts are taken over; OnChantEdited then drops the
        // edit and the book stays as it was.
        if (!DupFileToDownloadDir(picked, &name, &size, "imfile", false) || name.empty()) {
            ShowAutoClearMsg("can not dup file");
            return false;
        }
        m_pChantCopy->rsc = name;
    }
    m_pChantCopy->start = editor->start;
    m_pChantCopy->end = editor->end;
    m_pChantCopy->org = editor->sourceText;
    m_pChantCopy->text = editor->translationText;
    return true;
}

// A null mark starts a new one. Target and copy are held until ForgetDictationEdit, through the
// clip, the file dialog and the question that may follow.
void CBookView::EditDictationRegion(CPageFixRscDictation* mark) {
    ForgetDictationEdit();
    m_pDictationTarget = Held(mark);
    m_pDictationCopy = HeldCopyOf(mark);
    StartAreaClip(kClipDictation);
}

void CBookView::PlaceDictationMark(const CCPoint& a, const CCPoint& b) {
    CCPoint first, second;
    CLCBookPage* control = CornersOnOnePage(a, b, &first, &second);
    if (!control || !m_pDictationCopy) {
        ForgetDictationEdit();
        return;
    }
    if (!LargeEnough(first, second, kLeastNewArea)) {
        ForgetDictationEdit();
        return;
    }
    // A mark is a point, the middle of the dragged rectangle: corners (0.2, 0.7) and (0.6, 0.3)
    // give (0.4, 0.5).
    m_pDictationCopy->SetPoints({CCPoint((first.x + second.x) / 2, (first.y + second.y) / 2)});
    m_pDictationPage = control->GetPage();
    ImportDictation();
}

void CBookView::ImportDictation() {
    std::string path;
    if (!m_pDictationCopy || !m_pDictationPage ||
        !GetPlatformInterface().ShowOpenFileDialog("Dictation", ".txt", &path) || path.empty()) {
        ForgetDictationEdit();
        return;
    }
    CBookEditUpload* upload = CBookEditUpload::create();
    std::vector<CDictationInfo> list;
    // The whole list is gathered before the book is touched, so a failure here leaves the old mark
    // as it was.
    if (!CollectDictationWords(path, upload, &list)) {
        ForgetDictationEdit();
        return;
    }
    CPageFixRscDictation* target = m_pDictationTarget;
    // A list without words cannot make a new mark. For an existing one the user is asked, and the
    // edit stays held until OnEmptyDictationAnswer ends it.
    if (list.empty()) {
        if (!target) {
            ShowAutoClearMsg("no words found");
            ForgetDictationEdit();
            return;
        }
        GetDialogServices().ShowMessageBoxFor("words not found, do you want to delete this rsc ?",
                                              {{"@btntxt_ok", kDeleteChantsOk}, {"@btntxt_cancel", 0}}, this,
                                              msgbox_selector(CBookView::OnEmptyDictationAnswer));
        return;
    }
    m_pDictationCopy->list = std::move(list);
    // An existing mark is changed on the page it belongs to; a new one goes to the page the area
    // was drawn on.
    CBookPageInfo* page = target ? m_pBook->FindPageOfFixRsc(target) : m_pDictationPage;
    if (target) {
        upload->KeepEarlier(target);
        target->CopyFrom(m_pDictationCopy);
    } else {
        page->AddFixRsc(m_pDictationCopy);
        upload->KeepAdded(page, m_pDictationCopy);
        m_pOwner->ShowToolLayer();
    }
    if (page)
        page->SortFixRsc();
    ForgetDictationEdit();
    UploadEdit(upload, nullptr);
}

bool CBookView::CollectDictationWords(const std::string& path, CBookEditUpload* upload,
                                      std::vector<CDictationInfo>* list) {
    // Either kind of slash ends the folder: lists/unit1.txt gives lists/, and a bare file name
    // gives an empty folder.
    const size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::vector<std::string> words;
    if (!vqDictationListReader::ReadWords(path, &words)) {
        ShowAutoClearMsg("can not open file");
        return false;
    }
    auto durationMs = [](const std::string& file) { return GetPlatformInterface().GetMediaDuration(file); };
    for (const std::string& word : words) {
        const std::string voice = vqDictationListReader::FindVoice(folder, word, durationMs);
        // One word without a voice file fails the whole list, so that no half-filled mark reaches
        // the book.
        if (voice.empty()) {
            ShowAutoClearMsg(("can not found voice file: " + folder + word + ".mp3").c_str());
            return false;
        }
        std::string name;
        int64_t size = 0;
        if (!DupFileToDownloadDir(voice, &name, &size, "imfile", false) || name.empty()) {
            ShowAutoClearMsg("dup file fail");
            return false;
        }
        // The length is measured in milliseconds and kept in seconds: 2500 becomes 2.5.
        list->push_back({word, name, static_cast<float>(durationMs(voice)) / 1000});
        upload->AddFile(name, 0, 0);
    }
    return true;
}

void CBookView::OnEmptyDictationAnswer(int, int buttonId, void*, void*) {
    // The mark may have left the book while the question stood open; the page is then null and
    // nothing is removed. The edit is ended whatever the answer.
    CBookPageInfo* page = m_pDictationTarget ? m_pBook->FindPageOfFixRsc(m_pDictationTarget) : nullptr;
    if (buttonId == kDeleteChantsOk && page && page->RemoveFixRsc(m_pDictationTarget)) {
        RebuildPageControls();
        m_pBook->SaveBook();
    }
    ForgetDictationEdit();
}

void CBookView::ForgetDictationEdit() {
    Release(m_pDictationCopy);
    Release(m_pDictationTarget);
    m_pDictationPage = nullptr;
}

bool CBookView::PickPageImage(const char* folderKey, std::string* name, int* width, int* height) {
    std::string path;
    if (!GetPlatformInterface().ShowOpenFileDialog(folderKey, ".jpg", &path) || path.empty())
        return false;
    int64_t size = 0;
    // A picked file far past any page's picture is not read into memory at all.
    std::unique_ptr<char, decltype(&std::free)> bytes(vq_file_size(path.c_str()) > kMaxPagePictureBytes
                                                          ? nullptr
                                                          : vq_read_file(path.c_str(), &size, 0, 1, 0, 0),
                                                      &std::free);
    // Decoding gives the picture's size and shows that the file can be read as one, both before it
    // is duplicated.
    cocos2d::image::Pixels pixels;
    if (!bytes || size <= 0 ||
        !cocos2d::image::decode(reinterpret_cast<const uint8_t*>(bytes.get()), static_cast<size_t>(size),
                                pixels) ||
        pixels.width <= 0 || pixels.height <= 0) {
        ShowAutoClearMsg("can not open image file");
        return false;
    }
    int64_t copied = 0;
    if (!DupFileToDownloadDir(path, name, &copied, "image", false) || name->empty()) {
        ShowAutoClearMsg("dup file fail");
        return false;
    }
    *width = pixels.width;
    *height = pixels.height;
    return true;
}

bool CBookView::AddPage() {
    const int index = CurrentPageIndex();
    const std::vector<CBookPageInfo*>& pages = m_pBook->GetPages();
    std::string name;
    int width = 0;
    int height = 0;
    // The file dialog stands last in the test, so it does not open for an index out of range or a
    // book already at kMaxPages.
    if (index < 0 || index >= static_cast<int>(pages.size()) || pages.size() >= CBookInfo::kMaxPages ||
        !PickPageImage("AddPage", &name, &width, &height))
        return false;
    CBookPageInfo* page = CBookPageInfo::create();
    // The new page takes the number of the page now shown. It is not in the book yet: it goes
    // along as the pending page, and OnEditUploaded inserts it once the upload is stored.
    page->Set(m_pBook, pages[static_cast<size_t>(index)]->no, name.c_str(), width, height);
    CBookEditUpload* upload = CBookEditUpload::create();
    upload->AddFile(name, width, height);
    UploadEdit(upload, page);
    return true;
}

bool CBookView::ReplacePage() {
    const int index = CurrentPageIndex();
    const std::vector<CBookPageInfo*>& pages = m_pBook->GetPages();
    std::string name;
    int width = 0;
    int height = 0;
    if (index < 0 || index >= static_cast<int>(pages.size()) ||
        !PickPageImage("ReplacePage", &name, &width, &height))
        return false;
    CBookPageInfo* page = pages[static_cast<size_t>(index)];
    CBookEditUpload* upload = CBookEditUpload::create();
    // Unlike an added page, the replaced picture goes into the book at once, so the upload is
    // given the page before its fields are overwritten.
    upload->KeepPageImage(page);
    page->img = name;
    page->w = width;
    page->h = height;
    upload->AddFile(name, width, height);
    UploadEdit(upload, nullptr);
    return true;
}

void CBookView::UploadEdit(CBookEditUpload* upload, CBookPageInfo* pendingPage) {
    // One upload runs at a time; a new edit cancels the one still under way.
    if (m_pUpload) {
        m_pUpload->Cancel();
        m_pUpload->release();
    }
    upload->retain();
    m_pUpload = upload;
    // The edit shows on the pages at once, without waiting for the upload's answer.
    RebuildPageControls();
    // Nothing else need hold a page that is not in the book yet; OnEditUploaded gives this
    // reference back.
    if (pendingPage)
        pendingPage->retain();
    // The callback keeps a plain pointer to the view, which is why the destructor cancels an
    // upload that is still running.
    upload->Start([this, pendingPage](bool stored) { OnEditUploaded(stored, pendingPage); });
}

void CBookView::OnEditUploaded(bool stored, CBookPageInfo* pendingPage) {
    // It is still telling us.
    if (m_pUpload) {
        m_pUpload->autorelease();
        m_pUpload = nullptr;
    }
    if (stored && pendingPage) {
        const int index = m_pBook->InsertPage(pendingPage);
        // The number of pages has changed, so the table or column is made anew; building the
        // existing controls again would not be enough.
        Rebuild();
        if (index >= 0)
            GoToPage(index);
    }
    if (pendingPage)
        pendingPage->release();
    // Done after a failure too, so that the controls show whatever the pages hold now. The book
    // itself is saved just when the upload was stored.
    RebuildPageControls();
    if (stored)
        m_pBook->SaveBook();
}

// Builds the loaded controls again in place and keeps the scroll position, whereas Rebuild makes
// the table or column and the drawing layer new.
void CBookView::RebuildPageControls() {
    for (int i = 0; i < static_cast<int>(m_pBook->GetPages().size()); ++i) {
        if (CLCBookPage* control = PageControlAt(i))
            control->Build();
    }
}

void CBookView::AskDeleteChantsOfPage() {
    const int index = CurrentPageIndex();
    const std::vector<CBookPageInfo*>& pages = m_pBook->GetPages();
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return;
    const std::string label = m_pBook->PageNumberToLabel(pages[static_cast<size_t>(index)]->no);
    char question[256];
    std::snprintf(question, sizeof question, "do you realy want to delete all chants of page %s ?",
                  label.c_str());
    // The index is remembered, so that turning pages while the question is open does not change
    // which page is meant. The answer checks it against the page count again.
    m_nChantsPage = index;
    GetDialogServices().ShowMessageBoxFor(question, {{"@btntxt_ok", kDeleteChantsOk}, {"@btntxt_cancel", 0}},
                                          this, msgbox_selector(CBookView::OnDeleteChantsAnswer));
}

void CBookView::OnDeleteChantsAnswer(int, int buttonId, void*, void*) {
    const std::vector<CBookPageInfo*>& pages = m_pBook->GetPages();
    if (buttonId != kDeleteChantsOk || m_nChantsPage < 0 || m_nChantsPage >= static_cast<int>(pages.size()))
        return;
    // Playback goes first, because the playlist and the highlight may refer to chants about to be
    // removed.
    StopPlayback();
    // With no chant removed there is nothing to draw again or to save.
    if (pages[static_cast<size_t>(m_nChantsPage)]->RemoveFixRscOfKind(CPageFixRscBase::kChant) == 0)
        return;
    if (CLCBookPage* control = PageControlAt(m_nChantsPage))
        control->Build();
    m_pBook->SaveBook();
}

bool CBookView::ShowDirectory() {
    // One side panel is open at a time, and a book without chapters has no directory to show.
    if (m_pPanel || m_pBook->GetChapters().empty())
        return false;
    const CCPoint origin = convertToWorldSpace(CCPointZero);
    const CCSize size = getContentSize();
    CBookSidePanel* panel =
        CBookSidePanel::create(CCRect(origin.x, origin.y, size.width, size.height), "@btntxt_dir");
    if (!panel)
        return false;
    AddChapterRows(panel, m_pBook->GetChapters());
    return OpenPanel(panel, event_selector(CBookView::OnDirectoryEvent));
}

// In tree order, indented two blanks a level; a chapter with a page label is tapped for its page.
void CBookView::AddChapterRows(CBookSidePanel* panel, const std::vector<CBookKPInfo*>& chapters) {
    for (CBookKPInfo* chapter : chapters) {
        const int depth = chapter->Depth();
        // With a font size of 30 a top-level chapter is written at 45 and a deeper one, at
        // whatever depth, at 36.
        const float size = 1.5f * m_fFontSize * (depth == 0 ? 1 : 0.8f);
        // A chapter without a page label or with a negative number gets the value -1 and becomes a
        // row that cannot be tapped.
        const bool labelled = !chapter->page.empty() && chapter->pageNo >= 0;
        panel->AddRow(std::string(2 * static_cast<size_t>(depth), ' ') + chapter->name, size,
                      labelled ? chapter->page : "", labelled ? chapter->pageNo : -1);
        AddChapterRows(panel, chapter->children);
    }
}

bool CBookView::OpenPanel(CBookSidePanel* panel, SEL_EventHandler handler) {
    panel->SetHandler(this, handler, nullptr);
    if (!panel->Show()) {
        panel->ClearHandler();
        return false;
    }
    // Retained once it shows; a panel that failed to show is left to the autorelease pool.
    panel->retain();
    m_pPanel = panel;
    return true;
}

void CBookView::RemovePanel() {
    // Read before DropPanel clears the flag. The dictation list had set the tool mask, and closing
    // the tool gives the pages back. The destructor uses DropPanel instead, which leaves the owner
    // alone.
    const bool heldPages = m_pPanel && m_bPanelHoldsPages;
    DropPanel();
    if (heldPages && m_pOwner)
        m_pOwner->CloseTool();
}

void CBookView::DropPanel() {
    CBookSidePanel* panel = m_pPanel;
    if (!panel)
        return;
    m_pPanel = nullptr;
    m_bPanelHoldsPages = false;
    m_panelMarks.clear();
    panel->ClearHandler();
    panel->removeFromParent();
    // A tap on one of its rows may be what removes it: it lives to the end of the frame.
    panel->autorelease();
}

bool CBookView::OnDirectoryEvent(int id, void* p1, void*, void*) {
    if (id == CPopLayer::kClosed) {
        RemovePanel();
        return true;
    }
    if (id == CBookSidePanel::kEventCloseRow) {
        RemovePanel();
        if (m_pOwner)
            m_pOwner->CloseTool();
        return true;
    }
    if (id != CBookSidePanel::kEventRow)
        return false;
    // The row carries a page number, not an index, so the page is looked up and the first with
    // that number is taken. When none has it, the panel stays open.
    const int number = IndexOf(p1);
    const std::vector<CBookPageInfo*>& pages = m_pBook->GetPages();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]->no != number)
            continue;
        RemovePanel();
        GoToPage(static_cast<int>(i));
        if (m_pOwner)
            m_pOwner->CloseTool();
        break;
    }
    return true;
}

bool CBookView::ShowDictationList() {
    if (m_pPanel || m_pBook->GetChapters().empty() || !m_pBook->HasDictation())
        return false;
    if (m_pClipView) {
        m_pClipView->removeFromParentAndCleanup(true);
        m_pClipView = nullptr;
    }
    if (m_pOwner) {
        m_pOwner->CloseTool();
        // Paging and keys wait while the list is open; closing the tool gives them back.
        m_pOwner->SetToolMask(kListToolMask);
    }
    StopPlayback();
    const CCPoint origin = convertToWorldSpace(CCPointZero);
    const CCSize size = getContentSize();
    CBookSidePanel* panel =
        CBookSidePanel::create(CCRect(origin.x, origin.y, size.width, size.height), "@dictation_title");
    if (panel) {
        AddDictationRows(panel);
        if (OpenPanel(panel, event_selector(CBookView::OnDictationListEvent))) {
            m_bPanelHoldsPages = true;
            return true;
        }
    }
    // The panel did not open, so the marks gathered for its rows and the tool mask set above are
    // taken back.
    m_panelMarks.clear();
    if (m_pOwner)
        m_pOwner->CloseTool();
    return false;
}

// Under the name of each top-level chapter, one row per mark naming the chapter of its page.
void CBookView::AddDictationRows(CBookSidePanel* panel) {
    // unit is the top-level chapter of the mark before. Marks in chapters A, A and B give the rows
    // A, mark, mark, B, mark. A mark outside the chapters sets it to null, so the next chapter is
    // named again.
    const CBookKPInfo* unit = nullptr;
    const std::string format = GetRscString("@dictation_count", "%d");
    for (CBookPageInfo* page : m_pBook->GetPages()) {
        const CBookKPInfo* chapter = m_pBook->FindChapterByPage(page->no);
        const CBookKPInfo* top = chapter;
        // Climbs to the root of the chapter tree; a page that belongs to no chapter stays at null.
        while (top && top->parent)
            top = top->parent;
        for (CPageFixRscBase* rsc : page->GetFixRsc()) {
            auto* mark = dynamic_cast<CPageFixRscDictation*>(rsc);
            if (!mark)
                continue;
            if (top && top != unit)
                panel->AddRow(top->name, 1.2f * m_fFontSize, "", -1);
            unit = top;
            std::string count = format;
            // Put in by text replacement, so that a translated string without %d is shown as it
            // stands.
            if (const size_t at = count.find("%d"); at != std::string::npos)
                count.replace(at, 2, std::to_string(mark->list.size()));
            // The row's value is the place in m_panelMarks that the mark takes right after, so the
            // two must stay in step. A page without a chapter is named by its label.
            panel->AddRow("  " + (chapter ? chapter->name : m_pBook->PageNumberToLabel(page->no)),
                          m_fFontSize, count, static_cast<int>(m_panelMarks.size()));
            m_panelMarks.push_back(mark);
        }
    }
}

bool CBookView::OnDictationListEvent(int id, void* p1, void*, void*) {
    if (id != CPopLayer::kClosed && id != CBookSidePanel::kEventCloseRow && id != CBookSidePanel::kEventRow)
        return false;
    const int row = IndexOf(p1);
    // Looked up before RemovePanel, which clears m_panelMarks. p1 holds a row number in a row
    // event alone, so the event is tested before the number is used.
    CPageFixRscDictation* mark =
        id == CBookSidePanel::kEventRow && row >= 0 && static_cast<size_t>(row) < m_panelMarks.size()
            ? m_panelMarks[static_cast<size_t>(row)]
            : nullptr;
    RemovePanel();
    if (mark)
        OpenDictation(mark);
    return true;
}

void CBookView::OpenDictation(CPageFixRscDictation* mark) {
    // The words are handed over as a JSON object of this call; a mark that cannot be written and a
    // tool that does not open give the user the same notice.
    vqJson words;
    if (!mark->ToJson(&words) || !GetClassroomToolServices().OpenDictation(words, false))
        ShowAutoClearMsg("@ctb_dictation_unavailable");
}
