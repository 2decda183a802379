#pragma once

#include "features/teaching_resources/older/edit/CRscEditTypeBase.h"

#include <functional>

class CLCClickText;

// A kind whose content is homework items ("item_array"), with an add link as the last row of its band
// whose pop-up adds an item of the chosen type. Items keep to the band: when the next one would reach the
// link they are numbered again from band + 1, and a kind holds at most kMaxItems of them.
class CRscEditProblem : public CRscEditTypeBase {
public:
    static constexpr int kMaxItems = kBandSize - 2;
    static constexpr int kWeikeEntry = 100;
    enum LinkEvent { kEventLinkTapped = 2001 };

    static CRscEditProblem* create();
    CRscEditProblem();

    bool Init(CListView* owner, int typeCode, int order, vqJson* json) override;
    bool LoadItems(vqJson* json) override;
    bool LoadFromResource(CRscInfo* record) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool IsEmpty() override;
    bool HasEmptyPart() override;
    CLCVideo* GetVideoControl() override;

    virtual bool CreateVideoControl(vqJson* json);
    virtual bool RemoveItem(vqRscEditItem* item);
    virtual bool MoveItemUp(vqRscEditItem* item);
    virtual bool MoveItemDown(vqRscEditItem* item);
    virtual bool InsertBefore(vqRscEditItem* item);
    // The values of the add pop-up's entries, in order.
    virtual std::vector<int> AddMenuValues() const;
    virtual void ShowAddMenu(cocos2d::CCNode* node);

    // itemType 0 takes the type from the JSON; the menu's codes 500 to 505 are notice and upload variants.
    bool AddItem(int itemType, vqJson* json);
    // What a chosen entry of the add pop-up does.
    void OnAddMenuValue(int value);
    bool OnAddMenuChosen(int id, void* p1, void* p2, void* userData);
    bool OnAddLinkEvent(int id, void* p1, void* p2, void* userData);
    bool OnItemEvent(int id, void* p1, void* p2, void* userData);

    void SetAddCaption(const char* caption) { addCaption = caption; }
    CLCClickText* GetAddLink() const { return addLink; }
    // The editor's micro-lecture picker, opened for this kind by the pop-up's last entry.
    std::function<bool(CRscEditProblem* kind)> weikePicker;

protected:
    // Worked examples keep their third item from moving up.
    virtual bool CanMoveUp(size_t index) const;
    void SwapItems(size_t first, size_t second);

private:
    void NumberItemsAgain();
    int TakeItemOrder();
    void PlaceNewItem(vqRscEditItem* item);

    int nextItemOrder = 0;
    CLCClickText* addLink = nullptr;
    vqRscEditItem* insertAnchor = nullptr;
    std::string addCaption;
    std::vector<int> menuValues;
};

// Preview exercises before class.
class CRscEditYuXi : public CRscEditProblem {
public:
    static CRscEditYuXi* create();
};

// Homework.
class CRscEditZuoYe : public CRscEditProblem {
public:
    static CRscEditZuoYe* create();
};

// In-class exercises: only answerable items (upload to fill-in).
class CRscEditSuiTang : public CRscEditProblem {
public:
    static CRscEditSuiTang* create();
    std::vector<int> AddMenuValues() const override;
};

// Worked examples: a new one starts with its two fixed items (the problem and its solution).
class CRscEditLiTi : public CRscEditProblem {
public:
    static constexpr int kProblemItem = 503;
    static constexpr int kSolutionItem = 504;

    static CRscEditLiTi* create();
    bool Init(CListView* owner, int typeCode, int order, vqJson* json) override;
    bool IsEmpty() override;

protected:
    bool CanMoveUp(size_t index) const override;
};
