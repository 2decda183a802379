#pragma once

#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsCarouselStrip.h"
#include "features/news/vqNewsRequest.h"
#include "ui/widgets/content/CLCListView.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class vqHttpResponse;

// A column's article feed inside other content: the column's carousel on top, then one cell per article,
// newest first, paged six at a time. A tap opens the article through its content reference; the carousel
// shows the next picture every 5 seconds, follows sideways swipes and opens its links.
class vqNewsVqzoListView : public CLCListView {
public:
    static constexpr int kAppId = 1104;
    static constexpr int kPageSize = 6;
    static constexpr const char* kLayout = "ui/NewsVqzoScene/zxpd_home.json";
    static constexpr const char* kPublishedName = "curlistview";

    CREATE_FUNC(vqNewsVqzoListView);
    ~vqNewsVqzoListView() override;
    // A view taken out of its screen withdraws its published list.
    void onExit() override;

    // Lays the view out at position and size, loads the cell templates and asks for the column's
    // carousel; false when the list or a template cannot be made.
    virtual bool initWithColumn(cocos2d::CCPoint position, cocos2d::CCSize size, int columnId);
    // False when there is no API client.
    bool loadPage(int page);
    void loadCarousel(int carouselId);

    const std::vector<vqNewsArticle>& GetArticles() const { return m_articles; }
    const vqNewsPaging& GetPaging() const { return m_paging; }
    // The cell of the article; null when none is shown.
    CLCBase* FindCell(const std::string& id) const;

private:
    void OnPage(int status, vqHttpResponse* response, void* userData);
    void OnArticle(int status, vqHttpResponse* response, void* userData);
    void OnStatistics(int status, vqHttpResponse* response, void* userData);
    void OnCarousel(int status, vqHttpResponse* response, void* userData);
    bool OnEvent(int id, void* p1, void* p2, void* userData);
    bool OnRowTapped(cocos2d::CCNode* node);
    void OnCarouselTick(float dt);
    // Ticks the carousel each frame only while a picture fades in; between pictures the loop may rest.
    void ArmCarousel();
    void RequestArticle(const std::string& id);
    void AddArticle(const vqNewsArticle& article);
    void OrderCells();
    void Open(const std::string& id);
    // The id a reply of an article or statistics request is about; empty for an unknown one.
    std::string TakeId(void* userData);
    void* Ticket(const std::string& id);

    int m_nColumnId = 0;
    vqNewsPaging m_paging;
    int m_nPageIds = 0;
    int m_nArrived = 0;
    bool m_bPaging = false;
    std::vector<vqNewsArticle> m_articles;
    std::map<std::string, CLCBase*> m_cells;
    std::map<intptr_t, std::string> m_tickets;
    intptr_t m_nNextTicket = 0;
    CLCBase* m_pOneCell = nullptr;        // retained
    CLCBase* m_pThreeCell = nullptr;      // retained
    CLCBase* m_pCarouselPanel = nullptr;  // retained
    vqNewsCarouselStrip m_carousel;
};
