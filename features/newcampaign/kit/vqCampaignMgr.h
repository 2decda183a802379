#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"

#include "features/newcampaign/kit/vqDelegateSet.h"

#include <array>
#include <cstdint>
#include <string>

class CampaignData;
class CHorMenuBar;
class CLCBase;
class CLCShowText;
class CLCText;
namespace cocos2d::ui {
class Widget;
}

// The one kit behind the campaign screens: the prototypes of the campaign layouts, held while a screen
// holds them, the rows and cards made from them, and the broadcast of campaign changes to the open lists.
// UI thread only; the application unloads it before the engine goes.
class vqCampaignMgr {
public:
    enum CampaignEvent {
        CampaignEventDeleted = 1,
        CampaignEventReload = 2,
        CampaignEventEdited = 3,
        CampaignEventChanged = 4,
    };
    class vqCampaignEventDelegate {
    public:
        virtual ~vqCampaignEventDelegate() = default;
        virtual bool onCampaignEvent(int event, int campaignId, CampaignData* data) = 0;
    };
    // The prototypes, by the layout part they come from.
    enum Prototype {
        kDetailTitleRow,  // home ListView_7/Panel_30
        kHomeRow12,       // home ListView_7/Panel_12
        kDetailPublisherRow,
        kHomeRow18,
        kClassListHeader,  // Panel_105
        kClassListItem,    // Button_16 without Label_18
        kSortRow,          // home Panel_35/Panel_sort
        kTotalRow,
        kAwardFooterRow,  // Panel_95_0_0
        kResultRow111,
        kResultRow107,
        kAddButton,     // jia2
        kPopMenuItem,   // pop Panel_40/Panel_middle/Panel_10
        kCardTitleRow,  // xiangqing ListView_7/Panel_30
        kCardPictureRow,
        kCardSummaryRow,
        kCardPublisherRow,
        kCardRow18,
        kCardRow95,
        kCardRow95_0,
        kPrototypeCount,
    };
    // The text styles the title and summary rows take.
    enum Style { kDetailTitleStyle, kWideDetailTitleStyle, kCardTitleStyle, kCardSummaryStyle, kStyleCount };
    struct Metrics {
        cocos2d::CCPoint tabBarPosition;
        cocos2d::CCSize tabBarSize;
        float tabFontSize = 0;
        cocos2d::ccColor3B tabTextColour{0, 0, 0};
        cocos2d::ccColor3B tabSelectedColour{0, 0, 0};
        float detailTitleRowHeight = 0;
        float detailTitleMargin = 0;
        cocos2d::CCPoint detailTitlePosition;
        cocos2d::CCSize detailTitleSize;
        cocos2d::CCRect wideDetailTitleRect;
        cocos2d::CCSize popMenuSize;
        cocos2d::CCSize downloadMenuSize;
        float columnWidth = 0;
        float cardWidth = 0;
        float cardSummaryMargin = 0;
        cocos2d::CCPoint cardSummaryPosition;
        cocos2d::CCSize cardSummarySize;
        float cardTitleMargin = 0;
        cocos2d::CCPoint cardTitlePosition;
        cocos2d::CCSize cardTitleSize;
        cocos2d::CCSize row95Size;
    };

    static vqCampaignMgr* getInstance();
    // The application's shut-down: unloads whatever is held while the engine still runs.
    static void shutDown();

    void retainTemplates();
    void releaseTemplates();
    int useCount() const { return m_useCount; }
    void loadTemplates();
    void unloadTemplates();

    void addDelegate(vqCampaignEventDelegate* delegate);
    void removeDelegate(vqCampaignEventDelegate* delegate);
    // Every delegate registered when it starts, in set order; one removed meanwhile is skipped.
    void notifyCampaignEvent(int event, int campaignId, CampaignData* data);

    // Null while not loaded.
    CLCBase* prototype(Prototype which) const { return m_prototypes[which]; }
    CLCShowText* style(Style which) const { return m_styles[which]; }
    // What is left of the home layout: the root frame of the campaign screens.
    CLCBase* homeRoot() const { return m_homeRoot; }
    const Metrics& metrics() const { return m_metrics; }

    // The campaign tabs: the layout's bar size, place, font and colours, no selection box. Null when it
    // cannot be made.
    CHorMenuBar* createMenuBar() const;
    // The publisher line after the prefix: "publish_user", else the creator's nickname; null without the
    // prototype.
    CLCBase* createPublisherCell(const CampaignData& campaign) const;
    // The campaign's name on two lines at most; an editing owner keeps the more button beside a narrower
    // name, anybody else gets the whole width.
    CLCBase* createDetailTitleCell(const CampaignData& campaign, bool canEdit) const;
    CLCBase* createCardTitleCell(const CampaignData& campaign) const;
    // The summary on three lines at most.
    CLCBase* createSummaryCell(const CampaignData& campaign) const;
    CLCBase* createCardPublisherCell(const CampaignData& campaign) const;
    // The campaign's attached documents, read-only, across the detail row's width; an attachment that is not
    // JSON gives an empty list.
    CLCBase* createAttachmentCell(const CampaignData& campaign) const;
    // The poster, sized to the image (capped by maxPictureHeight above 10), with the counts and the time left
    // when withStatus.
    CLCBase* createCardPictureCell(const CampaignData& campaign, float maxPictureHeight,
                                   bool withStatus) const;

private:
    vqCampaignMgr() = default;
    bool parseTemplates(cocos2d::ui::Widget* home);
    bool parseHome(cocos2d::ui::Widget* home);
    bool parseCards();
    void parsePop();
    CLCBase* take(cocos2d::ui::Widget* parent, const char* name, Prototype as);
    CLCBase* publisherCell(Prototype row, const CampaignData& campaign) const;
    void fillStatus(CLCBase* row, const CampaignData& campaign) const;
    void takeStyle(Style as, const CLCText& label);
    struct TextRow {
        Prototype row;
        Style style;
        cocos2d::CCSize size;
        cocos2d::CCPoint position;
        float margin;
        int lines;
    };
    // The row with the text cut to its lines at the row's place, and the text's height; null without the
    // prototypes.
    CLCBase* textRow(const TextRow& spec, const std::string& text, float* height) const;
    CLCBase* titleCell(const TextRow& spec, const CampaignData& campaign, bool owner) const;

    int m_useCount = 0;
    vqDelegateSet<vqCampaignEventDelegate> m_delegates;
    CLCBase* m_homeRoot = nullptr;                         // retained
    std::array<CLCBase*, kPrototypeCount> m_prototypes{};  // retained
    std::array<CLCShowText*, kStyleCount> m_styles{};      // retained
    Metrics m_metrics;
};

// What is left from `from` to `to` in one unit: *unit in 1 days, 2 hours, 3 minutes (0 asks for any: 7;
// bit 4 allows minutes); an end before the start gives unit 0 and 0.
int CalcRemainTime(int* unit, int64_t from, int64_t to);
