#pragma once

#include "features/homework_v1/lists/HWPageLoad.h"
#include "ui/widgets/vqRecordPageListView.h"

#include <cstdint>
#include <string>

class CHWInfo;
class vqHttpResponse;
class vqJson;

// What the sent and received homework lists share: 20 homework a page counted from 1, at most one page
// request in flight whose reply is applied only to the load it answers, duplicates dropped, one homework's
// rows kept together, and one opening of a homework at a time.
class CHWPageListView : public vqRecordPageListView {
public:
    static constexpr int kPageSize = 20;

    ~CHWPageListView() override;

    void LoadPage(bool firstPage) override;
    // Drops the page on its way and reads page 1 again: a new class, or a reload after a change.
    void RestartFirstPage();
    virtual void OnPageLoaded(int status, vqHttpResponse* response, void* loadTicket);
    // Adds the homework of a page; false when it brought none.
    bool ParsePage(vqJson* reply);
    void onEnter() override;

    // The list scene clears it to make the list reload its first page when it next enters.
    bool loadedOnce = false;
    int pagesLoaded = 0;
    HWPageLoad load;
    // Requests still needed before the homework being opened can be shown.
    int pendingRequests = 0;

    // Orders rows by their keys, one homework's rows together and in creation order (rows carry their
    // record's creation order as their tag). Keys are compared, never subtracted, so that no pair of keys
    // overflows.
    static int CompareRows(cocos2d::CCNode** a, cocos2d::CCNode** b);
    CHWInfo* OpeningRecord() const { return opening; }

protected:
    CHWPageListView() = default;
    bool InitPages(const cocos2d::CCSize& size);
    // The page's address for the page number given.
    virtual std::string PageUrl(int page) const = 0;
    // A record read from one element of a page; null when the element is rejected.
    virtual CHWInfo* NewRecordFrom(vqJson* element) = 0;
    // Whether a held record stands for the same homework.
    virtual bool IsSameHomework(CHWInfo* held, CHWInfo* record) const = 0;
    virtual bool AddRecordRows(CHWInfo* record) = 0;
    // A failed page's own handling (the result of the reply, when it parsed).
    virtual void OnPageFailed(vqJson* /*reply*/) {}
    void SortRows();

    // Opening: at most one at a time; the record stays held while its requests are on their way.
    bool BeginOpening(CHWInfo* record);
    // True when a reply names the record being opened (a stale reply is dropped).
    bool IsOpening(void* record) const;
    // One request fewer; true when the opening may show now.
    bool FinishRequest();
    void EndOpening();
    bool IsShown();

private:
    CHWInfo* opening = nullptr;  // retained while being opened
};
