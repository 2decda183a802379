#pragma once

#include "features/homework_v1/lists/HWPageLoad.h"
#include "ui/widgets/CListView.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CLCBase;
class CLCSelectKPBase;
class vqHttpParams;
class vqHttpResponse;
class vqJson;

// What the wrong-question books share: a header at row id 0 rebuilt with every first page, the rows of
// each record under the next row id, one page request at a time whose reply is applied only to the load it
// answers, 20 a page counted from 1, the knowledge-point picker whose every change reloads page 1, and
// the menus of the filters.
class vqHWWrongBookList : public CListView {
public:
    static constexpr int kPageSize = 20;
    static constexpr int kHeaderRow = 0;
    static constexpr int kPickerFirstEvent = 3001;
    static constexpr int kPickerLastEvent = 3005;

    ~vqHWWrongBookList() override;

    virtual void LoadPage(bool firstPage);
    virtual void OnPageLoaded(int status, vqHttpResponse* response, void* loadTicket);
    // Empties the list and the records and builds the header again.
    bool RemoveAllCells() override;
    void onEnter() override;
    bool OnPickerChanged(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    // The selection changed: the page on its way is dropped and page 1 of the new one asked for.
    void ReloadFirstPage();

    cocos2d::CCArray* GetRecords() const { return records; }
    int NextRowId() { return ++rowCounter; }
    // Sorts the cells by row id and order and lays the list out.
    void SortAndLayout();

    bool loadedOnce = false;
    HWPageLoad load;
    int pagesLoaded = 0;
    float designScale = 1;
    float fontSize = 35;
    CLCSelectKPBase* picker = nullptr;  // retained

protected:
    vqHWWrongBookList();
    // The view is set up once; paging lists pull for the first and the next page.
    bool SetUpView(const cocos2d::CCSize& viewSize, bool paging);
    // Drops what is on its way and empties the list, as every Init does.
    void Restart();
    // Whether the book has someone or something to ask for; an empty book sends nothing.
    virtual bool HasOwner() const { return true; }
    virtual std::string PagePath(int page) const = 0;
    // The book's own fields, after the picker's.
    virtual void AddBookFields(vqHttpParams& /*params*/) {}
    // Adds the rows of a page; false when it brought none.
    virtual bool ParsePage(vqJson* reply) = 0;
    virtual void BuildHeader() = 0;
    // The own and class books name the picker's deeper levels "node_vol", ...; the others "vol", ...
    virtual bool NodeFieldNames() const { return false; }
    // Whether a first page's count of rows turns the next-page pull on.
    bool paging = false;

    void RefreshTextMetrics();
    // Header controls: built, keyed at row 0 with the order given, appended.
    void AddHeaderControl(CLCBase* control, int order);
    // The picker under its key, made once and shown in every header.
    void AddPicker(const char* key, int order);
    // A pop-up of (text, value) entries at the anchor; the chosen value reaches OnMenuChosen.
    void ShowMenu(const std::vector<std::pair<std::string, int>>& entries, cocos2d::CCNode* anchor);
    virtual void OnMenuChosen(int /*value*/) {}
    bool OnMenuEvent(int id, void* p1, void* p2, void* userData);

    cocos2d::CCArray* records = nullptr;  // retained
    int rowCounter = 0;

private:
    void AddPickerFields(vqHttpParams& params) const;

    bool m_viewReady = false;
    std::vector<int> m_menuValues;
};
