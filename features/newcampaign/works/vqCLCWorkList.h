#pragma once

#include "engine/core/CCLayer.h"
#include "features/newcampaign/works/vqCampWorksMgr.h"
#include "features/newcampaign/works/vqWorkDelegate.h"
#include "ui/widgets/vqWaterFlowView.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class vqCLCWorkComment;
class vqHttpResponse;
class vqWorkData;

// The works of one campaign as work cards in a waterfall grid, each above its comment layer, twenty a page
// as far as the user scrolls. Its host asks for the pages and feeds the replies back; the list carries out
// the cards' delete, share, red flower and pin, and keeps in step with every other open list of the same
// campaign through the work events. UI thread only.
class vqCLCWorkList : public cocos2d::CCLayer,
                      public vqWorkDelegate,
                      public vqWaterFlowViewDataSource,
                      public vqCampWorksMgr::vqWorkEventDelegate {
public:
    static constexpr int kPageSize = 20;
    static constexpr int kAppId = 1036;
    enum WorkListState { kBeforeEntry = -100, kLoading = -1, kIdle = 0, kEnded = 1 };
    enum Tag { kCommentTag = 1, kCardTag = 2 };

    class vqWorkListDelegate {
    public:
        virtual ~vqWorkListDelegate() = default;
        // Page numbers count from 1; the request carries the list's load ticket as its user data.
        virtual void loadPage(vqCLCWorkList* list, int page) = 0;
        virtual void onUserAction(vqCLCWorkList* list, int action, int id) = 0;
    };

    static vqCLCWorkList* create();
    ~vqCLCWorkList() override;
    bool init() override;
    void onEnter() override;
    void visit() override;

    void ReadPage();
    void DoReloadEnd();
    // Forgets every work and starts again with page 1; replies of the loads before are dropped.
    void reload();
    bool containsWork(int worksId) const;
    void clearWorks();

    // Feeding: the ticket goes with a page request; a reply whose ticket is not the current one is dropped
    // whole by its host.
    void* loadTicket() const;
    bool isCurrentLoad(void* ticket) const { return ticket == loadTicket(); }
    // Appends the work unless one of its id is listed; true when appended.
    bool appendWork(vqWorkData* work);
    void setHost(vqWorkListDelegate* host) { m_pHost = host; }
    void setState(int state) { m_nState = state; }
    int state() const { return m_nState; }
    void setAppId(int appId) { m_nAppId = appId; }
    void setCampaignId(int campaignId) { m_nCampaignId = campaignId; }
    int appId() const { return m_nAppId; }
    int campaignId() const { return m_nCampaignId; }
    const std::vector<vqWorkData*>& works() const { return m_works; }
    vqWaterFlowView* grid() const { return m_pGrid; }
    // The footer shown: "waiting", "end", "empty".
    const std::string& footerKind() const { return m_footerKind; }
    vqCLCWorkComment* commentLayer(int worksId) const;

    // vqWorkDelegate
    CLCBase* createCommentView(vqWorkData* work) override;
    void onCommentResized(vqWorkData* work, cocos2d::CCNode* commentLayer) override;
    void scrollListBy(vqWorkData* work, cocos2d::CCNode* sender, float dy) override;
    int onWorkAction(vqWorkData* work, cocos2d::CCNode* sender, int action, int value) override;

    // vqWaterFlowViewDataSource
    CCWaterFlowViewCell* cellAtIndex(vqWaterFlowView* view, unsigned int index) override;
    unsigned int numberOfCells(vqWaterFlowView* view) override;

    void onWorkEvent(int event, int appId, int campaignId, int worksId, int reserved) override;
    void onWorkRemoved(int worksId);
    void onWorkFlowerGiven(int worksId);
    void applyCommentHeight(int worksId);
    void shareWork(vqWorkData* work);

    void onDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onFlowerConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onDeleteReply(int status, vqHttpResponse* response, void* userData);
    void onRecommendReply(int status, vqHttpResponse* response, void* userData);
    void onUnrecommendReply(int status, vqHttpResponse* response, void* userData);
    void onFlowerReply(int status, vqHttpResponse* response, void* userData);
    void onAwardReply(int status, vqHttpResponse* response, void* userData);

private:
    vqCLCWorkList() = default;
    int findWork(int worksId) const;
    vqCLCWorkComment* getCommentView(vqWorkData* work);
    void dropCommentLayer(int worksId);
    void setFooter(const char* kind);
    void resetCounts();
    void pin(vqWorkData* work, bool recommend);
    void notify(int event, int worksId);
    CCWaterFlowViewCell* visibleCell(int index) const;

    std::vector<vqWorkData*> m_works;             // retained
    std::map<int, vqCLCWorkComment*> m_comments;  // retained
    std::set<int> m_pendingResizes;
    vqWaterFlowView* m_pGrid = nullptr;
    vqWorkListDelegate* m_pHost = nullptr;
    int m_nState = kBeforeEntry;
    int m_nRemoved = 0;
    int m_nRequestedPage = 0;
    int m_nLoadedPage = 0;
    int m_nShown = 0;
    int m_nPendingWork = 0;
    int m_nPendingAuthor = 0;
    int m_nAppId = kAppId;
    int m_nCampaignId = 0;
    int m_nLoad = 1;
    std::string m_footerKind;
};
