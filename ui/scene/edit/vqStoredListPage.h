#pragma once

#include "ui/widgets/CListView.h"

#include <memory>
#include <string>
#include <vector>

class CCommonEditParamInfo;
class vqJson;
class vqStoredListPicker;

// A category page of a stored-list picker: a vertical list of the category's items, made once when the
// page is first shown. The category is copied. Editors of the list change the page's items through the
// menu of a long press; the page then writes the category back as it now stands.
class vqStoredListPage : public CListView {
public:
    enum class Action { MoveUp, MoveDown, Edit, Delete, Insert, Cut, Paste };

    ~vqStoredListPage() override;

    // False for a category without a name.
    bool InitCategory(const cocos2d::CCSize& size, vqJson* category, float spacing, vqStoredListPicker* picker);
    void onEnter() override;

    const std::string& GetName() const { return m_name; }
    // The item nodes in list order.
    cocos2d::CCArray* GetItems() const { return m_items; }

    // The editor's menu of an item, beside the touch; nothing for other users.
    bool OpenItemMenu(cocos2d::CCNode* item);
    bool OnMenuChoice(int event, void* select, void* node, void* userData);
    // What a menu entry does to the item; delete and cut ask first.
    void RunAction(Action action, cocos2d::CCNode* item);
    const std::vector<Action>& GetMenuActions() const { return m_menuActions; }
    CCommonEditParamInfo* GetPendingEdit() const { return m_pEdit; }

    // A new {"name", "list"} with the items as they now stand, then those that could not be shown, as
    // read; the category as read while the page has not been shown.
    vqJson* NewCategoryJson();
    // Whether a shown item names a file of this computer under one of the keys.
    bool NamesLocalFile(const std::vector<const char*>& keys);

protected:
    // The node of one item; null for an item that cannot be shown.
    virtual cocos2d::CCNode* MakeItem(vqJson* item) = 0;
    // The item's JSON as it is published.
    virtual void WriteItem(cocos2d::CCNode* item, vqJson* out) = 0;
    // Rows from the items, in their order.
    virtual void LayOutItems() = 0;
    // The kind's menu without paste.
    virtual std::vector<Action> EditActions() const = 0;
    // The program-wide clipboard of the picker's kind.
    virtual std::unique_ptr<vqJson>& Clipboard() const = 0;
    // Text-table keys of the questions before a delete and a cut.
    virtual const char* DeleteQuestion() const = 0;
    virtual const char* CutQuestion() const = 0;
    // The content type the items are edited as, and the one the list holds them as.
    virtual int EditKind() const = 0;
    virtual int ItemType() const = 0;
    // The kind's options of an edit of an item or of a new one, before the editor opens.
    virtual void PrepareEdit(CCommonEditParamInfo* record, bool existing) = 0;

    vqStoredListPicker* GetPicker() const { return m_pPicker; }

private:
    bool OnQuestionAnswer(int event, void* box, void* p2, void* userData);
    void OnEditPoll(float dt);
    void EndEdit();
    void Move(cocos2d::CCNode* item, int step);
    void Remove(cocos2d::CCNode* item);
    // Made from the JSON before the anchor; false when it cannot be shown.
    bool InsertBefore(vqJson* json, cocos2d::CCNode* anchor);
    // The item itself, or a new one to go before it.
    void Edit(cocos2d::CCNode* item, bool existing);

    vqJson* m_pCategory = nullptr;  // owned
    std::string m_name;
    bool m_bFilled = false;
    vqStoredListPicker* m_pPicker = nullptr;  // the screen holding the page
    cocos2d::CCArray* m_items = nullptr;      // retained
    // Entries that could not be shown, written back as they were read.
    std::vector<std::unique_ptr<vqJson>> m_unshown;
    std::vector<Action> m_menuActions;
    cocos2d::CCNode* m_pMenuItem = nullptr;  // retained while its menu or question is open
    Action m_asked = Action::Delete;
    CCommonEditParamInfo* m_pEdit = nullptr;  // retained until the edit is done
    cocos2d::CCNode* m_pEditItem = nullptr;   // retained with it
};
