/*
 * Runs a bar of items that each drop a list of options in an overlay scene pushed over the current
 * one. SetItemCount must come first, since texts, options and handlers address existing items by
 * index. A click goes through OnItemEvent to OpenDropList, and a tapped option goes through
 * OnOptionTouched to SelectOption, which asks the item's handler before changing anything. The
 * open fields describe the one overlay and are set together in OpenDropList. CloseDropList only
 * starts the slide-out; DropOverlay removes the scene and clears the fields.
 */
#include "ui/widgets/popups/CGradeMenubar.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/vqEventIds.h"
#include "ui/common/vqPopupScene.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CGradeMenuTemplate.h"

#include <cstdint>
#include <memory>

using namespace cocos2d;

namespace {

constexpr ccColor3B kShadeColour = {128, 128, 128};
constexpr GLubyte kShade = 128;
constexpr int kOptionTouchEnded = 2;

void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromUserData(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

void SetShown(CLCBase* parent, const char* name, bool shown) {
    if (CLCBase* control = parent ? parent->FindByName(name) : nullptr)
        control->setVisible(shown);
}

// Counts controls only, because a node may have other children that are no grid cells.
int ControlChildCount(CCNode* node) {
    int count = 0;
    if (CCArray* children = node->getChildren()) {
        for (unsigned i = 0; i < children->count(); ++i)
            count += CLCBase::IsControl(static_cast<CCNode*>(children->objectAtIndex(i))) ? 1 : 0;
    }
    return count;
}

}  // namespace

CGradeMenubar* CGradeMenubar::create(float layoutWidth) {
    // The unique_ptr deletes a bar whose setup fails; on success the autorelease pool takes over.
    std::unique_ptr<CGradeMenubar> bar(new CGradeMenubar());
    if (!bar->InitWithWidth(layoutWidth))
        return nullptr;
    bar->autorelease();
    return bar.release();
}

// An open list holds the bar, so a bar that dies has none.
CGradeMenubar::~CGradeMenubar() = default;

bool CGradeMenubar::InitWithWidth(float width) {
    CGradeMenuTemplate& look = GetGradeMenuTemplate();
    // The shared template is replaced, not just this bar's view of it: older bars clone their next
    // items from the new one as well.
    look.Reload();
    if (!look.barPanel || !look.itemTemplate)
        return false;
    if (!InitWithSize(look.barPanel->getContentSize(), CCPointZero, ccWHITE))
        return false;
    setOpacity(255);
    // A width of 0 keeps the layout width the bar already has.
    if (width != 0)
        layoutWidth = width;
    if (!CopyFrom(look.barPanel))
        return false;
    lazyBuild = false;
    return true;
}

void CGradeMenubar::cleanup() {
    // The parent still holds the bar here, so the overlay's hold can go at once.
    DropOverlay(true);
    CLCLayout::cleanup();
}

// The drop rectangle is the largest area a list may fill. It is read when a list is built, so one
// that is already open keeps its place.
void CGradeMenubar::SetFrame(const CCPoint& position, const CCSize& size, const CCRect& drop) {
    setPosition(position);
    setContentSize(size);
    dropRect = drop;
    LayoutItems();
}

void CGradeMenubar::ClearItems() {
    // This goes first because closing still looks up the open item to reset its arrow and check
    // mark.
    DropOverlay();
    for (CGradeMenuItem& item : items) {
        // The handler is cleared before removal, so a control that someone else still holds cannot
        // call the bar.
        item.control->event.SetHandler(nullptr, nullptr, nullptr);
        item.control->removeFromParent();
    }
    items.clear();
}

// A count above kMaxItems is ignored and leaves the present items alone; 0 just clears the bar.
// Otherwise all items are made anew, and their texts, options and handlers must be set again.
void CGradeMenubar::SetItemCount(int count) {
    if (count > kMaxItems)
        return;
    ClearItems();
    const CGradeMenuTemplate& look = GetGradeMenuTemplate();
    for (int i = 0; i < count; ++i) {
        auto* control = dynamic_cast<CLCCheckButton*>(CLCBase::Clone(look.itemTemplate));
        if (!control)
            continue;
        // The record's index, so that a skipped clone leaves no control naming another item.
        const int index = GetItemCount();
        control->setVisible(true);
        control->event.SetHandler(this, event_selector(CGradeMenubar::OnItemEvent), AsUserData(index));
        addChild(control);
        // The item's record is not in the list yet, so a listener should work on the control it is
        // given rather than on the index.
        event.Fire(kEventItemCreated, AsUserData(index), control);
        CGradeMenuItem item;
        item.control = control;
        item.label = FindChildAs<CLCText>(control, "Label_14");
        if (item.label)
            item.label->SetOverflowEllipsis(true, "..");
        item.marker = control->FindByName("Panel_55");
        if (item.marker)
            item.marker->setVisible(false);
        // The layout's other samples of an item (a date column's texts) belong to no plain item.
        for (const char* sample : {"Label_14_0", "Label_14_0_1_2", "Label_14_0_1", "Label_14_0_1_2_3"})
            SetShown(control, sample, false);
        items.push_back(item);
        // Has to follow push_back, since ShowArrow finds the control through the record.
        ShowArrow(index, false);
    }
    LayoutItems();
}

bool CGradeMenubar::SetItemText(int index, const char* text) {
    if (!IsItem(index))
        return false;
    CGradeMenuItem& item = items[index];
    if (item.label) {
        item.label->SetText(text ? text : "");
        item.label->setVisible(true);
    }
    if (item.marker)
        item.marker->setVisible(false);
    return true;
}

// Prepares a plain list without touching the item's text. selected is not checked: a value outside
// the options, such as -1, simply leaves no row highlighted.
bool CGradeMenubar::SetItemOptions(int index, const std::vector<std::string>& options, int selected) {
    if (!IsItem(index))
        return false;
    items[index].kind = 0;
    items[index].options = options;
    items[index].selected = selected;
    return true;
}

// Also puts the selected option on the item; when selected is out of range the old text stays.
bool CGradeMenubar::ShowItemOptions(int index, const std::vector<std::string>& options, int selected) {
    if (!SetItemOptions(index, options, selected))
        return false;
    if (selected >= 0 && selected < static_cast<int>(options.size()))
        SetItemText(index, options[selected].c_str());
    return true;
}

bool CGradeMenubar::SetItemGridOptions(int index, const std::vector<std::string>& options, int) {
    if (!IsItem(index) || options.size() > static_cast<size_t>(kMaxGridOptions))
        return false;
    items[index].kind = 1;
    items[index].options = options;
    // Option 0 counts as already chosen, so picking it first has no effect unless repeatsPick is
    // set.
    items[index].selected = 0;
    return true;
}

bool CGradeMenubar::SetItemHandler(int index, CCObject* target, SEL_GradeMenuChosen handler, int) {
    if (!IsItem(index))
        return false;
    items[index].target = target;
    items[index].handler = handler;
    items[index].extra = 0;
    return true;
}

bool CGradeMenubar::SetItemRepeatsPick(int index, bool repeats) {
    if (!IsItem(index))
        return false;
    items[index].repeatsPick = repeats;
    return true;
}

// Says whether the pick was accepted. With options A, B, C and 1 selected, picking 1 is refused
// unless repeatsPick is set, and 3 is out of range. Picking 2 calls the handler, and a false
// answer leaves everything as it was. Otherwise selected becomes 2 and the item shows C.
bool CGradeMenubar::SelectOption(int index, int option) {
    if (!IsItem(index) || (option == items[index].selected && !items[index].repeatsPick) || option < 0 ||
        option >= static_cast<int>(items[index].options.size()))
        return false;
    // This reference is good only up to the handler call; afterwards the item is looked up by
    // index again.
    CGradeMenuItem& item = items[index];
    if (item.handler && item.target && !(item.target->*item.handler)(option, item.extra))
        return false;
    // The handler may have rebuilt the items.
    if (!IsItem(index) || option >= static_cast<int>(items[index].options.size()))
        return true;
    items[index].selected = option;
    SetItemText(index, items[index].options[option].c_str());
    return true;
}

std::string CGradeMenubar::GetItemText(int index) const {
    return IsItem(index) && items[index].label ? items[index].label->text : std::string();
}

std::vector<std::string> CGradeMenubar::GetItemOptions(int index) const {
    return IsItem(index) ? items[index].options : std::vector<std::string>();
}

int CGradeMenubar::GetSelectedIndex(int index) const {
    return IsItem(index) ? items[index].selected : -1;
}

// The pointer leads into the item vector and goes stale once SetItemCount or ClearItems runs.
const CGradeMenuItem* CGradeMenubar::GetItem(int index) const {
    return IsItem(index) ? &items[index] : nullptr;
}

// Spreads items with equal gaps, ends included, up to maxGap. In a bar 750 wide with items of 150,
// three get gaps of (750 - 450) / 4 = 75 and start at 75, 300 and 525. Two would get 150; with
// maxGap 100 they are centred instead, at 175 and 425. Items too wide for the bar give a negative
// gap and overlap.
void CGradeMenubar::LayoutItems() {
    const int n = GetItemCount();
    if (n == 0)
        return;
    const CGradeMenuTemplate& look = GetGradeMenuTemplate();
    const float y = look.itemY;
    // Packed items stand side by side from the left edge, each by its own width.
    if (layoutMode == kPacked) {
        float x = 0;
        for (CGradeMenuItem& item : items) {
            item.control->setPosition(ccp(x, y));
            x += item.control->getContentSize().width;
        }
        return;
    }
    const float width = getContentSize().width;
    const float w = look.itemTemplate ? look.itemTemplate->getContentSize().width : 0;
    float gap = (width - n * w) / (n + 1);
    float x = gap;
    if (gap > look.maxGap) {
        gap = look.maxGap;
        x = (width - n * w - (n - 1) * gap) * 0.5f;
    }
    for (CGradeMenuItem& item : items) {
        item.control->setPosition(ccp(x, y));
        x += gap + w;
    }
}

void CGradeMenubar::ShowArrow(int index, bool open) {
    if (!IsItem(index))
        return;
    SetShown(items[index].control, "Image_33", open);
    SetShown(items[index].control, "Image_34", !open);
}

bool CGradeMenubar::OnItemEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int index = FromUserData(userData);
    if (!IsItem(index))
        return true;
    // A click on the open item slides its list away, and openIndex stays set until the slide has
    // ended.
    if (index == openIndex) {
        CloseDropList();
        return true;
    }
    // The list of another item goes at once, so that only one overlay is ever on the stack.
    DropOverlay();
    OpenDropList(index);
    return true;
}

// Each step that can fail comes before the scene is pushed, so an early return leaves the bar as
// if nothing had been clicked.
void CGradeMenubar::OpenDropList(int index) {
    CCSize size;
    CLCListView* list = BuildDropList(items[index], &size);
    if (!list)
        return;
    LCSlideLayer* layer = LCSlideLayer::create();
    // For a drop rectangle from y 100 to 900 and a list 300 high, the origin is at 600, so the
    // list's top meets the rectangle's top.
    LCScissorLayer::Rect rect;
    // Under the drop rectangle's top edge: a short list hangs from the bar rather than the screen's foot.
    rect.origin = ccp(dropRect.getMinX(), dropRect.getMaxY() - size.height);
    rect.size = size;
    rect.color = kShadeColour;
    // The shade starts invisible and fades to kShade in the same time as the list slides in.
    rect.opacity = 0;
    if (!layer || !layer->InitWithRect(rect))
        return;
    layer->SetSlideNode(list, &size);
    layer->fixedTime = true;
    layer->fixedDuration = kSlideSeconds;
    layer->callbackTarget = this;
    layer->callback = slide_selector(CGradeMenubar::OnSlideLayerEvent);
    CCScene* scene = vqWrapPopup(layer, kOverlayZOrder);
    if (!scene)
        return;
    CCDirector::sharedDirector()->pushScene(scene);
    ShowArrow(index, true);
    openLayer = layer;
    openList = list;
    openIndex = index;
    openScene = scene;
    // DropOverlay compares this pointer with the director's scenes, so the scene must not be freed
    // before then.
    openScene->retain();
    // The overlay calls the bar until its slide-out ends.
    retain();
    layer->runAction(CCFadeTo::create(kSlideSeconds, kShade));
    layer->SlideIn();
}

// Returns null without options or without a list in the layout; size is written only on success.
// The list starts with the whole drop rectangle and is cut down once the height of its rows is
// known.
CLCListView* CGradeMenubar::BuildDropList(const CGradeMenuItem& item, CCSize* size) {
    const CGradeMenuTemplate& look = GetGradeMenuTemplate();
    if (!look.hasListView || item.options.empty())
        return nullptr;
    CLCListView* list = CLCListView::create();
    if (!list || !list->InitList(CListView::kDirectionVertical, 0, "ListView_56", dropRect.origin, dropRect.size))
        return nullptr;
    list->EnsureTouchPriority(-getTouchPriority());
    list->setTouchEnabled(true);
    list->listView->spacing = 0;
    const float rowsHeight = item.kind == 1 ? AddGridRows(list, item) : AddPlainRows(list, item);
    list->event.SetHandler(this, event_selector(CGradeMenubar::OnListEvent), nullptr);
    // Ten rows of 90 make 900, so in a rectangle 800 high the list stays at 800 and scrolls. Three
    // rows shrink it to 270.
    const CCSize natural(dropRect.size.width, rowsHeight);
    *size = natural.height > dropRect.size.height ? dropRect.size : natural;
    list->SetViewSize(*size);
    list->setContentSize(*size);
    // The rows were added under the old size, so they are laid out again before the list is
    // scrolled to its start.
    list->Relayout(0);
    list->listView->ScrollToBeginning(false);
    return list;
}

void CGradeMenubar::ShowOption(CLCBase* row, const std::string& text, bool selected, bool cut) {
    const CGradeMenuTemplate& look = GetGradeMenuTemplate();
    auto* label = FindChildAs<CLCText>(row, "Label_33");
    if (!label)
        return;
    label->SetTextColor(selected ? look.selectedColour : look.normalColour);
    // The ellipsis is switched on before the text is set; plain rows pass false and keep their
    // label's own behaviour.
    if (cut)
        label->SetOverflowEllipsis(true, "..");
    label->SetText(text.c_str());
}

// Returns the summed row heights, from which the caller sizes the list.
float CGradeMenubar::AddPlainRows(CLCListView* list, const CGradeMenuItem& item) {
    const CGradeMenuTemplate& look = GetGradeMenuTemplate();
    float height = 0;
    for (size_t i = 0; i < item.options.size(); ++i) {
        CLCBase* row = CLCBase::Clone(look.plainRow);
        if (!row)
            continue;
        row->setVisible(true);
        if (CLCBase* check = row->FindByName("CheckBox_37"))
            check->removeFromParent();
        ShowOption(row, item.options[i], static_cast<int>(i) == item.selected, false);
        // The row carries its option's index, not its place in the list, so a skipped clone does
        // not shift later picks.
        row->setUserData(AsUserData(static_cast<int>(i)));
        list->AddTouchNodeWithScale(row, this, touchnode_selector(CGradeMenubar::OnOptionTouched), 1.0f, 1.01f);
        list->AddItem(row, -1);
        height += row->getContentSize().height;
    }
    return height;
}

// Fills rows from left to right, with as many columns as the template row has controls. With three
// columns, option 4 lands in column 4 % 3 = 1 of the second row, the cell CheckBox_2. A row that
// cannot be cloned ends the filling, and the height so far is returned.
float CGradeMenubar::AddGridRows(CLCListView* list, const CGradeMenuItem& item) {
    const CGradeMenuTemplate& look = GetGradeMenuTemplate();
    const int columns = look.gridRow ? ControlChildCount(look.gridRow) : 0;
    if (columns <= 0)
        return 0;
    float height = 0;
    // Holds the cells of the current row between passes and is refilled whenever column returns to
    // 0.
    CLCBase* cells[kGridCells] = {};
    for (size_t i = 0; i < item.options.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        if (column == 0) {
            CLCBase* row = CLCBase::Clone(look.gridRow);
            if (!row)
                return height;
            height += row->getContentSize().height;
            row->setVisible(true);
            // Cells start hidden and are shown as options reach them: five options in three
            // columns leave the last cell of the second row hidden.
            for (int c = 0; c < kGridCells; ++c) {
                const std::string name = "CheckBox_" + std::to_string(c + 1);
                cells[c] = row->FindByName(name.c_str());
                if (cells[c])
                    cells[c]->setVisible(false);
            }
            list->AddItem(row, -1);
        }
        // A template row with more controls than kGridCells has columns beyond the array; options
        // falling there are skipped.
        CLCBase* cell = column < kGridCells ? cells[column] : nullptr;
        if (!cell)
            continue;
        cell->setVisible(true);
        ShowOption(cell, item.options[i], static_cast<int>(i) == item.selected, true);
        cell->setUserData(AsUserData(static_cast<int>(i)));
        list->AddTouchNodeWithScale(cell, this, touchnode_selector(CGradeMenubar::OnOptionTouched), 1.0f, 1.01f);
    }
    return height;
}

// Resets the item's look at once and starts the slide-out. The overlay stays on the stack until
// OnSlideLayerEvent reports the end of the slide.
void CGradeMenubar::CloseDropList() {
    // A second slide-out would turn the first one around and bring the list back.
    if (closing)
        return;
    // Stays false when nothing is open, since no slide would end to reset it.
    closing = openLayer != nullptr;
    if (IsItem(openIndex)) {
        ShowArrow(openIndex, false);
        items[openIndex].control->SetChecked(false);
        items[openIndex].control->UpdateState();
    }
    if (openLayer) {
        // Stops a fade-in still under way, which would otherwise compete with the fade to 0.
        openLayer->stopAllActions();
        openLayer->runAction(CCFadeTo::create(kSlideSeconds, 0));
        openLayer->SlideOut();
    }
}

// Removes the overlay without animation and undoes what OpenDropList set up, including its retain
// on the bar. It does nothing when no list is open, so it can be called before any rebuild.
void CGradeMenubar::DropOverlay(bool releaseNow) {
    if (!openLayer)
        return;
    if (IsItem(openIndex)) {
        ShowArrow(openIndex, false);
        items[openIndex].control->SetChecked(false);
        items[openIndex].control->UpdateState();
    }
    // The layer may outlive this call, so it is cut off from the bar first.
    openLayer->callbackTarget = nullptr;
    openLayer->stopAllActions();
    CCDirector* director = CCDirector::sharedDirector();
    // Right after pushScene the overlay tops the stack but is not running until the next frame,
    // hence both tests. If neither holds, popping would take away someone else's scene.
    if (director->getRunningScene() == openScene || director->getSceneStackTopScene() == openScene)
        director->popScene();
    openScene->release();
    openScene = nullptr;
    openLayer = nullptr;
    openList = nullptr;
    openIndex = -1;
    closing = false;
    // The overlay's hold; otherwise let go after the caller is done with the bar.
    if (releaseNow)
        release();
    else
        autorelease();
}

void CGradeMenubar::OnSlideLayerEvent(LCSlideLayer* sender, int outsideTouch, int slidOut, int) {
    // A touch beside the list only begins the closing; the report that the slide has ended arrives
    // here later as slidOut.
    if (outsideTouch) {
        CloseDropList();
        return;
    }
    // A report from a layer that is no longer the open one must not tear down its successor.
    if (!slidOut || sender != openLayer)
        return;
    DropOverlay();
}

bool CGradeMenubar::OnListEvent(int id, void*, void*, void*) {
    // A tap on the part of the list without rows closes it like a touch outside.
    if (id != CListView::kEmptyTapped)
        return false;
    CloseDropList();
    return true;
}

void CGradeMenubar::OnOptionTouched(CCNode* node, int phase) {
    if (phase != kOptionTouchEnded || !node)
        return;
    // The index is copied because the handler called by SelectOption may rebuild the items and
    // reset openIndex.
    const int index = openIndex;
    // The slide-out starts before the handler runs, so the list goes away even when the handler
    // refuses the pick.
    CloseDropList();
    SelectOption(index, FromUserData(node->getUserData()));
}
