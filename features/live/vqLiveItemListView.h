#pragma once

#include "engine/core/CCLayer.h"
#include "ui/widgets/vqWaterFlowView.h"

#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class CEasyScene;

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;
class vqLiveItemListView;
class vqLiveBroadcastStart;

// Whoever fills a lesson list: asked for each next page, counting from 1.
class vqLiveItemListDelegate {
public:
    virtual ~vqLiveItemListDelegate() = default;
    virtual void requestPage(vqLiveItemListView* list, int page) = 0;
};

// The paged lesson list of a visit: its records in display order, one card each in a staggered list, the
// next page asked for on the frame after the list's end came into view. Every list alive is known, so a
// lesson deleted in one leaves them all. UI thread only.
class vqLiveItemListView : public cocos2d::CCLayer, public vqWaterFlowViewDataSource {
public:
    // End states: a page is loading, more may follow, the list has ended.
    static constexpr int kLoading = -1;
    static constexpr int kMore = 0;
    static constexpr int kEnded = 1;
    // The space under each card.
    static constexpr float kCardGap = 10;

    vqLiveItemListView();
    ~vqLiveItemListView() override;

    void onEnter() override;
    void setContentSize(const cocos2d::CCSize& size) override;

    void setHub(vqLiveData* hub);
    vqLiveData* hub() const { return m_pHub; }
    void setDelegate(vqLiveItemListDelegate* delegate) { m_pDelegate = delegate; }
    // The width of the cards' columns.
    void setColumnWidth(float width) { m_fColumnWidth = width; }
    // Shown as the footer once the list ended without records (retained).
    void setEmptyNode(cocos2d::CCNode* node);
    cocos2d::CCNode* emptyNode() const { return m_pEmptyNode; }
    // The layout every card clones its parts from (retained); its width is the column width.
    void setItemTemplate(CLCBase* itemTemplate);
    CLCBase* itemTemplate() const { return m_pTemplate; }
    // Takes the card template "Panel_24" out of the home layout's "ListView_5" and its empty-list node
    // "Panel_139", showing the no-course or no-meeting hint; false when either is missing.
    bool takeLayoutParts(CEasyScene* layout, bool meetings, const char* hint);
    void setEditBars(bool on) { m_bEditBars = on; }
    bool editBars() const { return m_bEditBars; }

    // Starts again from page 1; nothing without a hub.
    void reload();
    // After the records of a page were added.
    void refresh();
    // A page that failed: given back, so the cell at the list's end asks for it again the next time it
    // comes into view (the reply check has told the user already).
    void pageFailed();
    // Adds the record unless one of its id is listed; true when added.
    bool addRecord(vqLiveItemInfo* record);
    int findItem(const std::string& liveId) const;
    void removeItemAt(int index);
    static void RemoveLessonEverywhere(const std::string& liveId);
    void requestNextPage();
    // A page of a lesson list: its records added (priced ones only while payments are on), the list ended
    // by a short page; a failed page is given back.
    // Pass pageTicket() as its user data: a reply to a request from before the last reload is let go.
    void onPageReply(int status, vqHttpResponse* response, void* userData);
    // A reply without its result asks whether to try the page again; Cancel ends the list.
    void onPageFailAnswered(int boxId, int buttonId, void* box, void* userData);
    // The kind given to listed records that name none.
    void setDefaultType(int type) { m_nDefaultType = type; }
    void* pageTicket() const { return reinterpret_cast<void*>(static_cast<intptr_t>(m_nGeneration)); }

    int endState() const { return m_nEndState; }
    void setEndState(int state) { m_nEndState = state; }
    int requestedPage() const { return m_nRequestedPage; }
    const std::vector<vqLiveItemInfo*>& records() const { return m_records; }
    vqWaterFlowView* flowView() const { return m_pFlow; }
    // The id of the lesson this list last handed to the outside broadcaster; empty when none.
    std::string broadcastId;
    // Keeps the start of the outside broadcaster going on from this list's card (the last one only).
    void keepBroadcastStart(vqLiveBroadcastStart* start);

    CCWaterFlowViewCell* cellAtIndex(vqWaterFlowView* view, unsigned int index) override;
    unsigned int numberOfCells(vqWaterFlowView* view) override;

protected:
    // The card of a record, anchor and position (0, 0).
    virtual cocos2d::CCNode* createItemView(int index) = 0;

private:
    cocos2d::CCNode* createLoadingFooter();
    cocos2d::CCNode* createSpacerFooter();
    void clearRecords();

    vqLiveItemListDelegate* m_pDelegate = nullptr;
    vqWaterFlowView* m_pFlow = nullptr;
    vqLiveData* m_pHub = nullptr;
    std::vector<vqLiveItemInfo*> m_records;
    int m_nEndState = kMore;
    int m_nRequestedPage = 0;
    int m_nLoadedPage = 0;
    int m_nShownCount = 0;
    int m_nRemovedCount = 0;
    int m_nGeneration = 1;
    float m_fColumnWidth = 0;
    cocos2d::CCNode* m_pEmptyNode = nullptr;
    CLCBase* m_pTemplate = nullptr;
    bool m_bEditBars = false;
    int m_nDefaultType = 1;
    vqLiveBroadcastStart* m_pBroadcastStart = nullptr;
};

}  // namespace vqLiveVideoV2
