/*
 * Keeps a list of content items (text, pictures, documents, votes and so on) as controls in a list
 * view, each with a gap menu for inserting before it and, where its type allows, a note. Items
 * enter from JSON through Init, from an edit flow or from a web page import, and all of these end
 * in AddItemFromJson. The layout order shared by an item, its note and its gap menu decides both
 * the order on screen and the order in which SaveToJson writes. Edit flows and imports run
 * elsewhere and are polled by scheduler ticks, which take the result once it is done. Init must
 * come before the rest, since it supplies the list view, the width and the gap menu at the end.
 */
#include "ui/scene/CMultiContentEdit.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/scene/vqKeptContentItem.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCControlFactory.h"
#include "ui/widgets/content/CFetchGumboThread.h"
#include "ui/widgets/content/CHorImageMenu.h"
#include "ui/widgets/content/CLCContentGapMenu.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVote.h"
#include "ui/widgets/content/CShrinkNode.h"
#include "ui/widgets/content/vqTagMenu.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kTextColour = {33, 33, 33};
constexpr const char* kTagIcon = "images/multicontent/shrink.png";
const vqTagMenu::Items kMenuItems = {{"images/multicontent/toshrink.png", CMultiContentEdit::kMenuClose},
                                     {"images/multicontent/edit.png", CMultiContentEdit::kMenuEdit},
                                     {"images/multicontent/delete.png", CMultiContentEdit::kMenuDelete},
                                     {"images/multicontent/moveup.png", CMultiContentEdit::kMenuUp},
                                     {"images/multicontent/movedown.png", CMultiContentEdit::kMenuDown}};
constexpr float kGapMenuHeight = 100;
// Multiplied by the font scale in the constructor: a scale of 1.2 gives a font size of 42, and a
// text item then ranges from 84 (two font sizes) to 4200 (a hundred) in height.
constexpr float kStandardFontSize = 35;
constexpr GLubyte kFailureBoxOpacity = 200;
constexpr int kPlatformApp = 11;
constexpr int kWholeCountry = 0;
// A limit of this size or less counts as unset: PrepareEditFlow then leaves the flow's own limit
// value alone.
constexpr float kNoLimit = 0.1f;
// Pictures picked to show one below the other become single pictures; a nine-picture grid stays a list.
constexpr int kOneBelowTheOther = 1;
// As a view mode this makes AddEditResult write showmode 0; other view modes write 1.
constexpr int kGrid = 9;

// The types this editor makes controls for, and whether they take a note.
struct ItemType {
    int type;
    bool note;
};
// A type missing here is offered to the owner by MakeControl, and an edit result of such a type is
// dropped. Types 21 and 54 stand here but not among the new item types, so they can be loaded and
// edited but not started from a gap menu.
constexpr ItemType kItemTypes[] = {{10, false}, {21, true},  {22, true},  {23, true}, {30, true},
                                   {51, false}, {53, false}, {54, false}, {55, false}};
// The types a new item can be edited as.
constexpr int kNewItemTypes[] = {10, 22, 23, 30, 51, 53, 55};

// Returns null for an unknown type, which callers use as the test for "not ours". The pointer
// leads into the static table, so nobody frees it.
const ItemType* FindItemType(int type) {
    const auto* found = std::find_if(std::begin(kItemTypes), std::end(kItemTypes),
                                     [type](const ItemType& entry) { return entry.type == type; });
    return found == std::end(kItemTypes) ? nullptr : found;
}

// Packs a number into the pointer argument of an event. The receiver must cast back through
// intptr_t, as OnGapMenuEvent does, and must never dereference it.
void* IntData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

CCScheduler* Scheduler() {
    return CCDirector::sharedDirector()->getScheduler();
}

}  // namespace

CMultiContentEdit* CMultiContentEdit::create() {
    auto* editor = new CMultiContentEdit();
    editor->autorelease();
    return editor;
}

CMultiContentEdit::CMultiContentEdit() {
    items = CCArray::create();
    items->retain();
    designScale = GetScreenStateServices().GetDesignScale();
    fontSize = kStandardFontSize * GetScreenStateServices().GetFontScale();
    itemGap = CLCBase::GetDefaultGap();
    // A first grant by the zone of the platform app. Init can add to it for the app being edited
    // but never takes it away.
    hasPower = GetSessionUserServices().GetFirstPowerZone(kPlatformApp) == kWholeCountry;
}

// Both ticks and all handlers point at this object, so they are undone before the members go.
// DropFetcher also hides the waiting box, hence the test: without an import of its own the editor
// must leave that box alone.
CMultiContentEdit::~CMultiContentEdit() {
    Scheduler()->unscheduleSelector(schedule_selector(CMultiContentEdit::OnEditFlowTick), this);
    CC_SAFE_RELEASE_NULL(editRun);
    if (fetcher)
        DropFetcher();
    ForgetHandlers();
    CC_SAFE_RELEASE_NULL(items);
    CC_SAFE_RELEASE_NULL(listView);
}

// The cells may live on in the list view after the editor, so each handler that leads back here is
// cleared first. The releases match the retains made when the notes and gap menus were stored; the
// items themselves are released by the destructor, after this walk over them.
void CMultiContentEdit::ForgetHandlers() {
    for (unsigned i = 0; i < items->count(); ++i) {
        auto* item = static_cast<CLCBase*>(items->objectAtIndex(i));
        item->event.SetNextHandler(nullptr, nullptr, nullptr);
        // An item menu opened on the tag reports to the editor too, and hangs below the tag node
        // rather than in one of the editor's own collections.
        CCArray* tagChildren = item->tagNode ? item->tagNode->getChildren() : nullptr;
        for (unsigned j = 0; tagChildren && j < tagChildren->count(); ++j) {
            if (auto* menu = dynamic_cast<CHorImageMenu*>(static_cast<CCObject*>(tagChildren->objectAtIndex(j))))
                menu->ClearHandler();
        }
    }
    for (auto& [item, note] : notes) {
        note->event.SetNextHandler(nullptr, nullptr, nullptr);
        note->release();
    }
    notes.clear();
    for (auto& [item, menu] : gapMenus) {
        menu->event.ClearHandler();
        menu->release();
    }
    gapMenus.clear();
    if (lastGapMenu)
        lastGapMenu->event.ClearHandler();
    CC_SAFE_RELEASE_NULL(lastGapMenu);
}

bool CMultiContentEdit::Init(int app, CListView* list, int group, vqJson* content, int mask) {
    appId = app;
    // Zero or more is enough here, while the constructor asks for exactly zero. A negative zone
    // keeps what the constructor found.
    if (GetSessionUserServices().GetFirstPowerZone(app) >= 0)
        hasPower = true;
    // Retaining before releasing keeps the list alive when the same one is passed again.
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(listView);
    listView = list;
    groupId = group;
    insertMask = mask;
    // A width set before Init wins over that of the list view. Without either it stays 0, and the
    // controls are laid out with that.
    if (contentWidth == 0 && listView)
        contentWidth = listView->getViewSize().width;
    // The usable objects are gathered first so that the last one is known. With three nodes of
    // which the third is null, the second must carry the "last" flag, or the sort and layout at
    // the end would not happen.
    std::vector<vqJson*> elements;
    if (std::vector<vqJsonNode*>* list = content ? content->getArray("list") : nullptr) {
        for (vqJsonNode* node : *list) {
            if (vqJson* object = node ? node->getObject() : nullptr)
                elements.push_back(object);
        }
    }
    for (size_t i = 0; i < elements.size(); ++i)
        AddItemFromJson(nullptr, elements[i], i + 1 == elements.size());
    // The menu at the end belongs to no item, which is how an insertion from it comes to mean
    // "append". It starts open when there are no items; an item kept without a control counts as
    // one.
    lastGapMenu = MakeGapMenu(items->count() == 0, kLastOrder, nullptr);
    lastGapMenu->retain();
    AddCell(lastGapMenu);
    return true;
}

// The menu passes itself as user data, so OnGapMenuEvent knows which one spoke. The item is
// attached as plain user data and is null for the menu at the end. The result is autoreleased:
// whoever stores it must retain it.
CLCContentGapMenu* CMultiContentEdit::MakeGapMenu(bool open, int order, CLCBase* item) {
    CLCContentGapMenu* menu = CLCContentGapMenu::create();
    menu->designScale = designScale;
    menu->event.SetHandler(this, event_selector(CMultiContentEdit::OnGapMenuEvent), menu);
    menu->iconHeight = kGapMenuHeight * designScale;
    menu->SetUp(insertMask, open, contentWidth);
    // The gaps are halved before itemGap copies the result, so the order matters: a gap of 10
    // makes both gap and itemGap 5.
    menu->gap *= 0.5f;
    menu->borderGap *= 0.5f;
    menu->itemGap = menu->gap;
    menu->lrBorderGap = itemGap;
    menu->tbBorderGap = 0;
    menu->SetLayoutOrder(groupId, order, kGapMenuCell);
    menu->setUserData(item);
    return menu;
}

void CMultiContentEdit::AddCell(CLCBase* cell) {
    cell->setOpacity(opacity);
    if (listView)
        listView->AddNode(cell);
}

// Returns the control for an item, a kept item that carries the JSON along unread, or null when
// there is nothing worth keeping. A type outside the table goes to the owner through
// kEventOtherType, who may fill in a control and say whether it takes a note; if no control comes
// back, the item is kept.
CLCBase* CMultiContentEdit::MakeControl(vqJson* item, bool* noteAllowed) {
    const int type = item->getInt("type", 0);
    const ItemType* known = FindItemType(type);
    CLCControlFactory::MakeControl make = known ? CLCControlFactory::ForContentCode(type) : nullptr;
    if (!make) {
        OtherType other;
        other.type = type;
        other.item = item;
        Fire(kEventOtherType, &other, nullptr);
        *noteAllowed = other.noteAllowed;
        return other.control ? other.control : vqKeptContentItem::create(item);
    }
    *noteAllowed = known->note;
    CLCBase* control = make();
    if (auto* edit = dynamic_cast<CLCEdit*>(control)) {
        // The controls show content and are not typed into here: a touch on one leads to EditItem,
        // which opens an edit flow.
        edit->inputEnabled = false;
        edit->frameColor = editBackground;
        edit->squareFrame = true;
        edit->frameMargin = 0;
        edit->textColor = kTextColour;
        edit->fontSize = fontSize;
        edit->fixedLineFont = true;
        edit->editFlags = 0x21;
        edit->minHeight = 2 * fontSize;
        edit->maxHeight = 100 * fontSize;
    } else if (auto* list = dynamic_cast<CLCDocList*>(control)) {
        list->rowsTouchable = false;
    } else if (auto* vote = dynamic_cast<CLCVote*>(control)) {
        vote->preview = true;
        vote->appId = appId;
        vote->actionId = actionId;
    }
    // The width goes in before the JSON is read, and the same width is passed to the reading
    // itself.
    control->SetLayoutWidth(contentWidth);
    if (control->InitFromJson(item, contentWidth))
        return control;
    // What could not be read is kept as it came, unless there is nothing in it to lose.
    return control->IsEmpty() ? nullptr : vqKeptContentItem::create(item);
}

// Builds the note shown with a media item. It is a text control as well, but starts at one font
// size in height instead of two, and shows a hint while the item has no note. The caller retains
// it.
CLCEdit* CMultiContentEdit::MakeNoteEdit(vqJson* item) {
    CLCEdit* note = CLCEdit::create();
    note->inputEnabled = false;
    note->squareFrame = true;
    note->frameMargin = 0;
    note->textColor = kTextColour;
    note->fontSize = fontSize;
    note->editFlags = 0x41;
    note->minHeight = fontSize;
    note->maxHeight = 100 * fontSize;
    note->lrBorderGap = itemGap;
    note->InitWithContent(nullptr, contentWidth);
    note->SetHint("@hints_note");
    note->SetText(item->getString("note", ""));
    note->contentTouchable = note->touchAppend = true;
    note->frameColor = editBackground;
    return note;
}

// Inserts an item in front of "before", or at the end when that is null. False means that "before"
// is not an item of this editor or that there is no JSON; an item that yields no control is
// skipped and still returns true. Callers adding a series pass "last" for the final one, so that
// sorting and layout run once.
bool CMultiContentEdit::AddItemFromJson(CLCBase* before, vqJson* item, bool last) {
    const int order = before ? OrderOfItem(before) : nextOrder;
    if (order < 0 || !item)
        return false;
    bool noteAllowed = false;
    CLCBase* control = MakeControl(item, &noteAllowed);
    if (!control)
        return true;
    // The new item takes the place of "before", which moves on by one. Repeated calls with the
    // same "before" therefore keep their sequence: with "before" at 4, the first new item gets 4
    // and pushes it to 5, the second gets 5 and pushes it to 6.
    if (before)
        ShiftOrdersFrom(order);
    // Counts up for insertions as well, since these push the highest order up by one. The next
    // appended item thus still comes after all others.
    ++nextOrder;
    items->addObject(control);
    control->SetLayoutOrder(groupId, order, kItemCell);
    // A kept item gets an order, so that it is saved in its place, but no cell, note or gap menu.
    // It is therefore invisible and cannot be moved, edited or deleted by the user.
    if (dynamic_cast<vqKeptContentItem*>(control)) {
        if (last)
            SortAndLayout();
        return true;
    }
    SetUpItem(control, order);
    CLCEdit* note = noteAllowed && noteForMedia ? MakeNoteEdit(item) : nullptr;
    if (note) {
        note->SetLayoutOrder(groupId, order, kNoteCell);
        // The note reports with its item as user data, so a touch on the note edits the whole
        // item.
        note->event.SetNextHandler(this, event_selector(CMultiContentEdit::OnItemEvent), control);
        note->retain();
        notes[control] = note;
    }
    // Item, note and gap menu share one order and differ in the cell kind, which lets the list
    // sort keep them together.
    CLCContentGapMenu* menu = MakeGapMenu(false, order, control);
    menu->retain();
    gapMenus[control] = menu;
    // Fired before the cells enter the list, so the owner can still adjust the control ahead of
    // the layout.
    Fire(kEventItemMade, control, nullptr);
    AddCell(menu);
    AddCell(control);
    if (note)
        AddCell(note);
    if (last) {
        SortAndLayout();
        // Scrolls for an appended item; after an insertion the view stays where the user was
        // working.
        if (!before && listView)
            listView->ScrollToEnd(false);
    }
    return true;
}

void CMultiContentEdit::SetUpItem(CLCBase* control, int order) {
    control->SetLayoutOrder(groupId, order, kItemCell);
    control->contentTouchable = control->touchAppend = true;
    control->tagIconPath = kTagIcon;
    control->tagText.clear();
    control->lrBorderGap = itemGap;
    control->event.SetNextHandler(this, event_selector(CMultiContentEdit::OnItemEvent), control);
}

void CMultiContentEdit::SortAndLayout() {
    if (listView)
        listView->SortCells(CompareControlOrder);
}

// Doubles as the membership test: -1 means null or not an item of this editor. The array is
// searched before the item is read, so a pointer to something else, such as a gap menu, can be
// passed.
int CMultiContentEdit::OrderOfItem(CLCBase* item) {
    return item && items->containsObject(item) ? item->layoutSubOrder : -1;
}

CLCEdit* CMultiContentEdit::GetNoteEdit(CLCBase* item) const {
    const auto found = notes.find(item);
    return found == notes.end() ? nullptr : found->second;
}

// Makes room at the given order by moving it and all later items up by one. Kept items move too,
// as they hold orders like the rest.
void CMultiContentEdit::ShiftOrdersFrom(int order) {
    for (unsigned i = 0; i < items->count(); ++i) {
        auto* item = static_cast<CLCBase*>(items->objectAtIndex(i));
        if (item->layoutSubOrder >= order)
            SetOrder(item, item->layoutSubOrder + 1);
    }
}

// Changes the order of an item together with that of its note and gap menu. Setting the item's
// alone would tear the three apart at the next sort.
void CMultiContentEdit::SetOrder(CLCBase* item, int order) {
    item->layoutSubOrder = order;
    if (CLCEdit* note = GetNoteEdit(item))
        note->layoutSubOrder = order;
    if (const auto menu = gapMenus.find(item); menu != gapMenus.end())
        menu->second->layoutSubOrder = order;
}

// Finds the closest item before (-1) or after (1) an order. It walks the gap menus, not the items,
// so kept items are passed over: a move always trades places with something the user can see.
// Orders may have holes after deletions, so the search compares them instead of adding or
// subtracting one.
CLCBase* CMultiContentEdit::NeighbourItem(int order, int direction) {
    CLCBase* found = nullptr;
    for (const auto& [item, menu] : gapMenus) {
        const int other = item->layoutSubOrder;
        const bool beyond = direction < 0 ? other < order : other > order;
        const bool nearer = !found || (direction < 0 ? other > found->layoutSubOrder : other < found->layoutSubOrder);
        if (beyond && nearer)
            found = item;
    }
    return found;
}

// Exchanges two orders. With visible items at 1 and 3 and a kept one at 2, moving the last up
// gives it 1 and the first 3, while the kept one stays at 2.
bool CMultiContentEdit::SwapWith(CLCBase* item, int direction) {
    const int order = OrderOfItem(item);
    if (order < 0 || !gapMenus.count(item))
        return false;
    CLCBase* other = NeighbourItem(order, direction);
    // At either end there is nowhere to go; the request still counts as handled.
    if (!other)
        return true;
    SetOrder(item, other->layoutSubOrder);
    SetOrder(other, order);
    SortAndLayout();
    return true;
}

bool CMultiContentEdit::MoveItemUp(CLCBase* item) {
    return SwapWith(item, -1);
}

bool CMultiContentEdit::MoveItemDown(CLCBase* item) {
    return SwapWith(item, 1);
}

// Removes an item with its note and gap menu. The orders of the others are left as they are, since
// only their sequence matters. False means that the item is not in this editor.
bool CMultiContentEdit::DeleteItem(CLCBase* item) {
    if (OrderOfItem(item) < 0)
        return false;
    // The item may be delivering the tap that deletes it: it goes when the frame ends.
    item->retain();
    item->autorelease();
    item->event.SetNextHandler(nullptr, nullptr, nullptr);
    std::vector<CLCBase*> cells = {item};
    if (CLCEdit* note = GetNoteEdit(item)) {
        note->event.SetNextHandler(nullptr, nullptr, nullptr);
        cells.push_back(note);
        notes.erase(item);
        // Hands the reference held by the map to the autorelease pool, so that the note outlives
        // its removal from the list below. The gap menu is treated alike.
        note->autorelease();
    }
    if (const auto menu = gapMenus.find(item); menu != gapMenus.end()) {
        menu->second->event.ClearHandler();
        cells.push_back(menu->second);
        menu->second->autorelease();
        gapMenus.erase(menu);
    }
    for (CLCBase* cell : cells) {
        if (listView)
            listView->RemoveNode(cell);
    }
    items->removeObject(item);
    if (listView)
        listView->Relayout(0);
    return true;
}

bool CMultiContentEdit::IsEmpty() {
    for (unsigned i = 0; i < items->count(); ++i) {
        if (!static_cast<CLCBase*>(items->objectAtIndex(i))->IsEmpty())
            return false;
    }
    return true;
}

// Writes one item in its plain or its upload form. A kept item returns early, so neither "nogap"
// nor "note" is added to what it carried. An empty note is left out.
bool CMultiContentEdit::SaveItem(CLCBase* item, vqJson* out, bool forUpload) {
    if (!(forUpload ? item->SaveToJsonForUpload(out, nullptr) : item->SaveToJson(out, nullptr)))
        return false;
    if (dynamic_cast<vqKeptContentItem*>(item))
        return true;
    // The gap is a float, so "no gap" is tested against a small bound. The same bound is used in
    // ItemJsonForEdit.
    if (item->gap < 0.01f)
        out->setInt("nogap", 1);
    CLCEdit* note = GetNoteEdit(item);
    if (const char* text = note ? note->GetText() : nullptr; text && *text)
        out->setString("note", text);
    return true;
}

// Replaces "list" in the output with the items in their screen order. Empty items are left out,
// and with nothing to write the output ends up without a list. An item that fails makes the result
// false, but the others are still written.
bool CMultiContentEdit::SaveToJson(vqJson* out, bool forUpload) {
    if (!out)
        return false;
    std::vector<CLCBase*> sorted;
    for (unsigned i = 0; i < items->count(); ++i)
        sorted.push_back(static_cast<CLCBase*>(items->objectAtIndex(i)));
    // The array holds items in the order they were added, which differs from the screen after
    // insertions and moves.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CLCBase* a, const CLCBase* b) { return a->layoutSubOrder < b->layoutSubOrder; });
    out->remove("list", true);
    bool saved = true;
    for (CLCBase* item : sorted) {
        if (item->IsEmpty())
            continue;
        auto* object = new vqJson();
        if (SaveItem(item, object, forUpload)) {
            // The object goes to the array and is not deleted here; one that failed to save is
            // deleted at once.
            out->appendObjectToArray("list", object, true);
        } else {
            delete object;
            saved = false;
        }
    }
    return saved;
}

// Stops at the first item that fails; files added by the items before it remain in the collection.
bool CMultiContentEdit::CollectUploadFiles(CCObject* files) {
    for (unsigned i = 0; i < items->count(); ++i) {
        if (!static_cast<CLCBase*>(items->objectAtIndex(i))->AddUploadFiles(files))
            return false;
    }
    return true;
}

// Passes content through an editor that is never shown: loading and saving drops empty items and
// rewrites the others as their controls save them, while unreadable ones with content are kept.
// The list view supplies the width of 500 that the controls need.
bool CMultiContentEdit::NormalizeContent(vqJson* out, vqJson* in) {
    CListView* list = CListView::create();
    list->InitWithViewSize(CCSize(500, 500), CListView::kDirectionVertical, -1);
    CMultiContentEdit* editor = CMultiContentEdit::create();
    editor->Init(11, list, kNormalizeGroup, in, kAllKinds);
    return editor->SaveToJson(out, false);
}

// Edit flows.

CCommonEditParamInfo* CMultiContentEdit::PrepareEditFlow() {
    // Carries the editor's limits into a fresh flow. The callers add what to edit and then start
    // it.
    CCommonEditParamInfo* run = CCommonEditParamInfo::create();
    run->image.maxCount = maxImages;
    run->doc.maxCount = maxDocuments;
    run->vote.maxOptions = maxVoteOptions;
    run->flags = flowFlags;
    if (editLimit > kNoLimit)
        run->limitValue = editLimit;
    return run;
}

bool CMultiContentEdit::OpenEditFlow(CCommonEditParamInfo* run) {
    return run->OpenEditor();
}

// Keeps the flow and begins polling it, but only once its editor has opened; on failure nothing
// has changed. A flow that was still running is replaced, and its result is then no longer looked
// at.
bool CMultiContentEdit::StartEditFlow(CCommonEditParamInfo* run) {
    if (!OpenEditFlow(run))
        return false;
    run->retain();
    CC_SAFE_RELEASE(editRun);
    editRun = run;
    // An interval of 0 runs the tick each frame. The scheduler retains its target, so the editor
    // stays alive until the tick is unscheduled.
    Scheduler()->scheduleSelector(schedule_selector(CMultiContentEdit::OnEditFlowTick), this, 0, false);
    return true;
}

void CMultiContentEdit::DropEditFlow() {
    Scheduler()->unscheduleSelector(schedule_selector(CMultiContentEdit::OnEditFlowTick), this);
    CC_SAFE_RELEASE_NULL(editRun);
}

// Lets the owner take over first: a true answer from the event means the request is dealt with and
// no flow starts. Otherwise the type must be one that can be started anew.
bool CMultiContentEdit::InsertNewItem(int type, CCObject* sender) {
    if (Fire(kEventBeforeNewItem, IntData(type), sender))
        return true;
    if (std::find(std::begin(kNewItemTypes), std::end(kNewItemTypes), type) == std::end(kNewItemTypes))
        return false;
    CCommonEditParamInfo* run = PrepareEditFlow();
    // The flow's target is compared with the gap menus as controls when it ends.
    return run->EditNew(type, dynamic_cast<CLCBase*>(sender), noteForMedia, newItemFlag) && StartEditFlow(run);
}

// The item as an edit flow gets it: the upload form plus gap and note. Unlike in SaveItem, "note"
// is always present, if only as an empty text. The object is new, and the caller has to delete it
// or pass it on.
vqJson* CMultiContentEdit::ItemJsonForEdit(CLCBase* item) {
    auto* json = new vqJson();
    item->SaveToJsonForUpload(json, nullptr);
    if (item->gap < 0.01f)
        json->setInt("nogap", 1);
    CLCEdit* note = GetNoteEdit(item);
    json->setString("note", note && note->GetText() ? note->GetText() : "");
    return json;
}

bool CMultiContentEdit::EditItem(CLCBase* item) {
    if (Fire(kEventBeforeEdit, item, nullptr))
        return true;
    // A kept item has no control that could be edited, so it is refused here.
    if (OrderOfItem(item) < 0 || dynamic_cast<vqKeptContentItem*>(item))
        return false;
    CCommonEditParamInfo* run = PrepareEditFlow();
    run->hasPower = hasPower;
    return run->EditJson(ItemJsonForEdit(item), item, noteForMedia, true) && StartEditFlow(run);
}

void CMultiContentEdit::OnEditFlowTick(float) {
    // Only the scheduler still holds the editor: its screen is gone.
    if (isSingleReference()) {
        DropEditFlow();
        return;
    }
    if (!editRun || !editRun->done)
        return;
    CCommonEditParamInfo* run = editRun;
    // DropEditFlow releases the editor's reference, so the flow is held over the call. Polling
    // ends before the result is applied, which makes sure that it is applied once.
    run->retain();
    DropEditFlow();
    ApplyEditFlowResult(run);
    run->release();
}

void CMultiContentEdit::ApplyEditFlowResult(CCommonEditParamInfo* run) {
    vqJson* result = run->resultJson;
    // A result that is no item of ours changes nothing.
    if (!result || !FindItemType(result->getInt("type", 0)))
        return;
    // Holds while this function runs: the controls built below read their JSON as the user's own
    // content, in contrast to imported pages.
    CLCContentOriginScope own(vqContentOrigin::Own);
    auto* target = static_cast<CLCBase*>(run->target);
    // The target is either the edited item or the gap menu that asked for a new one. A gap menu is
    // not among the items, so it gives -1 and falls through to the search below.
    if (OrderOfItem(target) >= 0) {
        ApplyEditedItem(target, result);
        return;
    }
    // A new item goes where the gap menu it was asked from stands.
    CLCBase* before = nullptr;
    // The menu at the end is not in this map, so "before" stays null for it and the new item is
    // appended.
    for (const auto& [item, menu] : gapMenus) {
        if (static_cast<CLCBase*>(menu) == target)
            before = item;
    }
    const int viewMode = run->image.viewMode;
    AddEditResult(result, before, result->getInt("type", 0) == CCommonEditParamInfo::kImageList &&
                                      viewMode == kOneBelowTheOther,
                  viewMode == kGrid ? 0 : 1);
}

// Adds the result as one item or, when splitting, each picture of its list as an item of its own:
// three pictures shown one below the other become three single pictures in the same sequence. The
// changes are made on clones, so the flow's result stays as it was.
void CMultiContentEdit::AddEditResult(vqJson* result, CLCBase* before, bool splitImageList, int showMode) {
    if (!splitImageList) {
        vqJson* copy = result->clone();
        copy->setInt("showmode", showMode);
        AddItemFromJson(before, copy, true);
        delete copy;
        return;
    }
    std::vector<vqJsonNode*>* pictures = result->getArray("imagelist");
    const bool noGap = result->getInt("nogap", 0) != 0;
    for (size_t i = 0; pictures && i < pictures->size(); ++i) {
        vqJson* picture = (*pictures)[i] ? (*pictures)[i]->getObject() : nullptr;
        if (!picture)
            continue;
        vqJson* copy = picture->clone();
        copy->setInt("type", CCommonEditParamInfo::kImage);
        if (noGap)
            copy->setInt("nogap", 1);
        // A picture in a list names its file under "rsc", a single picture under "image", so the
        // value is moved over. The "nogap" mark of the list is passed on to each picture.
        copy->setString("image", copy->getString("rsc", ""));
        copy->remove("rsc", true);
        AddItemFromJson(before, copy, true);
        delete copy;
    }
}

// Loads an edit result into the existing control, which keeps its order, handlers and cell. The
// type must match the control's; the one exception is a result of type 55, which a control of type
// 54 accepts.
void CMultiContentEdit::ApplyEditedItem(CLCBase* control, vqJson* json) {
    const int type = json->getInt("type", 0);
    const bool sameKind = type == control->typeCode || (type == 55 && control->typeCode == 54);
    if (!sameKind)
        return;
    // Taken before the reset, because the reset clears what would be needed to restore the item.
    vqJson* previous = ItemJsonForEdit(control);
    control->ResetBeforeInit();
    if (!control->InitFromJson(json, contentWidth)) {
        // Nothing of what was there is lost to a result that cannot be read.
        control->ResetBeforeInit();
        control->InitFromJson(previous, contentWidth);
    }
    delete previous;
    // Set again after reading the JSON, as are the opacity and the frame colour, and before Build,
    // which makes the visible parts.
    control->lrBorderGap = itemGap;
    control->setOpacity(opacity);
    if (auto* edit = dynamic_cast<CLCEdit*>(control))
        edit->frameColor = editBackground;
    control->Build();
    if (CLCEdit* note = GetNoteEdit(control)) {
        note->SetHint("@hints_note");
        note->SetText(json->getString("note", ""));
        note->setOpacity(opacity);
        note->frameColor = editBackground;
        note->Build();
    }
    if (listView)
        listView->Relayout(0);
}

// Web page imports.

bool CMultiContentEdit::StartWebImport(const char* address, CLCContentGapMenu* menu) {
    if (fetcher || !address || !*address)
        return false;
    CFetchGumboThread* started = CFetchGumboThread::create();
    if (!started || !started->Start(address))
        return false;
    fetcher = started;
    fetcher->retain();
    // Retained so that the pointer stays unique while the page loads. If its item is deleted
    // meanwhile, the menu is no longer found in the map and the import is appended at the end.
    CC_SAFE_RETAIN(menu);
    fetchGapMenu = menu;
    Scheduler()->scheduleSelector(schedule_selector(CMultiContentEdit::OnFetchTick), this, 0, false);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

// Ends an import in whatever state it is: finished, failed or abandoned. Polling stops first, then
// the waiting box goes, then the fetcher is stopped before its reference is given up.
void CMultiContentEdit::DropFetcher() {
    Scheduler()->unscheduleSelector(schedule_selector(CMultiContentEdit::OnFetchTick), this);
    GetDialogServices().HideWaitingBox();
    if (fetcher)
        fetcher->Stop();
    CC_SAFE_RELEASE_NULL(fetcher);
    CC_SAFE_RELEASE_NULL(fetchGapMenu);
}

void CMultiContentEdit::OnFetchTick(float) {
    // Only the scheduler still holds the editor: its screen is gone.
    if (isSingleReference() || !fetcher) {
        DropFetcher();
        return;
    }
    const int state = fetcher->GetState();
    // The import has two steps. Once the page is there, ParsePage starts the second and polling
    // goes on until kFinished; a bad status, a missing document or a refused parse ends the import
    // with a message.
    if (state == CFetchGumboThread::kPageFetched) {
        if (fetcher->GetStatus() == CFetchGumboThread::kStatusOk && fetcher->HasDocument() && fetcher->ParsePage())
            return;
        DropFetcher();
        ShowAutoClearPopNode("@msg_chat_errorurl", MsgBoxFlag::CenterText, ccc3(0, 0, 0), ccc3(211, 211, 211),
                             ccc3(255, 255, 255), kFailureBoxOpacity);
        return;
    }
    if (state != CFetchGumboThread::kFinished)
        return;
    CLCBase* before = nullptr;
    for (const auto& [item, menu] : gapMenus) {
        if (menu == fetchGapMenu)
            before = item;
    }
    // As with edit flows, the fetcher is held while DropFetcher clears the members. Its result is
    // read afterwards, when the waiting box is already gone.
    CFetchGumboThread* done = fetcher;
    done->retain();
    DropFetcher();
    AddImportedItems(done->GetResult(), before);
    done->release();
}

void CMultiContentEdit::AddImportedItems(vqJson* result, CLCBase* before) {
    if (!result)
        return;
    // The title goes to the owner before the items are added. The cast only fits it to the event's
    // pointer argument; a receiver should treat the text as read-only.
    if (const char* title = result->getString("title", ""); *title)
        Fire(kEventPageTitle, const_cast<char*>(title), nullptr);
    std::vector<vqJson*> elements;
    if (std::vector<vqJsonNode*>* list = result->getArray("list")) {
        for (vqJsonNode* node : *list) {
            if (vqJson* object = node ? node->getObject() : nullptr)
                elements.push_back(object);
        }
    }
    // What a page or a post delivers is another's content: it names no file of this computer.
    CLCContentOriginScope outside(vqContentOrigin::Outside);
    // All elements use the same "before", whose order grows with each insertion, so they appear in
    // the sequence of the page.
    for (size_t i = 0; i < elements.size(); ++i)
        AddItemFromJson(before, elements[i], i + 1 == elements.size());
}

// Menus.

bool CMultiContentEdit::OnGapMenuEvent(int id, void* p1, void*, void* userData) {
    auto* menu = static_cast<CLCContentGapMenu*>(userData);
    switch (id) {
        // Opening one menu closes the others. A menu that reports its closing does nothing here,
        // so the closings do not set each other off.
        case CLCGapMenu::kEventOpenChanged:
            if (menu->IsOpen())
                CloseOtherGapMenus(menu);
            return false;
        case CLCContentGapMenu::kEventFillRows:
            return Fire(kEventGapMenuRow, menu, p1);
        case CLCContentGapMenu::kEventWebAddress:
            return StartWebImport(static_cast<const char*>(p1), menu);
        case CLCContentGapMenu::kEventKindChosen:
            return InsertNewItem(static_cast<int>(reinterpret_cast<intptr_t>(p1)), menu);
        default:
            return false;
    }
}

// The menu at the end is still null while Init adds the first items, hence the null test.
void CMultiContentEdit::CloseOtherGapMenus(CLCContentGapMenu* opened) {
    std::vector<CLCContentGapMenu*> menus = {lastGapMenu};
    for (const auto& [item, menu] : gapMenus)
        menus.push_back(menu);
    for (CLCContentGapMenu* menu : menus) {
        if (menu && menu != opened && menu->IsOpen())
            menu->SetOpen(false);
    }
}

// Serves items and their notes alike, with the item as user data in both cases. A click needs the
// tag node, to which the menu is attached; without one it is left unhandled.
bool CMultiContentEdit::OnItemEvent(int id, void*, void*, void* userData) {
    auto* item = static_cast<CLCBase*>(userData);
    switch (id) {
        case CLCBase::kEventClick:
            if (!item->tagNode)
                return false;
            ShowItemMenu(item);
            return true;
        case CLCBase::kEventBuilt:
            return Fire(kEventItemBuilt, item, nullptr);
        case CLCBase::kEventItemTouch:
            EditItem(item);
            return true;
        default:
            return false;
    }
}

void CMultiContentEdit::ShowItemMenu(CLCBase* item) {
    vqTagMenu::Open(item->tagNode, kMenuItems, this, event_selector(CMultiContentEdit::OnItemMenu), item);
}

// The tapped menu is in p1 and the chosen entry's id in p2. All but the closing entry hand their
// result on, so an item that has gone meanwhile leads to false.
bool CMultiContentEdit::OnItemMenu(int id, void* p1, void* p2, void* userData) {
    if (id != CHorImageMenu::kEventItemTapped)
        return false;
    auto* item = static_cast<CLCBase*>(userData);
    switch (static_cast<int>(reinterpret_cast<intptr_t>(p2))) {
        case kMenuClose: {
            auto* menu = static_cast<CHorImageMenu*>(p1);
            // No further tap may arrive while the menu shrinks away, or an entry could act on it
            // during the animation.
            menu->ClearHandler();
            CShrinkNode* shrink = CShrinkNode::create();
            // Held by the animation until it ends, so that its end finds the editor.
            shrink->SetHandlerRetained(this, event_selector(CMultiContentEdit::OnItemMenuClosed), item);
            shrink->Hide(vqTagMenu::kSeconds, menu);
            return true;
        }
        case kMenuEdit:
            return EditItem(item);
        case kMenuDelete:
            return DeleteItem(item);
        case kMenuUp:
            return MoveItemUp(item);
        case kMenuDown:
            return MoveItemDown(item);
        default:
            return false;
    }
}

// The item may have been deleted during the animation, so it is looked up before its tag is
// touched.
bool CMultiContentEdit::OnItemMenuClosed(int, void*, void*, void* userData) {
    auto* item = static_cast<CLCBase*>(userData);
    if (OrderOfItem(item) >= 0)
        vqTagMenu::ShowTag(item->tagNode);
    return true;
}
