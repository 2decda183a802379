#pragma once

#include "engine/core/CCLayer.h"
#include "features/newcampaign/templates/vqTemplateView.h"
#include "ui/widgets/vqWaterFlowView.h"

#include <string>
#include <vector>

class vqTemplateData;

// The campaign templates as cards in a waterfall grid, a page at a time as far as the user scrolls. Its
// host asks for the pages and feeds the records back; a tapped card is reported and its detail screen
// pushed. Nothing shows and nothing is asked for until the host calls reload. UI thread only.
class vqTemplateViewList : public cocos2d::CCLayer,
                           public vqWaterFlowViewDataSource,
                           public vqWaterFlowViewDelegate,
                           public vqTemplateView::vqTemplateViewDelegate {
public:
    enum WorkListState { kBeforeReload = -100, kLoading = -1, kIdle = 0, kEnded = 1 };
    enum TemplateAction { kUseTemplate = 1, kTemplateOpened = 2 };

    class vqTemplateViewListDelegate {
    public:
        virtual ~vqTemplateViewListDelegate() = default;
        // Page numbers count from 1; the request carries the list's load ticket.
        virtual void loadPage(vqTemplateViewList* list, int page) = 0;
        // list is null when the detail screen asks.
        virtual void onTemplateAction(vqTemplateViewList* list, vqTemplateData* templateData, int action,
                                      int value) = 0;
    };

    static vqTemplateViewList* create(vqTemplateViewListDelegate* host);
    ~vqTemplateViewList() override;
    void onEnter() override;

    // Forgets every template and starts again with page 1; replies of the loads before are dropped.
    void reload();
    // After the host appended a page.
    void DoReloadEnd();
    bool containsTemplate(int tmpId) const;
    // Appends the template unless one of its id is listed; true when appended.
    bool appendTemplate(vqTemplateData* templateData);
    void* loadTicket() const;
    bool isCurrentLoad(void* ticket) const { return ticket == loadTicket(); }

    void setState(int state) { m_nState = state; }
    int state() const { return m_nState; }
    const std::vector<vqTemplateData*>& templates() const { return m_templates; }
    vqWaterFlowView* grid() const { return m_pGrid; }
    // The footer shown: "waiting", "end", "empty", or none before the first reload.
    const std::string& footerKind() const { return m_footerKind; }

    // vqWaterFlowViewDataSource
    CCWaterFlowViewCell* cellAtIndex(vqWaterFlowView* view, unsigned int index) override;
    unsigned int numberOfCells(vqWaterFlowView* view) override;
    // vqWaterFlowViewDelegate
    void cellTouched(vqWaterFlowView* view, CCWaterFlowViewCell* cell) override;
    // vqTemplateView::vqTemplateViewDelegate
    void onTemplateViewAction(vqTemplateView* card, int value) override;

private:
    explicit vqTemplateViewList(vqTemplateViewListDelegate* host);
    vqTemplateView* createCard(vqTemplateData* templateData);
    void clearTemplates();
    void setFooter(const char* kind);
    void requestPage();

    std::vector<vqTemplateData*> m_templates;  // retained
    vqTemplateViewListDelegate* m_pHost = nullptr;
    vqWaterFlowView* m_pGrid = nullptr;
    int m_nState = kBeforeReload;
    int m_nRequestedPage = 0;
    int m_nLoadedPage = 0;
    int m_nShown = 0;
    int m_nLoad = 1;
    std::string m_footerKind;
};
