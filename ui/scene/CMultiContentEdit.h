#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"

#include <unordered_map>

class CCommonEditParamInfo;
class CFetchGumboThread;
class CLCBase;
class CLCContentGapMenu;
class CLCEdit;
class CListView;
class vqJson;

// Turns a content document (its "list" of typed items) into a column of editable controls in the owner's
// list view, with a gap menu before every item and a note under media items; items are inserted through
// the gap menus and the edit flow, edited, moved and deleted through the menu on their tag, and written
// back in their new order. Items of a type that gets no control are kept as they came and saved unchanged.
// A web address typed into a gap menu's link row is imported (CFetchGumboThread) as items read as outside
// content, put where that gap menu stands.
//
// Every cell it puts into the list carries (group, order, kind) as its control's order keys: the list is
// sorted by them, so each item follows its gap menu and precedes its note; the last cell is a gap menu.
//
// Events to the owner (id, p1, p2); true means the owner handled it:
// 2001 (page title text) when an imported web page had a title; 2002 (type, gap menu) before a new item is edited; 2003 (item) before an item is edited; 2004 (item)
// after a control was made; 2005 (OtherType*) for a type without a control here; 2006 (item) when an item
// reported that it was built; 4001 (gap menu, its argument) when a gap menu is about to fill its row.
class CMultiContentEdit : public cocos2d::CCObject, public CVQEvent {
public:
    enum Event {
        kEventPageTitle = 2001,
        kEventBeforeNewItem = 2002,
        kEventBeforeEdit = 2003,
        kEventItemMade = 2004,
        kEventOtherType = 2005,
        kEventItemBuilt = 2006,
        kEventGapMenuRow = 4001,
    };
    enum CellKind { kGapMenuCell = 0, kItemCell = 1, kNoteCell = 2 };
    static constexpr int kLastOrder = 2147483647;
    static constexpr int kAllKinds = 2147483647;
    static constexpr int kNormalizeGroup = 1000;
    // The item menu's entries.
    enum MenuEntry { kMenuClose = 1, kMenuEdit = 2, kMenuDelete = 3, kMenuUp = 4, kMenuDown = 5 };

    // What the owner is asked about an item of a type without a control here (2005); it may fill in a
    // control (autoreleased, as create() gives it) and whether the item takes a note.
    struct OtherType {
        int type = 0;
        vqJson* item = nullptr;
        CLCBase* control = nullptr;
        bool noteAllowed = false;
    };

    static CMultiContentEdit* create();
    CMultiContentEdit();
    ~CMultiContentEdit() override;

    bool Init(int appId, CListView* listView, int groupId, vqJson* content, int insertMask);
    // Writes the non-empty items into "list" of out in their order (no "list" when there is none); false
    // when an item that has content cannot be saved.
    bool SaveToJson(vqJson* out, bool forUpload);
    bool IsEmpty();
    // Asks every item to add its local files to the upload batch; false at the first that cannot.
    virtual bool CollectUploadFiles(cocos2d::CCObject* files);
    // A cleaned copy of a content document: empty items dropped, renumbered, "nogap" and "note" written.
    static bool NormalizeContent(vqJson* out, vqJson* in);

    // Before another item, or appended; last sorts and lays the list out. False when before is not an item
    // of this editor.
    bool AddItemFromJson(CLCBase* before, vqJson* item, bool last);
    bool MoveItemUp(CLCBase* item);
    bool MoveItemDown(CLCBase* item);
    bool DeleteItem(CLCBase* item);
    bool EditItem(CLCBase* item);
    // Starts the edit flow for a new item of the type, inserted before the sender gap menu's item.
    bool InsertNewItem(int type, cocos2d::CCObject* sender);
    // -1 when the control is not an item of this editor.
    int OrderOfItem(CLCBase* item);
    CLCEdit* GetNoteEdit(CLCBase* item) const;
    CCommonEditParamInfo* GetEditRun() const { return editRun; }
    // Imports the page at the address before the gap menu's item (appended for the last gap menu); false
    // while another import runs or when it cannot start.
    bool StartWebImport(const char* address, CLCContentGapMenu* menu);
    bool IsImporting() const { return fetcher != nullptr; }

    // Whether the user holds the power of the platform (app 11, the whole country) or of the app; handed
    // to the edit flow of an item.
    bool hasPower = false;
    int appId = 0;
    int actionId = 0;
    CListView* listView = nullptr;  // retained
    int groupId = 0;
    int nextOrder = 0;
    bool noteForMedia = true;
    bool newItemFlag = true;
    int maxImages = 9;
    int maxDocuments = 10;
    // The options a vote item may have.
    int maxVoteOptions = 10;
    int insertMask = kAllKinds;
    int flowFlags = 0;
    // Handed to the edit flow when above 0.1.
    float editLimit = 0;
    cocos2d::CCArray* items = nullptr;  // retained, of CLCBase
    float designScale = 1;
    float fontSize = 35;
    float contentWidth = 0;
    float itemGap = 0;
    CCommonEditParamInfo* editRun = nullptr;  // retained
    CFetchGumboThread* fetcher = nullptr;     // retained while an import runs
    cocos2d::GLubyte opacity = 255;
    cocos2d::ccColor3B editBackground = {255, 255, 255};

protected:
    // Opens the editor of a prepared edit flow; tests replace the screens with a scripted flow.
    virtual bool OpenEditFlow(CCommonEditParamInfo* run);

private:
    CLCBase* MakeControl(vqJson* item, bool* noteAllowed);
    CLCContentGapMenu* MakeGapMenu(bool open, int order, CLCBase* item);
    CLCEdit* MakeNoteEdit(vqJson* item);
    void SetUpItem(CLCBase* control, int order);
    void AddCell(CLCBase* cell);
    void SortAndLayout();
    void ShiftOrdersFrom(int order);
    // Gives the item and its gap menu and note the order.
    void SetOrder(CLCBase* item, int order);
    // The nearest shown item above (direction -1) or below (1) the order; null when none.
    CLCBase* NeighbourItem(int order, int direction);
    bool SwapWith(CLCBase* item, int direction);
    bool SaveItem(CLCBase* item, vqJson* out, bool forUpload);
    vqJson* ItemJsonForEdit(CLCBase* item);
    CCommonEditParamInfo* PrepareEditFlow();
    bool StartEditFlow(CCommonEditParamInfo* run);
    void DropEditFlow();
    void OnEditFlowTick(float dt);
    void ApplyEditFlowResult(CCommonEditParamInfo* run);
    void AddEditResult(vqJson* result, CLCBase* before, bool splitImageList, int showMode);
    void ApplyEditedItem(CLCBase* control, vqJson* json);
    void OnFetchTick(float dt);
    // Ends the import: the waiting box goes, the importer is stopped and let go.
    void DropFetcher();
    void AddImportedItems(vqJson* result, CLCBase* before);
    void ShowItemMenu(CLCBase* item);
    bool OnGapMenuEvent(int id, void* p1, void* p2, void* userData);
    bool OnItemEvent(int id, void* p1, void* p2, void* userData);
    bool OnItemMenu(int id, void* p1, void* p2, void* userData);
    bool OnItemMenuClosed(int id, void* p1, void* p2, void* userData);
    void CloseOtherGapMenus(CLCContentGapMenu* opened);
    void ForgetHandlers();

    // The cells besides the items, retained: by item.
    std::unordered_map<CLCBase*, CLCEdit*> notes;
    std::unordered_map<CLCBase*, CLCContentGapMenu*> gapMenus;
    CLCContentGapMenu* lastGapMenu = nullptr;
    CLCContentGapMenu* fetchGapMenu = nullptr;  // retained while an import runs
};
