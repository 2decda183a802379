#pragma once

#include "features/bookmall/common/vqBookMallBookListLayout.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCCheckButton;
class CListView;
class vqBookMallFloatingCart;
class vqHttpResponse;

// The books the user keeps as favourites, page by page in ascending id, each put into the cart from its row;
// in edit mode books are checked and taken out of the favourites together.
class vqBookMallCollectScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/gwc.json";
    static constexpr int kPageSize = 6;
    static constexpr size_t kMaxBooks = 5000;
    // The empty row is this many times as tall as its template.
    static constexpr float kEmptyRowScale = 4.0f;

    CREATE_FUNC(vqBookMallCollectScene);
    ~vqBookMallCollectScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const std::vector<vqBookMallProductInfo>& products() const { return m_products; }
    const std::vector<int>& checked() const { return m_checked; }
    int pagesLoaded() const { return m_nPages; }
    bool morePages() const { return m_bMorePages; }
    bool isEditing() const { return m_bEditing; }
    CListView* list() const { return m_pList; }
    CLCBase* cartButton() const;
    void requestPage();
    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void OnRemoveReply(int status, vqHttpResponse* response, void* userData);

private:
    bool bindLayout();
    void setPaging(bool on);
    void addBookRow(const vqBookMallProductInfo& book);
    void showEmptyRow();
    // The edit button's caption for normal mode, the done button over it in edit mode; neither without books.
    void showEditButton(bool edit);
    void switchEdit(float dt);
    void enterEdit();
    void leaveEdit();
    void shiftRow(CLCBase* row, float dx);
    void showSelection();
    void toggle(int productId);
    void removeSent();
    CLCBase* rowOf(int productId) const;
    CLCCheckButton* selectAllBox() const;
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnRowBox(int id, void* p1, void* p2, void* userData);
    void OnRowTouch(cocos2d::CCNode* node, int phase);
    void OnAddTouch(cocos2d::CCNode* node, int phase);
    void OnBarTouch(cocos2d::CCNode* node, int phase);
    void OnDeleteAnswer(int eventId, int buttonId, void* box, void* sender);

    bool m_bEntered = false;
    bool m_bEditing = false;
    bool m_bMorePages = true;
    int m_nPages = 0;
    std::vector<vqBookMallProductInfo> m_products;
    std::vector<int> m_checked;
    // The books of the removal on its way: its reply takes out exactly these.
    std::vector<int> m_removing;
    CListView* m_pList = nullptr;
    CLCBase* m_pListControl = nullptr;
    vqBookMallBookListLayout m_layout;
    CLCBase* m_pBoxTemplate = nullptr;
    CLCBase* m_pEditButton = nullptr;
    CLCBase* m_pDoneButton = nullptr;
    CLCBase* m_pDeleteBar = nullptr;
    vqBookMallFloatingCart* m_pCart = nullptr;
    float m_fPriceGap = 0;
    float m_fEditShift = 0;
};
