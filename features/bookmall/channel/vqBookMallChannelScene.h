#pragma once

#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CListView;
class vqHttpResponse;

// The books of one mall channel, page by page: a grid of two books a row, or for a limited-time channel
// one book a row with the countdown to the end of its offer.
class vqBookMallChannelScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/fxg.json";
    static constexpr int kLimitedPageSize = 6;
    static constexpr int kGridPageSize = 18;
    // A page this short is the last one.
    static constexpr size_t kFullPage = 6;
    // Most books one channel keeps, whatever the server sends.
    static constexpr size_t kMaxBooks = 5000;

    // One limited-time row: its book and its clock in seconds, wide enough for offers ending after 2038.
    struct Countdown {
        CLCBase* row = nullptr;
        int productId = 0;
        int64_t now = 0;
        int64_t end = 0;
    };

    CREATE_FUNC(vqBookMallChannelScene);
    ~vqBookMallChannelScene() override;
    // The channel's screen, null when its layout does not load.
    static cocos2d::CCScene* scene(const std::string& name, bool limitedTime, int channelId);

    void setParams(bool limitedTime, int channelId, const std::string& name);
    bool init() override;
    void onEnter() override;

    bool limitedTime() const { return m_bLimitedTime; }
    int channelId() const { return m_nChannelId; }
    const std::string& name() const { return m_name; }
    CListView* list() const { return m_pList; }
    const std::vector<vqBookMallProductInfo>& books() const { return m_books; }
    const std::vector<Countdown>& countdowns() const { return m_countdowns; }
    int pagesLoaded() const { return m_nPages; }
    bool paging() const { return m_bPaging; }
    bool requestPage();
    void OnPageReply(int status, vqHttpResponse* response, void* userData);

private:
    bool bindLayout();
    void showBook(const vqBookMallProductInfo& book, int index);
    void addGridCell(const vqBookMallProductInfo& book, int index);
    void addLimitedRow(const vqBookMallProductInfo& book);
    void setPaging(bool on);
    void tick(float dt);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnBuy(int id, void* p1, void* p2, void* userData);
    void OnBookTouch(cocos2d::CCNode* node, int phase);

    bool m_bLimitedTime = false;
    int m_nChannelId = 0;
    std::string m_name;
    bool m_bEntered = false;
    bool m_bPaging = true;
    int m_nPages = 0;
    std::vector<vqBookMallProductInfo> m_books;
    std::vector<Countdown> m_countdowns;
    CListView* m_pList = nullptr;
    CLCBase* m_pFillingRow = nullptr;
    CLCBase* m_pHeader = nullptr;
    CLCBase* m_pLimitedRow = nullptr;
    CLCBase* m_pGridRow = nullptr;
    CLCBase* m_pGridCell = nullptr;
    float m_fCellX = 0;
    float m_fCellY = 0;
    float m_fCellGap = 0;
    float m_fGridPriceGap = 0;
    float m_fLimitedPriceGap = 0;
};
