/*
 * Lists campaign templates page by page under a filter bar and starts a new campaign from the one
 * chosen. The first onEnter builds both parts, requests the category catalog for the bar and loads
 * the list, which asks for its pages through loadPage. A filter choice changes the query values
 * kept here and reloads the list; each page request carries the list's load ticket, by which its
 * reply is matched. Template actions are counted on the server, and using a template opens the
 * editor with a campaign filled from it.
 */
#include "features/newcampaign/templates/vqCampageTemplet.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/kit/vqCampaignScreens.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/records/vqCampaignApiPath.h"
#include "features/newcampaign/templates/vqTemplateData.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/popups/CGradeMenubar.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The filter bar goes one above this, so that it is drawn over the list.
constexpr int kListZ = 10;
// A page holds ten templates; more in one reply are not read.
constexpr size_t kMaxReplyTemplates = 100;

std::string Text(const char* key) {
    return GetRscString(key, "");
}

}  // namespace

// The defaults are set first, as they would otherwise overwrite the template's values. The result
// is autoreleased: a caller that keeps it must retain it.
CampaignData* NewCampaignFromTemplate(const vqTemplateData& templateData) {
    auto* campaign = new CampaignData();
    campaign->autorelease();
    campaign->SetDefaults();
    campaign->active_name = templateData.tmpName;
    campaign->active_content = templateData.tmpContent;
    campaign->posterImage = templateData.posterImage;
    campaign->join_role = templateData.joinRole;
    campaign->active_works_type = templateData.activeWorksType;
    return campaign;
}

vqCampageTemplet* vqCampageTemplet::create() {
    auto* layer = new vqCampageTemplet();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool vqCampageTemplet::init() {
    // Taken before the base init, because the destructor gives it back in every case, also when
    // create deletes a layer whose init failed.
    vqCampaignMgr::getInstance()->retainTemplates();
    return CCLayer::init();
}

vqCampageTemplet::~vqCampageTemplet() {
    // Replies still under way would otherwise call back into a deleted layer.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    if (m_pFilterBar)
        m_pFilterBar->release();
    vqCampaignMgr::getInstance()->releaseTemplates();
}

// Builds the parts once; the list marks that this was done. The bar takes its height off the top
// and the list gets the rest: with a height of 960 and a bar of 80, the list covers 0 to 880 and
// the bar sits at 880. Without a bar the list fills the layer.
void vqCampageTemplet::onEnter() {
    CCLayer::onEnter();
    if (m_pList)
        return;
    const CCSize size = getContentSize();
    float listHeight = size.height;
    m_pFilterBar = CGradeMenubar::create(size.width);
    if (m_pFilterBar) {
        m_pFilterBar->retain();
        const float barHeight = m_pFilterBar->getContentSize().height;
        m_pFilterBar->SetFrame(CCPoint(0, size.height - barHeight), CCSize(size.width, barHeight),
                               CCRect(0, 0, size.width, size.height - barHeight));
        addChild(m_pFilterBar, kListZ + 1);
        listHeight -= barHeight;
    }
    m_pList = vqTemplateViewList::create(this);
    if (!m_pList)
        return;
    m_pList->setContentSize(CCSize(size.width, listHeight));
    m_pList->setAnchorPoint(CCPointZero);
    m_pList->setPosition(CCPointZero);
    addChild(m_pList, kListZ);
    RequestCatalog();
    m_pList->reload();
}

// The bar stays hidden until BuildMenu shows it, so no filter can be chosen before the catalog is
// read. The list does not wait for this and loads with the current filter values.
void vqCampageTemplet::RequestCatalog() {
    if (m_pFilterBar)
        m_pFilterBar->setVisible(false);
    if (CVQHttpClient* client = vqApp::GetApiClient()) {
        vqHttpParams none;
        client->PostForm(CampaignApiPath("template/catelog/whole").c_str(), this,
                         httpresponse_selector(vqCampageTemplet::OnCatalogReply), nullptr, true, &none);
    }
}

void vqCampageTemplet::OnCatalogReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    const std::vector<vqJsonNode*>* data = reply->getArray("data");
    // A reply without data counts as an empty catalog: the bar still appears, with "all" as the
    // only category.
    m_catalog.read(data ? *data : std::vector<vqJsonNode*>{});
    BuildMenu();
}

void vqCampageTemplet::BuildMenu() {
    if (!m_pFilterBar)
        return;
    m_pFilterBar->setVisible(true);
    m_pFilterBar->ClearItems();
    m_pFilterBar->SetItemCount(kFilterItems);
    const char* all = GetRscString("@labeltxt_common_all", "");
    m_pFilterBar->SetItemText(kCategoryItem, all);
    m_pFilterBar->SetItemText(kSubcategoryItem, all);
    m_pFilterBar->SetItemText(kOrderItem, GetRscString("@cam_n_m_tpo_time", ""));
    m_pFilterBar->SetItemHandler(kCategoryItem, this, gradechosen_selector(vqCampageTemplet::OnCategorySelected), 0);
    m_pFilterBar->SetItemHandler(kSubcategoryItem, this,
                                 gradechosen_selector(vqCampageTemplet::OnSubcategorySelected), 0);
    m_pFilterBar->SetItemHandler(kOrderItem, this, gradechosen_selector(vqCampageTemplet::OnOrderSelected), 0);
    // "All" takes index 0, which moves the categories up by one: option 3 is topLevel()[2].
    // OnCategorySelected undoes this shift.
    std::vector<std::string> categories = {all};
    for (const TemplateCategory* category : m_catalog.topLevel())
        categories.push_back(category->name);
    m_pFilterBar->SetItemOptions(kCategoryItem, categories, 0);
    m_pFilterBar->SetItemOptions(kSubcategoryItem, {all}, 0);
    m_pFilterBar->SetItemOptions(kOrderItem, {Text("@cam_n_m_tpo_time"), Text("@cam_n_m_tpo_use")}, 0);
}

void vqCampageTemplet::loadPage(vqTemplateViewList* list, int page) {
    ReadPage(list, page);
}

// The query is built from the filter members as they are now: page 2 with category 5, no
// subcategory and order by time ends in "p=2&size=10&type=5&stype=0&order=1". A type or stype of 0
// stands for "all".
bool vqCampageTemplet::ReadPage(vqTemplateViewList* list, int page) {
    list->setState(vqTemplateViewList::kLoading);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    const std::string url = CampaignApiPath("template/info/paging?p=") + std::to_string(page) +
                            "&size=" + std::to_string(kPageSize) + "&type=" + std::to_string(m_nType) +
                            "&stype=" + std::to_string(m_nStype) + "&order=" + (m_bSortByTime ? "1" : "2");
    // The ticket travels as user data and comes back in OnPageReply, where it tells whether the
    // list was reloaded in between.
    return client->Request(url.c_str(), this, httpresponse_selector(vqCampageTemplet::OnPageReply),
                           list->loadTicket(), nullptr, true);
}

// A reply of a load before the last reload (a filter changed since) is dropped whole, whatever order the
// replies come in.
void vqCampageTemplet::OnPageReply(int status, vqHttpResponse* response, void* ticket) {
    if (!m_pList || !m_pList->isCurrentLoad(ticket))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    const std::vector<vqJsonNode*>* data = reply->getArray("data");
    // A page that is not full is the last one: 7 of 10 ends the list, and so does missing data. A
    // total of exactly 20 takes a third, empty page to find the end.
    const bool last = !data || data->size() < static_cast<size_t>(kPageSize);
    if (last)
        m_pList->setState(vqTemplateViewList::kEnded);
    for (size_t i = 0; data && i < data->size() && i < kMaxReplyTemplates; ++i) {
        vqJson* element = (*data)[i] ? (*data)[i]->getObject() : nullptr;
        // Pages can overlap when the server's order shifts between two requests, so a template
        // already listed is not added again.
        if (element && !m_pList->containsTemplate(element->getInt("tmp_id", 0)))
            m_pList->appendTemplate(vqTemplateData::create(*element));
    }
    // Also a full page of templates listed before ends its load, so the next page is asked for.
    m_pList->DoReloadEnd();
}

void vqCampageTemplet::onTemplateAction(vqTemplateViewList* list, vqTemplateData* templateData, int action,
                                        int) {
    OnTemplateAction(list, templateData, action);
}

// Using and opening are counted as different kinds. The use is counted before the editor is
// opened, since that replaces the running scene.
void vqCampageTemplet::OnTemplateAction(vqTemplateViewList*, vqTemplateData* templateData, int action) {
    if (!templateData)
        return;
    if (action == vqTemplateViewList::kUseTemplate) {
        CountTemplate(*templateData, kCountUsed);
        UseTemplate(*templateData);
    } else if (action == vqTemplateViewList::kTemplateOpened) {
        CountTemplate(*templateData, kCountOpened);
    }
}

void vqCampageTemplet::CountTemplate(const vqTemplateData& templateData, int kind) {
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string url = CampaignApiPath("template/info/times?id=") + std::to_string(templateData.tmpId) +
                            "&type=" + std::to_string(kind);
    // Sent without target or callback: nobody waits for the answer, and the cancelling in the
    // destructor, which goes by target, does not concern it.
    if (client)
        client->Request(url.c_str(), nullptr, nullptr, nullptr, nullptr, false);
}

// The editor takes the running scene's place: the detail screen, or the home when used from a card.
void vqCampageTemplet::UseTemplate(const vqTemplateData& templateData) {
    const std::function<CCScene*(CampaignData*)>& editor = vqCampaignScreens::Get().editor;
    if (!editor) {
        // With no editor function set, the general call is used instead, and the template's values
        // are not passed on.
        vqCampaignScreens::OpenEditor(nullptr);
        return;
    }
    if (CCScene* scene = editor(NewCampaignFromTemplate(templateData)))
        CCDirector::sharedDirector()->replaceScene(scene);
}

bool vqCampageTemplet::OnCategorySelected(int index, int) {
    const auto& categories = m_catalog.topLevel();
    // The upper bound is inclusive because of the "all" option in front: 4 categories accept 0 to
    // 4.
    if (index < 0 || index > static_cast<int>(categories.size()))
        return false;
    m_nChosenCategory = index - 1;
    m_nType = index == 0 ? 0 : categories[static_cast<size_t>(index - 1)]->id;
    // The old subcategory belongs to the category just left, so it must be cleared before the
    // reload builds its query. Unlike the other two filters, choosing the same category again also
    // reloads.
    m_nStype = 0;
    ShowSubcategories();
    if (m_pList)
        m_pList->reload();
    return true;
}

// Offers "all" and the subcategories of the chosen category, or "all" alone when none is chosen.
// Ids the catalog does not know are left out.
void vqCampageTemplet::ShowSubcategories() {
    if (!m_pFilterBar)
        return;
    const char* all = GetRscString("@labeltxt_common_all", "");
    std::vector<std::string> options = {all};
    if (m_nChosenCategory >= 0) {
        for (int id : m_catalog.topLevel()[static_cast<size_t>(m_nChosenCategory)]->subcategories) {
            if (const TemplateCategory* sub = m_catalog.find(id))
                options.push_back(sub->name);
        }
    }
    m_pFilterBar->SetItemOptions(kSubcategoryItem, options, 0);
    m_pFilterBar->SetItemText(kSubcategoryItem, all);
}

bool vqCampageTemplet::OnSubcategorySelected(int index, int) {
    if (m_nChosenCategory < 0 || index < 0)
        return false;
    // Repeats the skipping done in ShowSubcategories, so that indexes match the options on screen.
    // With subcategories 4, 9 and 12, of which 9 is unknown, option 2 is 12 and not 9; both loops
    // must change together.
    std::vector<int> known;
    for (int id : m_catalog.topLevel()[static_cast<size_t>(m_nChosenCategory)]->subcategories) {
        if (m_catalog.find(id))
            known.push_back(id);
    }
    if (index > static_cast<int>(known.size()))
        return false;
    const int stype = index == 0 ? 0 : known[static_cast<size_t>(index - 1)];
    // Choosing the current value again is accepted but keeps the loaded pages.
    if (stype != m_nStype) {
        m_nStype = stype;
        if (m_pList)
            m_pList->reload();
    }
    return true;
}

// The index follows the option order set in BuildMenu: 0 sorts by time, 1 by use. Only a real
// change reloads the list.
bool vqCampageTemplet::OnOrderSelected(int index, int) {
    if (index < 0 || index > 1)
        return false;
    const bool byTime = index == 0;
    if (byTime != m_bSortByTime) {
        m_bSortByTime = byTime;
        if (m_pList)
            m_pList->reload();
    }
    return true;
}
