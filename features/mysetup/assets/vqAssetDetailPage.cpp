/*
 * Fills a list with the paged history of one asset and runs the page's back and rules buttons,
 * steered by a constant record that sets the list, currency, paging and amount style. A derived
 * page calls bindDetailList first, which keeps the list and a row template, and then
 * requestDetailPage; the reply clones a row for each entry and counts the page. The list's
 * show-next event asks for the page after the last counted one. One flag keeps a second request
 * from starting while a page is under way.
 */
#include "features/mysetup/assets/vqAssetDetailPage.h"

#include "app/public/vqAppClients.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/media/public/vqUserRuleScene.h"
#include "features/mysetup/vqLargeAmountText.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <vector>

namespace {

constexpr const char* kPath = "/rest/asset/assetdetail.ashx";
constexpr const char* kRowTemplate = "Panel_16";
constexpr const char* kRules = "gui_ze";
constexpr const char* kSparePanel = "Panel_16_0";
constexpr const char* kEllipsis = "..";
// Longer texts are cut at the label's width; a remark of a megabyte is not laid out whole.
constexpr int kMostLabelChars = 40;
// A page larger than any the server is asked for is read no further.
constexpr size_t kMostEntriesRead = 100;

// A number member of any integer kind; 0 otherwise.
int64_t numberOf(vqJson* object, const char* key) {
    vqJsonNode* node = object->findNode(key, false);
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return 0;
    return node->getNumberAsInt64();
}

void setCut(CLCBase* row, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<CLCText*>(row->FindByName(name))) {
        label->SetEllipsisLimit(kMostLabelChars, kEllipsis);
        label->SetText(text.c_str());
    }
}

std::string timeText(int64_t seconds) {
    const int64_t local = vq_sub_local_offset(seconds);
    char text[kVqDateTextSize] = {};
    vq_format_relative_time(text, &local, true, false);
    return text;
}

}  // namespace

// A reply with 19 entries ends this list and one with 20 leaves it open, so a history of exactly
// 20 is closed by the empty second page.
const vqAssetDetailMember vqAssetDetailMember::kExperience = {"ListView_905",     4,    20, 20,
                                                              Amounts::Thousands, false};
const vqAssetDetailMember vqAssetDetailMember::kGoldCoins = {"ListView_95",        3,   20, 20,
                                                             Amounts::SignedLarge, true};
// With stopBelow at 0, a reply of 12 entries out of the 30 asked for does not end the list: one
// more request, answered without entries, does.
const vqAssetDetailMember vqAssetDetailMember::kCoins = {"ListView_95",        2,    30, 0,
                                                         Amounts::SignedLarge, false};

std::string vqAssetDetailMember::amountText(int64_t value) const {
    if (amounts == Amounts::Thousands)
        return vq_format_thousands(value);
    // The most negative value has no magnitude of its type: it reads as the largest.
    const int64_t magnitude = value >= 0 ? value : value == INT64_MIN ? INT64_MAX : -value;
    // Zero takes the plus sign. A value of -1500 becomes a minus sign followed by what
    // formatLargeAmount gives for 1500.
    return (value < 0 ? "-" : "+") + formatLargeAmount(magnitude);
}

vqAssetDetailPage::~vqAssetDetailPage() {
    CC_SAFE_RELEASE(m_pTemplate);
}

bool vqAssetDetailPage::bindDetailList(int ruleKind) {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, m_member.list);
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    auto* rules = FindChildAs<CLCButton>(root, kRules);
    if (!list || !list->listView || !back || !rules)
        return false;
    m_nRuleKind = ruleKind;
    back->event.SetHandler(this, event_selector(vqAssetDetailPage::onBackClicked), nullptr);
    rules->event.SetHandler(this, event_selector(vqAssetDetailPage::onRulesClicked), nullptr);
    // The template has to be taken while the layout's own rows are still in the list, because
    // RemoveAllCells below empties it. The page holds a reference to it until the destructor.
    m_pTemplate = CLCBase::TakeTemplate(list, kRowTemplate);
    if (!m_pTemplate)
        return false;
    if (CLCBase* spare = list->FindByName(kSparePanel))
        spare->setVisible(false);
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    list->event.SetHandler(this, event_selector(vqAssetDetailPage::onListEvent), nullptr);
    m_pList->EnableShowNext(true);
    return true;
}

bool vqAssetDetailPage::requestDetailPage(bool reset) {
    // Tested before the reset, so a refused call leaves m_nPages alone; the reply under way still
    // relies on it to tell a first page from a later one.
    if (m_bRequesting)
        return false;
    if (reset)
        m_nPages = 0;
    CVQHttpClient* api = vqApp::GetApiClient();
    if (!api)
        return false;
    vqHttpParams params;
    params.addInt("currecy", m_member.currency);
    params.addInt("status", 0);
    params.addInt("page_size", m_member.pageSize);
    // Pages are numbered from 1 and m_nPages counts those received: after two pages this asks for
    // 3, after a reset for 1.
    params.addInt("page_index", m_nPages + 1);
    if (!api->PostForm(kPath, this, httpresponse_selector(vqAssetDetailPage::onDetailPageReply), nullptr,
                       true, &params))
        return false;
    m_bRequesting = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                     cocos2d::ccc3(0, 0, 0));
    return true;
}

void vqAssetDetailPage::onDetailPageReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the reply is looked at, so a failed one does not block further requests.
    m_bRequesting = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply || !m_pList)
        return;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    const size_t entries = data ? data->size() : 0;
    // A page without entries ends every list, also one that pages until the server has nothing left.
    if (entries == 0 || (m_member.stopBelow > 0 && entries < static_cast<size_t>(m_member.stopBelow)))
        m_pList->EnableShowNext(false);
    for (size_t i = 0; i < entries && i < kMostEntriesRead; ++i) {
        vqJsonNode* node = (*data)[i];
        if (node && node->kind == vqJsonNode::kObject && node->getObject())
            addRow(node->getObject());
    }
    m_pList->Relayout(0);
    if (entries == 0)
        return;
    // Later pages are added below what the user is reading, so only the first one moves the list
    // to its start.
    if (m_nPages == 0)
        m_pList->ScrollToBeginning(false);
    // Counted last, because the test above needs the old count, and only for a page with entries:
    // after a failed reply the same page is asked for again.
    ++m_nPages;
}

void vqAssetDetailPage::addRow(vqJson* entry) {
    CLCBase* row = CLCBase::Clone(m_pTemplate);
    if (!row)
        return;
    const int64_t amount = numberOf(entry, "amount");
    // Any status but 1 makes the change a loss: amount 50 with status 2 becomes -50. A missing
    // status reads as 0 and negates too.
    const int64_t signedAmount = numberOf(entry, "amount_status") == 1 ? amount : -amount;
    std::string remark = entry->getString("remark", "");
    if (m_member.goldRemark)
        vq_replace_all(&remark, GetRscString("@myspace_gold", ""), GetRscString("@mysetup_jifen", ""));
    if (auto* time = dynamic_cast<CLCText*>(row->FindByName("Label_21")))
        time->SetText(timeText(numberOf(entry, "in_time")).c_str());
    setCut(row, "Label_23", remark);
    setCut(row, "Label_25", m_member.amountText(signedAmount));
    setCut(row, "Label_28", m_member.amountText(numberOf(entry, "current_amount")));
    row->setVisible(true);
    m_pList->AddNode(row);
}

bool vqAssetDetailPage::onListEvent(int id, void*, void*, void*) {
    switch (id) {
        case CListView::kShowNext:
            requestDetailPage(false);
            return true;
        case CListView::kRowTapped:
        case CListView::kShowPrev:
        case CListView::kDoubleTap:
            return true;
        default:
            return false;
    }
}

bool vqAssetDetailPage::onBackClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    cocos2d::CCNode* rules = CLCBase::AsControl(FindControl(kRules));
    if (rules && !rules->isVisible()) {
        rules->setVisible(true);
        return true;
    }
    cocos2d::CCDirector::sharedDirector()->popScene();
    return true;
}

void vqAssetDetailPage::keyBackClicked() {
    // The back key takes the same path as the button. The click id has to be passed, as the
    // handler ignores other events.
    onBackClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
}

bool vqAssetDetailPage::onRulesClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (cocos2d::CCScene* scene = vqUserRuleScene::SceneOfKind(m_nRuleKind))
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
