#pragma once

#include "engine/core/CCObject.h"

#include <functional>

class CLCVideo;
class CListView;
class CUploadFiles;
class vqJson;

// A homework item's editor inside a resource kind: it builds its rows into the kind's list under its own
// order and writes the item back as item JSON. Until the homework item editors are built, every editor
// kind is the stand-in: the item's text in one edit, its video when it holds one, and a menu button.
class vqRscItemEditor : public cocos2d::CCObject {
public:
    enum class Editor { Notice, Upload, Judge, Select, MultiSelect, Fill };
    // What an item asks of the kind that holds it.
    enum ItemEvent {
        kEventDelete = 1000,
        kEventMoveUp = 1001,
        kEventMoveDown = 1002,
        kEventInsertBefore = 1003,
        kEventAutoFill = 1004,
        kEventAutoFillAll = 1005,
    };
    static constexpr int kTitleShown = 2;
    static constexpr int kTitleHidden = 3;
    static constexpr int kToolMenu = 3;
    static constexpr int kToolNone = 1;

    // An autoreleased editor of the kind for the item type.
    static vqRscItemEditor* Create(Editor editor, int itemType);

    // Builds the item's rows into the list at the order; item null: a new, empty item.
    virtual bool Init(CListView* list, int order, vqJson* item) = 0;
    // True when every content part of the item is empty.
    virtual bool CheckItems() = 0;
    virtual bool AddUploads(CUploadFiles* batch) = 0;
    // Writes the item into json.
    virtual bool SaveToJson(vqJson* json) = 0;
    virtual void SetOrder(int order) = 0;
    virtual void Show(bool shown) = 0;
    // Turns runs of blanks in a fill-in text into blanks to fill.
    virtual void AutoFill(bool all) = 0;
    // The item's video, when it holds one.
    virtual CLCVideo* GetVideoControl() = 0;
    // The text of the item's text editor.
    virtual void SetText(const char* text) = 0;

    Editor GetEditor() const { return m_editor; }
    int GetItemType() const { return m_nItemType; }
    int GetOrder() const { return m_nOrder; }

    int subType = 0;
    int contentMask = 0;
    int titleMode = kTitleShown;
    int toolMode = kToolMenu;
    // Told each ItemEvent with this item; the kind holds its items, so it outlives them.
    std::function<void(int event, vqRscItemEditor* item)> onEvent;

protected:
    vqRscItemEditor(Editor editor, int itemType) : m_editor(editor), m_nItemType(itemType) {}

    Editor m_editor;
    int m_nItemType;
    int m_nOrder = 0;
};
