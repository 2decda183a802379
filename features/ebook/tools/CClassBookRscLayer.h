#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <vector>

namespace cocos2d::extension {
class CCScrollView;
}
class CActionTrash;
class CBookInfo;
class CBookKPRscFromKV;
class CBookPageInfo;
class CBookRscBase;
class CBookView;

// The class book's resource bar: the teaching resources chosen for the shown page's chapter, grouped by
// kind behind coloured badges, with the add button. A tap opens a resource; a drag pins it on the page or,
// dropped on the trash, takes it out of the chapter's selection. Fires kOpenPicker for the add button.
class CClassBookRscLayer : public CTouchLayerColor, public CVQEvent {
public:
    enum Event { kOpenPicker = 3 };
    static CClassBookRscLayer* create();
    ~CClassBookRscLayer() override;

    bool InitWithView(CBookView* view, CBookInfo* book, cocos2d::CCSize size);
    // False for the page already shown. With openPickerWhenEmpty a set without resources asks for the
    // picker once it has loaded.
    bool SetPage(CBookPageInfo* page, bool openPickerWhenEmpty);
    void Rebuild();

    CBookKPRscFromKV* GetSet() const { return m_pSet; }
    cocos2d::CCNode* GetAddButton() const { return m_pAdd; }
    cocos2d::CCNode* ItemOf(const CBookRscBase* rsc) const;
    CActionTrash* GetTrash() const { return m_pTrash; }
    cocos2d::extension::CCScrollView* GetScroll() const { return m_pScroll; }
    cocos2d::CCNode* GetDragImage() const { return m_pDragImage; }

private:
    CClassBookRscLayer() = default;
    void ShowText(const char* key);
    cocos2d::CCNode* MakeBadge(int type, float height) const;
    cocos2d::CCNode* MakeItem(CBookRscBase* rsc, float height) const;
    void AddSeparator(float height, cocos2d::CCNode* parent = nullptr);
    void DropScroll();
    bool InStrip(const cocos2d::CCPoint& world) const;
    bool OnSetEvent(int id, void* p1, void* p2, void* userData);
    void OnAdd(cocos2d::CCNode* node, int phase);
    void OnItemTouch(cocos2d::CCNode* node, int phase);
    void StartDrag(cocos2d::CCNode* item);
    void EndDrag(cocos2d::CCNode* item);
    void DropOnPage(CBookRscBase* rsc, const cocos2d::CCPoint& location);
    void RemoveDragNodes();

    CBookView* m_pView = nullptr;
    CBookInfo* m_pBook = nullptr;        // retained
    CBookPageInfo* m_pPage = nullptr;    // retained
    CBookKPRscFromKV* m_pSet = nullptr;  // retained
    cocos2d::CCNode* m_pAdd = nullptr;
    cocos2d::extension::CCScrollView* m_pScroll = nullptr;
    cocos2d::CCNode* m_pPressed = nullptr;
    cocos2d::CCNode* m_pDragImage = nullptr;
    CActionTrash* m_pTrash = nullptr;
    std::vector<cocos2d::CCNode*> m_items;
    float m_fGap = 20;
    float m_fX = 0;
    bool m_bOpenPickerWhenEmpty = false;
};
