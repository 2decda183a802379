#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"
#include "ui/widgets/base/CInsertObjectDelegate.h"

#include <string>
#include <vector>

class CEasyScene;
class CLCBase;
class CLCEdit;
class CLCSwitchs;
class CLCTitle;
class CListView;
class CUploadFiles;
class vqJson;

// The editor of one homework item: it makes the item's rows (title, content, answer key, explanation) and
// places them into a list of its owner's, each row keyed by the editor's key and ordered by its creation,
// and reads and writes the item's JSON. Owners make an editor with its class's create(), set the
// configuration fields, call Init and set their handler on the editor's events.
class CHWCBase : public cocos2d::CCObject, public CInsertObjectDelegate, public CVQEvent {
public:
    // Events fired with the editor as first value.
    enum Event {
        kEventDelete = 1000,
        kEventMoveUp = 1001,
        kEventMoveDown = 1002,
        kEventInsert = 1003,
        kEventFillAuto = 1004,
        kEventFillAutoAll = 1005,
    };
    enum TitleIcon { kIconNone = 1, kIconDelete = 2, kIconMenu = 3 };
    enum Style { kTitleFont = 1, kContentFont = 2, kNoTitle = 3 };

    ~CHWCBase() override;

    // Fails without the running screen ("curscene"); item null: a new item.
    virtual bool Init(CListView* owner, int rowKey, vqJson* item);
    // True while every shown content control is empty.
    virtual bool CheckItems();
    virtual bool Build();
    virtual bool BuildExplanation() { return true; }
    virtual bool AddUploads(CUploadFiles* files);
    // uploadForm keeps the members about files of this computer (the draft); clear, the form that is sent.
    virtual bool SaveToJson(vqJson* item, bool uploadForm);
    virtual bool IsQuestion() { return false; }
    virtual bool LoadFromJson(vqJson* item);
    virtual bool IsValid() { return true; }
    virtual void SetKey(int rowKey);
    virtual void SetRowsShown(bool shown);

    int GetItemType() const { return itemType; }
    int GetKey() const { return key; }
    const std::vector<CLCBase*>& GetShownControls() const { return shownControls; }

    int subType = 0;
    int titleIcon = kIconDelete;
    int style = kTitleFont;
    bool hasExplanation = true;
    cocos2d::ccColor3B titleBackground{215, 245, 215};

protected:
    explicit CHWCBase(int itemType);

    // Gives the row the editor's key and the next order number, and keeps it for SetKey.
    void KeyRow(CLCBase* row);
    // KeyRow, then built and appended to the container.
    void AppendRow(CLCBase* row);
    bool IsListed(CLCBase* row) const;
    void ShowControl(CLCBase* control, bool shown);
    void SortAndLayout();
    float RowWidth() const;
    // Every control writes itself as one element of "list".
    static bool SaveControls(const std::vector<CLCBase*>& controls, bool uploadForm, vqJson* content);

    CEasyScene* scene = nullptr;
    int itemType;
    CListView* container = nullptr;
    int key = 0;
    int nextOrder = 0;
    std::string kindsCaption;
    std::vector<CLCBase*> shownControls;
    std::vector<CLCBase*> switchRows;
    std::vector<CLCBase*> hiddenRows;
    CLCTitle* title = nullptr;
    CLCEdit* textEdit = nullptr;
    std::string extra;
    float designScale = 1;
    float fontSize = 35;
    int tag = 0;
    CLCSwitchs* errorSwitch = nullptr;

private:
    bool OnTitleEvent(int id, void* p1, void* p2, void* userData);
    bool OnMenuChosen(int id, void* p1, void* p2, void* userData);

    std::vector<CLCBase*> rows;  // retained, every row the editor made
};
