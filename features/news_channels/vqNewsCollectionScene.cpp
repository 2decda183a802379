/*
 * Shows the articles the user has collected and lets them be opened or removed. The records live
 * in the registered home screen's collectList, not here: onEnter fetches them if that list is
 * empty, replies change it, and rebuildList draws every row anew from it. m_rows runs beside the
 * list view and ties each node to an article id, so a click leads from node to id and from there
 * to the record. As the home may be gone when a click or reply arrives, each handler that needs it
 * looks it up again.
 */
#include "features/news_channels/vqNewsCollectionScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsArticleRow.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

using namespace cocos2d;
using Scene = vqNewsMyScene::vqCollectionScene;

namespace {

// Stored in the low two bits of a click's user data, so values have to stay between 0 and 3.
enum Action : intptr_t { kOpen = 1, kRemove = 2 };
constexpr ccColor3B kListColour = {245, 245, 245};
constexpr int kReadingMode = 1;

// A label without text is hidden; a row without that label is left as it is.
void Write(CLCBase* row, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(row, name)) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
        label->setVisible(!text.empty());
    }
}

// Packs the node's address and the action into one pointer-sized value: address 0x1000 with
// kRemove becomes 0x4002, from which onRowClicked gets 0x1000 by shifting right by two and 2 by
// masking with 3. The result is not a pointer and must not be dereferenced.
void* RowData(CLCBase* row, Action action) {
    return reinterpret_cast<void*>((reinterpret_cast<intptr_t>(row) << 2) | action);
}

}  // namespace

Scene* Scene::create() {
    auto* screen = new vqCollectionScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* Scene::scene() {
    vqCollectionScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

// Replies are delivered to this object, so requests still on their way are cancelled before it
// goes.
Scene::~vqCollectionScene() {
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(m_pStrip);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    if (!back || !m_pList)
        return false;
    CCNode* strip = FindControl("Panel_102");
    m_pStrip = strip ? CLCBase::TakeTemplate(CLCBase::AsControl(strip->getParent()), "Panel_102") : nullptr;
    if (!m_rowMaker.TakeTemplates(m_pList) || !m_pStrip)
        return false;
    back->event.SetHandler(this, event_selector(Scene::OnButton), nullptr);
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6")))
        title->SetText(GetRscString("@rsc_favorite", ""));
    if (auto* notice = dynamic_cast<CLCText*>(FindControl("Label_13_0")))
        notice->SetText(GetRscString("@news_no_collection", ""));
    if (CCNode* unused = FindControl("Panel_105_0"))
        unused->setVisible(false);
    m_pList->listView->spacing = 0;
    return true;
}

// Runs on each return to this screen as well, so changes made to the collection in the meantime
// show up. An empty collection is asked for again each time, as it cannot be told from one that
// was not loaded yet.
void Scene::onEnter() {
    CEasyScene::onEnter();
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    if (!home)
        return;
    if (!home->collectList.empty())
        rebuildList();
    else
        Post("/edunews/getMyCollectList.ashx", nullptr, httpresponse_selector(Scene::onCollectListReply));
}

bool Scene::OnButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqNewsChannelScreens::Pop(this);
    return true;
}

void Scene::keyBackClicked() {
    vqNewsChannelScreens::Pop(this);
}

// The callers that need an article id for the reply store it just when this returns true.
bool Scene::Post(const char* path, vqHttpParams* form, SEL_HttpResponse handler) {
    return vqNewsChannelScreens::PostForm(this, path, form, handler, nullptr, true);
}

// The records are added to the end of the home's list, which was empty when onEnter sent the
// request. A failed reply leaves the list and the screen as they were.
void Scene::onCollectListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    if (!reply || !home)
        return;
    for (vqJson* element : vqNewsObjectsOf(reply->getArray("data"), kLargestCollection))
        home->collectList.push_back(vqNewsItemInfo::Read(element, vqNewsItemInfo::Reply::List));
    rebuildList();
}

// Newest first by the whole release time; articles of one time keep their order in the collection, and
// each article is followed by its own strip and spacer.
void Scene::rebuildList() {
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    // Cleared together with the cells, because the entries point at nodes that the list is about
    // to drop.
    m_rows.clear();
    m_pList->listView->RemoveAllCells();
    // One arm of the conditional is a temporary, so the result is a copy of the collection, kept
    // alive by the reference. Changes to records here would not reach the home. Without a home the
    // copy is empty and the notice is shown.
    const std::vector<vqNewsItemInfo>& records = home ? home->collectList : std::vector<vqNewsItemInfo>();
    for (const char* name : {"Image_11_0", "Label_13_0"})
        if (CCNode* node = FindControl(name))
            node->setVisible(records.empty());
    // Indexes are sorted instead of records. Release dates of 3, 5 and 5 start as 0, 1, 2 and end
    // as 1, 2, 0: the newest first, and the two equal ones in their old order.
    std::vector<size_t> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return records[a].releaseDate > records[b].releaseDate; });
    auto* title = dynamic_cast<CLCText*>(FindControl("Label_6"));
    const float spacerHeight = title ? title->getContentSize().height / 2 : 0;
    for (size_t index : order) {
        const vqNewsItemInfo& item = records[index];
        CLCBase* row = m_rowMaker.Make(item, vqNewsArticleRow::Kind::Collected);
        // An article whose row could not be made gets no strip or spacer either.
        if (!row)
            continue;
        Append(row, item.newsId, RowKind::Article);
        row->event.SetHandler(this, event_selector(Scene::onRowClicked), RowData(row, kOpen));
        // A deleted article keeps its row and gets a strip with a remove button below it. The
        // button carries the strip's address, not its own, because m_rows knows the strip and
        // finds the article id through it.
        if (item.delStatus > 0) {
            CLCBase* strip = CLCBase::Clone(m_pStrip);
            strip->setVisible(true);
            Write(strip, "Label_34_1", GetMsgString("@msg_news_have_delete", ""));
            if (CLCBase* remove = strip->FindByName("Button_19"))
                remove->event.SetHandler(this, event_selector(Scene::onRowClicked), RowData(strip, kRemove));
            Append(strip, item.newsId, RowKind::Strip);
        } else if (CLCBase* line = row->FindByName("Panel_104")) {
            // Without a strip below, the row's line has nothing to divide.
            line->setVisible(false);
        }
        CLCEmpty* spacer = CLCEmpty::CreateSeparator(spacerHeight, kListColour);
        spacer->Build();
        Append(spacer, item.newsId, RowKind::Spacer);
    }
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
}

// The one place that adds to the list, so that every node in it has an entry in m_rows.
void Scene::Append(CLCBase* node, const std::string& id, RowKind kind) {
    m_pList->AddItem(node, -1);
    m_rows.push_back(Row{node, id, kind});
}

// The address is just compared, never followed, so a node that is not in m_rows gives null and the
// click is ignored.
const Scene::Row* Scene::RowOf(const void* node) const {
    for (const Row& row : m_rows)
        if (row.node == node)
            return &row;
    return nullptr;
}

bool Scene::onRowClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const intptr_t data = reinterpret_cast<intptr_t>(userData);
    const Row* row = RowOf(reinterpret_cast<void*>(data >> 2));
    if (!row)
        return true;
    // Copied, because row points into m_rows and would be left dangling if a handler led to a
    // rebuild.
    const std::string articleId = row->id;
    if ((data & 3) == kOpen)
        onItemClicked(articleId);
    else
        onUncollectClicked(articleId);
    return true;
}

void Scene::onItemClicked(const std::string& id) {
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    const auto record = home ? std::find_if(home->collectList.begin(), home->collectList.end(),
                                            [&](const vqNewsItemInfo& r) { return r.newsId == id; })
                             : std::vector<vqNewsItemInfo>::iterator();
    // The home is tested first: without one, record is a default iterator that may not be compared
    // with the end of a list.
    if (!home || record == home->collectList.end())
        return;
    // A deleted article is not requested; the user is told so, and its row stays until it is
    // removed through the strip.
    if (record->delStatus > 0) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox("@msg_news_have_delete", nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return;
    }
    vqHttpParams form;
    form.add("newsid", id.c_str());
    if (Post("/edunews/getNewsDetailByID.ashx", &form, httpresponse_selector(Scene::onNewsDetailReply)))
        m_askedId = id;
}

// The reply finds its article again by id: the collection may have changed while it was on its way.
void Scene::onNewsDetailReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    vqNewsItemInfo article = vqNewsItemInfo::Read(data, vqNewsItemInfo::Reply::Detail);
    // The visit is counted here on the article to be shown and below on the stored record, so both
    // show the new number without another request.
    ++article.readCount;
    if (vqNewsHomeScene* home = vqNewsHomeScene::Registered())
        for (vqNewsItemInfo& record : home->collectList)
            if (record.newsId == m_askedId) {
                ++record.readCount;
                article.titleImage = record.titleImage;
                article.abstract = record.abstract;
                break;
            }
    // An empty details slot leads to null here instead of a call, and PushOrTell deals with both
    // outcomes.
    vqNewsChannelScreens::PushOrTell(
        vqNewsChannelScreens::details ? vqNewsChannelScreens::details(article, kReadingMode) : nullptr);
}

// Nothing is removed yet: the record and its row stay until the server has agreed, so a refused
// request changes nothing on screen.
void Scene::onUncollectClicked(const std::string& id) {
    vqHttpParams form;
    form.add("newsid", id.c_str());
    form.addInt("ctype", 0);
    if (Post("/edunews/udpCollectNewsInf.ashx", &form, httpresponse_selector(Scene::onUncollectReply)))
        m_askedId = id;
}

void Scene::onUncollectReply(int status, vqHttpResponse* response, void*) {
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) || !home)
        return;
    auto& records = home->collectList;
    const auto gone = std::find_if(records.begin(), records.end(),
                                   [&](const vqNewsItemInfo& r) { return r.newsId == m_askedId; });
    // The record may already be gone, which is no error. The list is drawn again either way, and
    // once the last article has left, rebuildList brings back the notice.
    if (gone != records.end())
        records.erase(gone);
    rebuildList();
}
