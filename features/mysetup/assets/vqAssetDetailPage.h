#pragma once

#include "features/mysetup/vqPoppingPage.h"

#include <cstdint>
#include <string>

class CLCBase;
class CListView;
class vqHttpResponse;
class vqJson;

// How one asset's history is listed: the currency, the page size, where paging stops and how amounts read.
struct vqAssetDetailMember {
    enum class Amounts { Thousands, SignedLarge };
    const char* list;
    int currency;
    int pageSize;
    // A page with fewer entries ends the list; 0: only a reply without entries does.
    int stopBelow;
    Amounts amounts;
    // The gold page names the coins as the settings do.
    bool goldRemark;

    static const vqAssetDetailMember kExperience;
    static const vqAssetDetailMember kGoldCoins;
    static const vqAssetDetailMember kCoins;

    // The text of a signed amount or balance by the member's rule.
    std::string amountText(int64_t value) const;
};

// A page of the personal settings with the paged history of one of the user's assets: one row per change
// with its time, reason, signed amount and balance.
class vqAssetDetailPage : public vqPoppingPage {
public:
    ~vqAssetDetailPage() override;

    // Asks the next page (the first when reset); false while a page is on its way or without a client.
    bool requestDetailPage(bool reset);
    void onDetailPageReply(int status, vqHttpResponse* response, void* userData);
    // 45 asks the next page; 41, 44 and 46 are taken without action.
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    // A hidden rules button comes back first; the next back leaves.
    bool onBackClicked(int id, void* p1, void* p2, void* userData);
    bool onRulesClicked(int id, void* p1, void* p2, void* userData);
    void keyBackClicked() override;

    bool IsRequesting() const { return m_bRequesting; }
    int PagesReceived() const { return m_nPages; }

protected:
    explicit vqAssetDetailPage(const vqAssetDetailMember& member) : m_member(member) {}
    // Takes the list's row template and hides the layout's spare panel, binds back ("Button_3") and the rules
    // of that kind ("gui_ze"); false without them.
    bool bindDetailList(int ruleKind);
    CListView* detailList() const { return m_pList; }
    const vqAssetDetailMember& member() const { return m_member; }

private:
    void addRow(vqJson* entry);

    const vqAssetDetailMember& m_member;
    CListView* m_pList = nullptr;
    CLCBase* m_pTemplate = nullptr;
    int m_nRuleKind = 0;
    int m_nPages = 0;
    bool m_bRequesting = false;
};
