/*
 * Puts a scrolling CListView into the control tree and passes calls on to it; while there is no
 * list, calls do nothing, use the control itself or give an empty answer. The list is made once,
 * from parameters, a layout widget or another control, or is swapped in from outside. Its events
 * come back through OnListEvent and leave again through the control's own event. That link is made
 * by Adopt and must be cut by Release before the control gives a list up. Searches by name cover
 * both the control's children and the list's container, where the rows are.
 */
#include "ui/widgets/content/CLCListView.h"

#include "engine/core/CCArray.h"
#include "engine/core/ui/ListView.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace cocos2d;

namespace {

// The layout's scroll directions (none, vertical, horizontal, both) as the list's; false for values
// the list has no direction for, which keep its default view.
bool ListDirection(int widgetDirection, int* out) {
    // Indexed by the layout's value: vertical, 1 there, is 1 here, and horizontal, 2 there, is 0
    // here. "None" is a known value too and is passed on as -1.
    static const int kDirections[] = {-1, 1, 0, 2};
    if (widgetDirection < 0 || widgetDirection > 3)
        return false;
    *out = kDirections[widgetDirection];
    return true;
}

// Looks one level deep and appends in child order, skipping nodes that are not controls. A null
// node adds nothing.
void CollectControls(CCNode* node, std::vector<CLCBase*>* controls) {
    CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (CLCBase* control = CLCBase::AsControl(children->objectAtIndex(i)))
            controls->push_back(control);
    }
}

}  // namespace

CLCListView::CLCListView() {
    typeCode = kTypeCode;
}

CLCListView::~CLCListView() {
    // The node tree may keep the list alive a little longer: it must not report to a dead control.
    if (listView)
        Release(listView);
}

// The list gets the address of a member of this control, so the link must not outlive the control.
void CLCListView::Adopt(CListView* list) {
    list->SetOwner(&event);
    list->SetHandler(this, event_selector(CLCListView::OnListEvent), nullptr);
}

void CLCListView::Release(CListView* list) {
    list->SetOwner(nullptr);
    list->ClearHandler();
}

CListView* CLCListView::MakeList(const CCSize& viewSize, std::optional<int> direction) {
    CListView* list = CListView::create();
    if (!list)
        return nullptr;
    list->ignoreAnchorPointForPosition(false);
    list->setAnchorPoint(CCPointZero);
    list->setPosition(CCPointZero);
    // Without a direction the list is not given a view size here and stays as it was created.
    if (direction) {
        list->InitWithViewSize(viewSize, *direction, -1);
        list->setContentSize(viewSize);
    }
    Adopt(list);
    CLCBase::addChild(list);
    listView = list;
    return list;
}

// A list that already exists is kept, and then neither the direction nor the size is applied to
// it.
bool CLCListView::InitList(int direction, int tag, const char* listName, CCPoint position, CCSize size) {
    setOpacity(0);
    setPosition(position);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPointZero);
    // Named explicitly because this class's own setContentSize would also resize the list's
    // content.
    CLCBase::setContentSize(size);
    if (!listView)
        MakeList(size, direction);
    setTag(tag);
    name = listName ? listName : "";
    lazyBuild = false;
    return true;
}

// Sets the visible window, and the control's own size with it. The list's content size, which can
// be larger, is changed by setContentSize.
void CLCListView::SetViewSize(const CCSize& size) {
    if (listView)
        listView->setViewSize(size);
    CLCBase::setContentSize(size);
}

CCSize CLCListView::GetViewSize() {
    return listView ? listView->getViewSize() : CLCBase::getContentSize();
}

void CLCListView::setContentSize(const CCSize& size) {
    if (listView)
        listView->setContentSize(size);
    CLCBase::setContentSize(size);
}

// With a list this is the size of its content, not of the control; code that needs the control's
// own size must ask CLCBase.
const CCSize& CLCListView::getContentSize() const {
    return listView ? listView->getContentSize() : CLCBase::getContentSize();
}

CCPoint CLCListView::GetContentOffset() {
    return listView ? listView->getContentOffset() : CCPointZero;
}

CCArray* CLCListView::GetItems() {
    return listView ? listView->getChildren() : getChildren();
}

int CLCListView::GetCellCount() {
    return listView ? listView->GetCellCount() : 0;
}

bool CLCListView::AppendCell(vqListViewCellNodeData* data) {
    return listView && listView->InsertCell(-1, data, -1);
}

CCNode* CLCListView::GetItemAt(int row) {
    return listView && row >= 0 ? listView->GetNodeAt(row) : nullptr;
}

vqListViewCellNodeData* CLCListView::GetCellAt(int row) {
    CListViewCellInfo* cell = listView && row >= 0 ? listView->GetCellAt(row) : nullptr;
    return cell ? cell->GetData() : nullptr;
}

int CLCListView::GetNodeIndex(const void* node) {
    return listView ? listView->GetNodeIndex(node) : -1;
}

void CLCListView::ScrollToCell(vqListViewCellNodeData* data) {
    if (listView)
        listView->EnsureCellVisible(data);
}

void CLCListView::UpdateCell(vqListViewCellNodeData* data) {
    if (listView)
        listView->UpdateCellSize(data);
}

void CLCListView::SetContentOffset(CCPoint offset, bool animated) {
    if (listView)
        listView->setContentOffset(offset, animated);
}

void CLCListView::Relayout(int mode) {
    if (listView)
        listView->Relayout(mode);
}

// The template is cloned before it is taken out, since removing it may free it. It leaves the tree
// even when cloning fails, so it never stays behind among the rows.
CLCBase* CLCListView::AddRowFromTemplate(const char* name, int order) {
    CLCBase* source = FindByName(name);
    CLCBase* row = source ? CLCBase::Clone(source) : nullptr;
    if (source)
        source->removeFromParent();
    if (!row)
        return nullptr;
    // A template may be hidden in the layout; its row has to be seen.
    row->setVisible(true);
    row->SetLayoutOrder(order, 0, 0);
    AddItem(row, -1);
    return row;
}

bool CLCListView::AddItem(CCNode* node, int index) {
    if (!listView || !node)
        return false;
    // The row is placed by its bottom left corner, whatever anchor it came with.
    node->setAnchorPoint(CCPointZero);
    return listView->InsertCell(index, vqListViewCellNodeData::createWithNode(node), -1);
}

bool CLCListView::RemoveCell(vqListViewCellNodeData* data) {
    return listView && listView->RemoveCell(data);
}

void CLCListView::RemoveAll() {
    if (listView)
        listView->RemoveAllCells();
}

void CLCListView::SetTouchViewRect(const CCRect& rect, bool clip) {
    if (listView)
        listView->setTouchViewRect(rect, clip);
}

CCRect CLCListView::GetTouchViewRect() {
    return listView ? listView->getTouchViewRect() : CCRect();
}

// The new list takes over position, sizes and anchor of the old one; if there was none, it keeps
// its own. Null or the current list changes nothing, which also keeps the current one from being
// removed and added again.
void CLCListView::ReplaceList(CListView* list) {
    if (!list || list == listView)
        return;
    if (listView) {
        list->ignoreAnchorPointForPosition(false);
        list->setPosition(listView->getPosition());
        list->setContentSize(listView->getContentSize());
        list->setAnchorPoint(listView->getAnchorPoint());
        list->setViewSize(listView->getViewSize());
        // The link is cut first: after removeFromParent the old list may be gone, or live on
        // elsewhere and still report here.
        Release(listView);
        listView->removeFromParent();
    }
    listView = list;
    Adopt(list);
    CLCBase::addChild(list);
}

// Ids and data pass unchanged, and the handler's answer goes back to the list.
bool CLCListView::OnListEvent(int id, void* data1, void* data2, void*) {
    return event.Fire(id, data1, data2);
}

// Checks this control first, then goes depth first through its children and after them the rows;
// the first hit wins.
CLCBase* CLCListView::FindByName(const char* text) {
    if (!text)
        return nullptr;
    if (name == text)
        return this;
    std::vector<CLCBase*> controls;
    CollectControls(this, &controls);
    if (listView)
        CollectControls(listView->getContainer(), &controls);
    for (CLCBase* control : controls) {
        if (CLCBase* hit = control->FindByName(text))
            return hit;
    }
    return nullptr;
}

// Compares just the controls one level down, not this control nor anything nested: a button inside
// a row is found by FindByName but not here.
CLCBase* CLCListView::FindRow(const char* text) {
    std::vector<CLCBase*> controls;
    CollectControls(this, &controls);
    if (listView)
        CollectControls(listView->getContainer(), &controls);
    for (CLCBase* control : controls) {
        if (text && control->name == text)
            return control;
    }
    return nullptr;
}

// Refuses a widget that is not a list view, and a control that already has its list.
bool CLCListView::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    auto* source = dynamic_cast<ui::ListView*>(widget);
    if (!source || listView)
        return false;
    const CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    setColor(source->getBackGroundColor());
    // Clamped before the cast, which would wrap: 300 would become 44 instead of 255.
    setOpacity(static_cast<GLubyte>(std::clamp(source->getBackGroundColorOpacity(), 0, 255)));
    int direction = -1;
    const bool known = ListDirection(source->getDirection(), &direction);
    // Uses the control's size as PlaceOverWidget left it. An unknown direction is passed as no
    // direction, not as -1, which stands for "none".
    MakeList(CLCBase::getContentSize(), known ? std::optional<int>(direction) : std::nullopt);
    return CLCBase::InitFromWidget(widget, anchorOffset);
}

bool CLCListView::CopyFrom(const CLCBase* src) {
    auto* source = dynamic_cast<CLCListView*>(const_cast<CLCBase*>(src));
    if (!source || source == this || listView)
        return CLCBase::CopyFrom(src);
    setOpacity(source->getOpacity());
    setColor(source->getColor());
    // Asks the base on both sides: the source's own getContentSize would answer with its list's
    // content size.
    CLCBase::setContentSize(source->CLCBase::getContentSize());
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(source->getAnchorPoint());
    setPosition(source->getPosition());
    const int direction = source->listView && source->listView->IsVertical() ? 1 : 0;
    MakeList(source->GetViewSize(), direction);
    // MakeList has set the content size to the view size; this brings back the source's scrollable
    // extent.
    if (source->listView)
        listView->setContentSize(source->listView->getContentSize());
    return CLCBase::CopyFrom(src);
}

// Empties the list but keeps it with its handler, so a later InitList finds it and makes no second
// one.
void CLCListView::ResetBeforeInit() {
    if (listView)
        listView->RemoveAllCells();
}
