#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class vqRscItemEditor;
class CLCBase;
class CLCDocList;
class CLCGridDocList;
class CLCVideo;
class CListView;
class CNewRscInfo;
class CUploadFiles;
class vqJson;

// The editor's side of one kind of a resource: its controls in the editor's list (shown only while the
// kind is the current one), its part of the content JSON read and written back, whether it is empty, and
// its local files for the uploads. Rows are ordered (order base, counter, 0); a problem kind's items take
// order base + 1 upwards and its add button (order base + 0xFFF, largest int, 0) closes the kind.
class CNewRscEditTypeBase : public cocos2d::CCObject {
public:
    static constexpr int kAddButtonMajor = 0xFFF;
    static constexpr int kLastMinor = 0x7FFFFFFF;

    // The autoreleased, not yet initialised kind of the type code, or null for another type.
    static CNewRscEditTypeBase* CreateForType(int type);
    ~CNewRscEditTypeBase() override;

    // kindJson is the kind's member of the stored content, or null for a kind not in it.
    virtual bool Init(CListView* list, int type, int orderBase, vqJson* kindJson);
    virtual bool LoadItems(vqJson* kindJson);
    // A micro-lesson picked in the library joins the kind.
    virtual bool AddFromResource(CNewRscInfo* picked);
    virtual bool SaveToJson(vqJson* content, const char* word);
    // False as soon as one control or item refuses its files.
    virtual bool AddUploads(CUploadFiles* batch);
    // The kind's document paths, each once ignoring case.
    virtual bool CollectDocPaths(std::vector<std::string>& paths);
    virtual bool IsEmpty();
    virtual bool HasEmptyPart();
    // Puts the kind's rows into the list or takes them out; the number of items.
    virtual int Show(bool on);
    virtual CLCVideo* GetVideoControl() { return nullptr; }

    int GetType() const { return m_nType; }
    const std::vector<CLCBase*>& GetControls() const { return m_controls; }

protected:
    CNewRscEditTypeBase() = default;
    void AddControl(CLCBase* control);
    void Relayout();

    float m_fCaptionFontSize = 35;
    int m_nType = 0;
    int m_nOrderBase = 0;
    int m_nCounter = 0;
    CListView* m_pList = nullptr;      // the editor's, held while the kind lives
    std::vector<CLCBase*> m_controls;  // retained
    std::vector<vqRscItemEditor*> m_items;    // retained
};

// Lesson plans, courseware and test papers: one document list of allowed file types.
class CNewRscEditDoc : public CNewRscEditTypeBase {
public:
    static constexpr int kMaxDocuments = 10;
    bool Init(CListView* list, int type, int orderBase, vqJson* kindJson) override;
    bool LoadItems(vqJson* kindJson) override;
    bool SaveToJson(vqJson* content, const char* word) override;
    bool CollectDocPaths(std::vector<std::string>& paths) override;
    bool IsEmpty() override;
    bool HasEmptyPart() override;
    CLCDocList* GetDocList() const { return m_pDocs; }

protected:
    bool InitDocList(CListView* list, int type, int orderBase, vqJson* kindJson);
    std::string m_strCaption;
    CLCDocList* m_pDocs = nullptr;  // one of the controls
};
class CNewRscEditJiaoAn : public CNewRscEditDoc {
public:
    bool Init(CListView* list, int type, int orderBase, vqJson* kindJson) override;
};
class CNewRscEditKeJian : public CNewRscEditDoc {
public:
    bool Init(CListView* list, int type, int orderBase, vqJson* kindJson) override;
};
class CNewRscEditShiJuan : public CNewRscEditDoc {
public:
    bool Init(CListView* list, int type, int orderBase, vqJson* kindJson) override;
};

// Material: a grid of pictures and documents.
class CNewRscEditSuCai : public CNewRscEditTypeBase {
public:
    static constexpr int kMaxEntries = 128;
    bool Init(CListView* list, int type, int orderBase, vqJson* kindJson) override;
    bool LoadItems(vqJson* kindJson) override;
    bool SaveToJson(vqJson* content, const char* word) override;
    bool IsEmpty() override;
    bool HasEmptyPart() override;
    CLCGridDocList* GetGrid() const { return m_pGrid; }

private:
    CLCGridDocList* m_pGrid = nullptr;  // one of the controls
};

// Question kinds: homework items added from the add button's menu, inserted before an item, moved and
// deleted from an item's menu.
class CNewRscEditProblem : public CNewRscEditTypeBase {
public:
    // The add menu's entry that picks a micro-lesson from the library.
    static constexpr int kPickMicroLesson = 100;

    bool Init(CListView* list, int type, int orderBase, vqJson* kindJson) override;
    bool LoadItems(vqJson* kindJson) override;
    bool AddFromResource(CNewRscInfo* picked) override;
    bool SaveToJson(vqJson* content, const char* word) override;
    bool AddUploads(CUploadFiles* batch) override;
    bool IsEmpty() override;
    bool HasEmptyPart() override;
    int Show(bool on) override;
    CLCVideo* GetVideoControl() override;
    virtual bool InitVideo(vqJson* kindJson);

    // With itemJson its "item_type" decides; false for a type without an editor.
    bool AddItem(int itemType, vqJson* itemJson);
    bool DeleteItem(vqRscItemEditor* item);
    virtual bool MoveItemUp(vqRscItemEditor* item);
    bool MoveItemDown(vqRscItemEditor* item);
    bool InsertItemBefore(vqRscItemEditor* item);
    void ShowAddItemMenu(cocos2d::CCNode* anchor);
    void AutoFillAll();
    void OnItemEvent(int event, vqRscItemEditor* item);
    bool OnAddButton(int id, void* p1, void* p2, void* userData);
    bool OnAddMenuPicked(int id, void* p1, void* p2, void* userData);

    // Told when the user asks for a micro-lesson from the library; the editor sets it.
    using PickHandler = bool (*)(cocos2d::CCObject* editor, CNewRscEditProblem* kind);
    void SetPickHandler(cocos2d::CCObject* editor, PickHandler handler) {
        m_pPicker = editor;
        m_pickHandler = handler;
    }

    const std::vector<vqRscItemEditor*>& GetItems() const { return m_items; }
    CLCBase* GetAddButton() const { return m_pAddButton; }
    vqRscItemEditor* GetInsertBefore() const { return m_pInsertBefore; }

protected:
    bool InitProblem(CListView* list, int type, int orderBase, vqJson* kindJson);
    int IndexOfItem(const vqRscItemEditor* item) const;
    void SwapItems(int a, int b);
    void SortAndLayout();

    std::string m_strAddCaption = "@rsc_edit_add_problem";
    int m_nItemCounter = 0;
    CLCBase* m_pAddButton = nullptr;      // one of the controls, or null
    vqRscItemEditor* m_pInsertBefore = nullptr;  // one of the items, or null: append
    cocos2d::CCObject* m_pPicker = nullptr;
    PickHandler m_pickHandler = nullptr;
};
class CNewRscEditYuXi : public CNewRscEditProblem {};
class CNewRscEditZuoYe : public CNewRscEditProblem {};

// Worked examples: a new one starts with its two fixed items, which stay first.
class CNewRscEditLiTi : public CNewRscEditProblem {
public:
    static constexpr int kExampleItem = 503;
    static constexpr int kExampleVideoItem = 504;
    CNewRscEditLiTi() { m_strAddCaption = "@rsc_edit_add_problem_exam"; }
    bool Init(CListView* list, int type, int orderBase, vqJson* kindJson) override;
    bool IsEmpty() override;
    bool MoveItemUp(vqRscItemEditor* item) override;
};

// Micro-lessons and recorded lessons: a video before the items.
class CNewRscEditVideo : public CNewRscEditProblem {
public:
    bool InitVideo(vqJson* kindJson) override;
    bool SaveToJson(vqJson* content, const char* word) override;
    bool IsEmpty() override;
    bool HasEmptyPart() override;
    CLCVideo* GetVideoControl() override { return m_pVideo; }
    bool OnVideoEvent(int id, void* p1, void* p2, void* userData);

protected:
    CLCVideo* m_pVideo = nullptr;  // one of the controls
};
class CNewRscEditWeiKe : public CNewRscEditVideo {
public:
    CNewRscEditWeiKe() { m_strAddCaption = "@rsc_edit_add_problem_weike"; }
};
class CNewRscEditLuKe : public CNewRscEditVideo {
public:
    CNewRscEditLuKe() { m_strAddCaption.clear(); }
};
