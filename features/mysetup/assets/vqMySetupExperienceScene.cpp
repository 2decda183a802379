#include "features/mysetup/assets/vqMySetupExperienceScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kDetailTab = "CheckBox_46";
constexpr const char* kRankTab = "CheckBox_47";
constexpr const char* kRankPanel = "Panel_paihang";
constexpr int kPupil = 1;
constexpr int kParent = 2;
constexpr int kScopeCount = 4;
constexpr const char* kScopeBoxes[kScopeCount] = {"CheckBox_quanguo", "CheckBox_bensheng", "CheckBox_benshi",
                                                  "CheckBox_benquxian"};
// Rankings of schools and classes need their pickers, which are not in this version.
constexpr const char* kUnbuiltScopes[] = {"CheckBox_benxiao", "CheckBox_benban", "CheckBox_chakanbanji"};
constexpr const char* kScopeNames[kScopeCount] = {nullptr, "@common_province", "@common_city",
                                                  "@common_county"};
constexpr const char* kRankPath = "/rest/asset/arearank.ashx";
constexpr int kTop = 100;
// A ranking longer than the top asked for is read no further.
constexpr size_t kMostRanked = 100;

int64_t numberOf(vqJson* object, const char* key) {
    vqJsonNode* node = object->findNode(key, false);
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64)
               ? node->getNumberAsInt64()
               : 0;
}

int userRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

}  // namespace

vqMySetupExperienceScene::vqMySetupExperienceScene() : vqAssetDetailPage(vqAssetDetailMember::kExperience) {}

vqMySetupExperienceScene* vqMySetupExperienceScene::create() {
    auto* page = new vqMySetupExperienceScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMySetupExperienceScene::scene() {
    vqMySetupExperienceScene* page = create();
    return page ? SceneHolding(page) : nullptr;
}

bool vqMySetupExperienceScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !bindDetailList(kRuleKind))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* detailTab = FindChildAs<CLCCheckButton>(root, kDetailTab);
    auto* rankTab = FindChildAs<CLCCheckButton>(root, kRankTab);
    CLCBase* rankPanel = root->FindByName(kRankPanel);
    if (!detailTab || !rankTab || !rankPanel || !FindChildAs<CLCProgress>(root, "ProgressBar_4"))
        return false;
    detailTab->manualCheck = true;
    detailTab->event.SetHandler(this, event_selector(vqMySetupExperienceScene::onDetailTabClicked), nullptr);
    rankTab->manualCheck = true;
    const int role = userRole();
    if (role == kPupil || role == kParent) {
        rankTab->setVisible(false);
        rankTab->setTouchEnabled(false);
    } else {
        rankTab->event.SetHandler(this, event_selector(vqMySetupExperienceScene::onRankTabClicked), nullptr);
    }
    rankPanel->setVisible(false);
    for (int kind = 0; kind < kScopeCount; ++kind) {
        m_scopes[kind] = FindChildAs<CLCCheckButton>(rankPanel, kScopeBoxes[kind]);
        if (!m_scopes[kind])
            return false;
        m_scopes[kind]->manualCheck = true;
        m_scopes[kind]->SetChecked(kind == 0);
        m_scopes[kind]->event.SetHandler(this, event_selector(vqMySetupExperienceScene::onScopeClicked),
                                         reinterpret_cast<void*>(static_cast<intptr_t>(kind)));
    }
    for (const char* name : kUnbuiltScopes)
        if (CLCBase* box = rankPanel->FindByName(name))
            box->setVisible(false);
    auto* rankList = FindChildAs<CLCListView>(rankPanel, "ListView_95");
    auto* title = FindChildAs<CLCText>(rankPanel, "Label_39");
    if (!rankList || !rankList->listView || !title)
        return false;
    m_countryTitle = title->text;
    m_pRankRow = CLCBase::TakeTemplate(rankList, "Panel_166");
    if (!m_pRankRow)
        return false;
    for (const char* name : {"Panel_166_0", "Panel_39"})
        if (CLCBase* spare = rankList->FindByName(name))
            spare->removeFromParent();
    m_pRankList = rankList->listView;
    m_pRankList->RemoveAllCells();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    showLevel(user ? user->m_nRank : 0);
    return true;
}

void vqMySetupExperienceScene::onEnter() {
    if (IsFirstEnter()) {
        SetChildText(static_cast<CLCBase*>(rootControl), "Label_6",
                     GetRscString("@mysetup_exper_detail", ""));
        const int role = userRole();
        if (role == kPupil || role == kParent) {
            CCNode* tab = CLCBase::AsControl(FindControl(kDetailTab));
            const float width = static_cast<CLCBase*>(rootControl)->getContentSize().width;
            tab->setPositionX((width - tab->getContentSize().width) * 0.5f);
        }
        prepareScopes();
        showTab(true);
    }
    CEasyScene::onEnter();
}

void vqMySetupExperienceScene::showLevel(int rank) {
    auto* root = static_cast<CLCBase*>(rootControl);
    std::string level;
    FormatRscString(&level, "@mysetup_rank", LevelOf(rank));
    SetChildText(root, "Label_26_0", level);
    FindChildAs<CLCProgress>(root, "ProgressBar_4")->SetPercent(ProgressOf(rank));
}

// The history asks its first page each time its tab opens again.
void vqMySetupExperienceScene::showTab(bool detail) {
    auto* root = static_cast<CLCBase*>(rootControl);
    FindChildAs<CLCCheckButton>(root, kDetailTab)->SetChecked(detail);
    FindChildAs<CLCCheckButton>(root, kRankTab)->SetChecked(!detail);
    if (detail == m_bDetailTabActive)
        return;
    m_bDetailTabActive = detail;
    if (CLCBase* list = root->FindByName(member().list))
        list->setVisible(detail);
    root->FindByName(kRankPanel)->setVisible(!detail);
    if (!detail)
        return;
    detailList()->RemoveAllCells();
    detailList()->EnableShowNext(true);
    requestDetailPage(true);
}

bool vqMySetupExperienceScene::onDetailTabClicked(int id, void*, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    showTab(true);
    return true;
}

bool vqMySetupExperienceScene::onRankTabClicked(int id, void*, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    showTab(false);
    if (!m_bRankRequested)
        requestAreaRank();
    return true;
}

vqMySetupExperienceScene::~vqMySetupExperienceScene() {
    CC_SAFE_RELEASE(m_pRankRow);
}

// The area of the user's first school, else of the first class; the scopes of unknown areas are hidden.
void vqMySetupExperienceScene::prepareScopes() {
    const CGroupInfo* found = nullptr;
    for (const CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        if (zone && (zone->m_nModeForm == 101 || zone->m_nModeForm == 103)) {
            found = zone;
            break;
        }
    for (const CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        if (!found && zone && zone->m_nModeForm == 201)
            found = zone;
    if (found) {
        m_areas[0] = found->m_nProvince;
        m_areas[1] = found->m_nCity;
        m_areas[2] = found->m_nCounty;
    }
    for (int kind = 1; kind < kScopeCount; ++kind)
        if (m_areas[kind - 1] == 0) {
            m_scopes[kind]->setVisible(false);
            m_scopes[kind]->setTouchEnabled(false);
        }
}

bool vqMySetupExperienceScene::onScopeClicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    const intptr_t kind = reinterpret_cast<intptr_t>(userData);
    if (kind >= 0 && kind < kScopeCount)
        chooseScope(static_cast<int>(kind));
    return true;
}

void vqMySetupExperienceScene::chooseScope(int kind) {
    for (int i = 0; i < kScopeCount; ++i)
        m_scopes[i]->SetChecked(i == kind);
    m_nScope = kind;
    std::string title = m_countryTitle;
    if (kind > 0) {
        const int province = m_areas[0];
        const int city = kind >= 2 ? m_areas[1] : 0;
        const int county = kind >= 3 ? m_areas[2] : 0;
        CAreaInfo* area = GetSessionDataServices().GetAreaByLevels(province, city, county);
        title.clear();
        FormatRscString(&title, "@mysetup_rank_list",
                        area ? area->m_strName.c_str() : GetRscString(kScopeNames[kind], ""));
    }
    SetChildText(static_cast<CLCBase*>(rootControl), "Label_39", title);
    requestAreaRank();
}

void vqMySetupExperienceScene::requestAreaRank() {
    CVQHttpClient* api = vqApp::GetApiClient();
    if (!api)
        return;
    const int role = userRole();
    vqHttpParams params;
    params.addInt("role", role == kPupil || role == kParent ? role : 3);
    params.addInt("top", kTop);
    params.addInt("province", m_nScope >= 1 ? m_areas[0] : 0);
    params.addInt("city", m_nScope >= 2 ? m_areas[1] : 0);
    params.addInt("county", m_nScope >= 3 ? m_areas[2] : 0);
    m_bRankRequested = true;
    ++m_nRankTicket;
    if (api->PostForm(kRankPath, this, httpresponse_selector(vqMySetupExperienceScene::onRankReply),
                      reinterpret_cast<void*>(static_cast<intptr_t>(m_nRankTicket)), true, &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// Only the latest request's reply is shown: a slower earlier one would list another scope's users.
void vqMySetupExperienceScene::onRankReply(int status, vqHttpResponse* response, void* userData) {
    if (reinterpret_cast<intptr_t>(userData) != m_nRankTicket)
        return;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    m_pRankList->RemoveAllCells();
    std::vector<int64_t> seen;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    for (size_t i = 0; data && i < data->size() && seen.size() < kMostRanked; ++i) {
        vqJsonNode* node = (*data)[i];
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (!entry)
            continue;
        const int64_t userId = numberOf(entry, "user_id");
        if (std::find(seen.begin(), seen.end(), userId) != seen.end())
            continue;
        seen.push_back(userId);
        addRankRow(static_cast<int>(seen.size()), userId, numberOf(entry, "amount"));
    }
    m_pRankList->Relayout(0);
    m_pRankList->ScrollToBeginning(false);
    m_pRankList->EnableShowNext(false);
}

void vqMySetupExperienceScene::addRankRow(int rank, int64_t userId, int64_t amount) {
    CLCBase* row = CLCBase::Clone(m_pRankRow);
    if (!row)
        return;
    SetChildText(row, "Label_21", std::to_string(rank));
    SetChildText(row, "Label_28", vq_format_thousands(amount));
    if (auto* name = FindChildAs<CLCText>(row, "_UserNickName"))
        name->SetNameCodedText(("#(U" + std::to_string(userId) + ")").c_str());
    row->setVisible(true);
    m_pRankList->AddNode(row);
}
