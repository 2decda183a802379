/*
 * Runs the news home: a list of followed channels, placeholders for recommended channels and a
 * footer, with buttons to other news screens. StartUp sends the login request, and its reply sets
 * the manager state and sends two list requests; neither of their replies needs the other, as each
 * fills its own vector and builds its own kind of cell. m_cells mirrors the list's cells except
 * the footer, and cells are placed by a layout order of kind and position, so a build ends with
 * OrderList. Dragging a channel cell swaps positions, which are stored and applied again at the
 * next build.
 */
#include "features/news_channels/vqNewsHomeScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CAppInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/public/vqNewsReadList.h"
#include "features/news_channels/vqNewsAreaIcon.h"
#include "features/news_channels/vqNewsChannelOrder.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsLinkParams.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

enum Button : intptr_t { kBack = 1, kMyNews, kAuditNews, kEditor };
// A reply that rebuilds its cells.
void* const kRebuild = reinterpret_cast<void*>(1);

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Every home alive, newest last: the registered one is the newest, and a home that goes puts the one it
// replaced back.
std::vector<vqNewsHomeScene*>& liveHomes() {
    static std::vector<vqNewsHomeScene*> homes;
    return homes;
}

void setText(CLCBase* cell, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<CLCText*>(cell ? cell->FindByName(name) : nullptr))
        label->SetText(text.c_str());
}

void setShown(CLCBase* cell, const char* name, bool shown) {
    if (CLCBase* child = cell ? cell->FindByName(name) : nullptr)
        child->setVisible(shown);
}

CLCImage* imageOf(CLCBase* cell) {
    return dynamic_cast<CLCImage*>(cell ? cell->FindByName("Image_14") : nullptr);
}

bool isWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// The area of a channel's levels: its most precise level that is set.
CAreaInfo* areaOf(const vqNewsChannelInfo& channel) {
    // Zero means that a level is not set. Province 11 with city and county 0 gives 11; with all
    // three set the county wins; with none set the result is null.
    const int id = channel.county ? channel.county : channel.city ? channel.city : channel.province;
    return id > 0 ? GetSessionDataServices().GetArea(id) : nullptr;
}

// The five passes of the area order: platform, province, city, county, school; records left over last.
std::vector<const vqNewsChannelInfo*> areaOrder(const std::vector<vqNewsChannelInfo>& channels) {
    using Pass = bool (*)(const vqNewsChannelInfo&);
    const Pass passes[] = {
        [](const vqNewsChannelInfo& c) { return c.province == 0 && c.city == 0 && c.county == 0; },
        [](const vqNewsChannelInfo& c) { return c.type != 3 && c.province && !c.city && !c.county; },
        [](const vqNewsChannelInfo& c) { return c.type != 3 && c.province && c.city && !c.county; },
        [](const vqNewsChannelInfo& c) { return c.type != 3 && c.province && c.city && c.county; },
        [](const vqNewsChannelInfo& c) { return c.type == vqNewsChannelInfo::kSchoolType; },
    };
    // The pointers lead into the caller's vector, so they hold only while that vector is not
    // changed. Within a pass the given order is kept: county, platform, province A, province B
    // comes out as platform, province A, province B, county.
    std::vector<const vqNewsChannelInfo*> ordered;
    std::vector<bool> taken(channels.size(), false);
    for (Pass pass : passes)
        for (size_t i = 0; i < channels.size(); ++i)
            if (pass(channels[i])) {
                ordered.push_back(&channels[i]);
                taken[i] = true;
            }
    // A record that fits no pass still gets a place, such as a channel of another type than school
    // with a city but no province.
    for (size_t i = 0; i < channels.size(); ++i)
        if (!taken[i])
            ordered.push_back(&channels[i]);
    return ordered;
}

}  // namespace

CCScene* vqNewsHomeScene::sceneFromApp(const vqAppEntry& entry) {
    const vqNewsLinkParams link = vqNewsLinkParams::Read(entry.params);
    // A news id wins over a channel in the same link: only the article is opened, and without an
    // article scene the user is told and the caller gets null.
    if (!link.newsId.empty()) {
        CCScene* article = entry.params && vqNewsChannelScreens::articleFromLink
                               ? vqNewsChannelScreens::articleFromLink(*entry.params)
                               : nullptr;
        if (!article)
            vqAppEntryFactories::TellNotInThisVersion(GetRscString("@news_new_app_name", ""));
        return article;
    }
    vqNewsHomeScene* home = create();
    if (!home)
        return nullptr;
    // -1 stands for a link that names no channel. The channel must be set before the channel reply
    // comes, because that reply opens its column home.
    if (link.channelId != -1)
        home->setChannel(link.channelId, link.title);
    CCScene* scene = CCScene::create();
    scene->addChild(home);
    scene->setUserObject(home);
    return scene;
}

vqNewsHomeScene* vqNewsHomeScene::create() {
    auto* home = new vqNewsHomeScene();
    if (!home->init()) {
        // The home is not in liveHomes yet, so its destructor leaves the registered home alone.
        home->release();
        return nullptr;
    }
    home->autorelease();
    liveHomes().push_back(home);
    SetGlobalParam(kRegisteredName, home);
    return home;
}

vqNewsHomeScene* vqNewsHomeScene::Registered() {
    return static_cast<vqNewsHomeScene*>(GetGlobalParam(kRegisteredName));
}

vqNewsHomeScene::~vqNewsHomeScene() {
    // Replies still to come would be delivered to a deleted object, so the requests are cancelled
    // first.
    vqApp::CancelRequestsOf(this);
    std::vector<vqNewsHomeScene*>& homes = liveHomes();
    homes.erase(std::remove(homes.begin(), homes.end(), this), homes.end());
    // With homes A, B and C alive, C is registered. If C goes, B is registered again; if A goes
    // first, C stays registered.
    if (Registered() == this) {
        if (homes.empty())
            RemoveGlobalParam(kRegisteredName);
        else
            SetGlobalParam(kRegisteredName, homes.back());
    }
    CC_SAFE_RELEASE(m_pCellTemplate);
}

bool vqNewsHomeScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    m_pMyButton = CLCBase::AsControl(FindControl("Button_22"));
    m_pAuditButton = CLCBase::AsControl(FindControl("Button_22_0_1_0"));
    m_pAuditDot = FindControl("Image_shgl");
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    CLCBase* editor = CLCBase::AsControl(FindControl("Button_22_0"));
    CCNode* titleBar = FindControl("Image_2");
    if (!m_pList || !m_pMyButton || !m_pAuditButton || !m_pAuditDot || !back || !editor || !titleBar)
        return false;
    m_pCellTemplate = m_pList->FindByName("Button_31_0");
    CLCBase* footer = m_pList->FindByName("Panel_26");
    if (!m_pCellTemplate || !footer)
        return false;
    back->event.SetHandler(this, event_selector(vqNewsHomeScene::OnButton), AsData(kBack));
    m_pList->event.SetHandler(this, event_selector(vqNewsHomeScene::onListTouch), nullptr);
    m_pMyButton->event.SetHandler(this, event_selector(vqNewsHomeScene::OnButton), AsData(kMyNews));
    m_pAuditButton->event.SetHandler(this, event_selector(vqNewsHomeScene::OnButton), AsData(kAuditNews));
    // The buttons wait for the replies: my news needs a channel or a recommendation, audit needs a
    // manager, and the editor comes with the channel reply.
    for (CLCBase* button : {m_pMyButton, m_pAuditButton, editor})
        vqNewsChannelScreens::ShowButton(button, false);
    m_pAuditDot->setVisible(false);
    for (const char* removed : {"ListView_43_0", "Panel_203"})
        if (CCNode* node = FindControl(removed))
            node->removeFromParent();
    // The list gets the whole height below the title bar: a scene 1136 high with a bar of 96
    // leaves 1040.
    m_pList->SetViewSize(
        CCSize(m_pList->GetViewSize().width, getContentSize().height - titleBar->getContentSize().height));
    // MakeCell clones the template for as long as the home lives, so it needs its own reference
    // before removeFromParent drops the one its parent holds.
    m_pCellTemplate->retain();
    m_pCellTemplate->removeFromParent();
    m_pCellTemplate->setVisible(false);
    // The footer lives on as a clone, because the layout's own cells are cleared from the list
    // below. It is not entered in m_cells, so RemoveCells never takes it away.
    CLCBase* shownFooter = CLCBase::Clone(footer);
    footer->removeFromParent();
    if (!shownFooter)
        return false;
    shownFooter->SetLayoutOrder(kFooterCell, 0, 0);
    shownFooter->setVisible(true);
    m_pList->listView->RemoveAllCells();
    m_pList->AddItem(shownFooter, -1);
    OrderList();
    return true;
}

void vqNewsHomeScene::setChannel(int channelId, const std::string& title) {
    m_nRequestedChannel = channelId;
    m_requestedTitle = title;
}

void vqNewsHomeScene::onEnter() {
    const bool first = IsFirstEnter();
    // The requests are sent on the first entry only. A return from another scene works with the
    // channels already held, and ReEnter calls the base class's onEnter itself.
    if (!first) {
        ReEnter();
        return;
    }
    CEasyScene::onEnter();
    StartUp();
}

void vqNewsHomeScene::keyBackClicked() {
    Leave();
}

void vqNewsHomeScene::Leave() {
    updateAppReminder();
    CCDirector* director = CCDirector::sharedDirector();
    // popScene takes away whatever scene is on top, so it is called only when that is this home's
    // scene.
    if (getParent() && director->getSceneStackTopScene() == getParent())
        director->popScene();
}

void vqNewsHomeScene::StartUp() {
    // Without an API socket or, below, a read list, no request is sent: the list then holds the
    // footer alone and the three news buttons stay hidden.
    if (!vqApp::GetApiSvr() || !vqApp::GetApiSvr()->GetApiSocket())
        return;
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6")))
        title->SetText(GetRscString("@news_new_app_name", ""));
    m_pReadList = vqNewsReadList::ForSession();
    if (!m_pReadList)
        return;
    // The area cells are named from the area list: read it (or ask for it) before the channels come.
    GetSessionDataServices().LoadAreaList(true);
    // The list requests wait for this reply because buildChannelCells needs m_bManager to decide
    // on the all-news cell.
    Post("/edunews/getNewsLogin.ashx", httpresponse_selector(vqNewsHomeScene::onLoginReply), false, true);
}

bool vqNewsHomeScene::Post(const char* path, SEL_HttpResponse handler, bool rebuild, bool waiting) {
    // The wish to rebuild travels as the request's user data, which the list replies compare with
    // kRebuild once they have stored their channels.
    return vqNewsChannelScreens::PostForm(this, path, nullptr, handler, rebuild ? kRebuild : nullptr,
                                          waiting);
}

void vqNewsHomeScene::onLoginReply(int status, vqHttpResponse* response, void* /*userData*/) {
    // Done before the reply is checked, so that a failed login takes the box away too.
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    m_bManager = data->getInt("hasmanager_role", 0) == 1;
    if (m_bManager) {
        vqNewsChannelScreens::ShowButton(m_pAuditButton, true);
        m_nManagedChannelId = data->getInt("manager_channel_id", 0);
        m_bAuditPending = data->getInt("audit_news_cnt", 0) > 0;
        m_pAuditDot->setVisible(m_bAuditPending);
    }
    Post("/edunews/getUserChannelRelation.ashx",
         httpresponse_selector(vqNewsHomeScene::onChannelRelationReply), true, false);
    Post("/edunews/getRecChannelListByUser.ashx", httpresponse_selector(vqNewsHomeScene::onRecommendReply),
         true, false);
}

void vqNewsHomeScene::onChannelRelationReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply) {
        vqNewsChannelScreens::ShowButton(m_pMyButton, false);
        return;
    }
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    // A readable reply without a data array keeps m_channels as it was, yet the cells are built: a
    // manager can get the all-news cell without having any channel.
    if (!data) {
        buildChannelCells();
        return;
    }
    m_channels.clear();
    for (vqJson* element : vqNewsObjectsOf(data, kLargestChannels)) {
        m_channels.push_back(vqNewsChannelInfo::Read(element));
        // A link may name a channel without a title; the channel's own name then becomes the title
        // of the column home opened below. A title from the link is kept.
        if (m_channels.back().channelId == m_nRequestedChannel && m_requestedTitle.empty())
            m_requestedTitle = m_channels.back().name;
    }
    if (!m_channels.empty()) {
        vqNewsChannelScreens::ShowButton(m_pMyButton, true);
    }
    AddEditorButton();
    if (userData == kRebuild)
        buildChannelCells();
    // A home opened for one channel goes straight on to its column home, whether or not the reply
    // lists that channel. When the user comes back, ReEnter leaves this home as well.
    if (m_nRequestedChannel != -1)
        OpenColumnHome(m_nRequestedChannel, 1, m_requestedTitle);
}

void vqNewsHomeScene::TakeChannels(std::vector<vqNewsChannelInfo> channels, int managedChannelId) {
    m_channels = std::move(channels);
    m_nManagedChannelId = managedChannelId;
    buildChannelCells();
}

void vqNewsHomeScene::onRecommendReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return;
    m_recommended.clear();
    for (vqJson* element : vqNewsObjectsOf(data, kLargestChannels))
        m_recommended.push_back(vqNewsChannelInfo::Read(element));
    // An empty list does not hide the button, because the channel reply may already have shown it.
    if (!m_recommended.empty()) {
        vqNewsChannelScreens::ShowButton(m_pMyButton, true);
    }
    if (userData == kRebuild)
        buildRecommendCells();
}

void vqNewsHomeScene::AddEditorButton() {
    if (m_bEditorButtonMade)
        return;
    m_bEditorButtonMade = true;
    CLCBase* editor = CLCBase::AsControl(FindControl("Button_22_0"));
    if (!editor)
        return;
    vqNewsChannelScreens::ShowButton(editor, true);
    // The handler is set only here, so the editor button answers no click before a channel list
    // has come.
    editor->event.SetHandler(this, event_selector(vqNewsHomeScene::OnButton), AsData(kEditor));
}

// The new cell is in neither the list nor m_cells: the caller fills it and adds it to both. The
// template is hidden, so the clone must be made visible. Null means that cloning failed, and
// callers go on without that cell.
CLCBase* vqNewsHomeScene::MakeCell(CellKind kind, int position) {
    CLCBase* cell = CLCBase::Clone(m_pCellTemplate);
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    cell->SetLayoutOrder(kind, position, 0);
    setShown(cell, "Panel_80", false);
    setShown(cell, "Image_new", false);
    return cell;
}

// kinds is a bit mask of CellKind values, which lets ReEnter remove channels and placeholders in
// one call. List and m_cells are changed together, and pointers into m_cells do not outlive the
// call.
void vqNewsHomeScene::RemoveCells(int kinds) {
    std::vector<Cell> kept;
    for (const Cell& cell : m_cells) {
        if (cell.kind & kinds)
            m_pList->listView->RemoveNode(cell.node);
        else
            kept.push_back(cell);
    }
    m_cells.swap(kept);
}

void vqNewsHomeScene::buildChannelCells() {
    RemoveCells(kChannelCell);
    const std::vector<const vqNewsChannelInfo*> ordered = areaOrder(m_channels);
    const int count = static_cast<int>(ordered.size());
    for (int i = 0; i < count; ++i) {
        const vqNewsChannelInfo& channel = *ordered[i];
        if (!channel.followed)
            continue;
        // Positions count channels that are not followed too. With three channels of which the
        // second is not followed, the cells get 3 and 5, and the all-news cell gets 2 * 3 = 6,
        // behind them all until a stored order moves it.
        CLCBase* cell = MakeCell(kChannelCell, count + i);
        if (!cell)
            continue;
        CLCImage* image = imageOf(cell);
        // Only a full web address is loaded as a picture; an empty or any other value falls back
        // to the area icon.
        if (image && isWebAddress(channel.image))
            image->SetImageURL(channel.image.c_str());
        else
            NewsSetAreaIcon(image, channel);
        setText(cell, "Label_34", channel.name);
        setText(cell, "Label_34_0", channel.synopsis);
        setShown(cell, "Image_new", channel.hasNew);
        ListenToTouches(cell);
        m_pList->AddItem(cell, -1);
        m_cells.push_back({cell, kChannelCell, channel.channelId, false});
    }
    if (m_bManager)
        AddAllNewsCell(2 * count);
    // Runs once all channel cells exist, the all-news cell included, and before the sorting, since
    // it only changes positions.
    ApplyStoredOrder();
    OrderList();
}

void vqNewsHomeScene::AddAllNewsCell(int position) {
    std::vector<int> zones;
    std::vector<int> schools;
    // A manager of several zones gets one cell, described by the first zone's area. Without zones,
    // or when that area is not found, there is no cell.
    if (!GetSessionDataServices().CollectPowerZones(kAppId, &zones, &schools) || zones.empty())
        return;
    CAreaInfo* area = GetSessionDataServices().GetArea(zones.front());
    if (!area)
        return;
    CLCBase* cell = MakeCell(kChannelCell, position);
    if (!cell)
        return;
    m_nAllNewsArea = zones.front();
    if (CLCImage* image = imageOf(cell))
        image->SetImageFile("ui/NewsScene/allnews.png");
    setText(cell, "Label_34", GetRscString("@news_all_news", ""));
    std::string synopsis;
    FormatRscString(&synopsis, "@news_area_synopsis", area->GetFullName().c_str());
    setText(cell, "Label_34_0", synopsis);
    ListenToTouches(cell);
    m_pList->AddItem(cell, -1);
    // Placeholders carry channel id -1 too, so it is the flag that marks the all-news cell.
    m_cells.push_back({cell, kChannelCell, -1, true});
}

std::vector<vqNewsChannelOrder::Slot> vqNewsHomeScene::ChannelSlots() const {
    std::vector<vqNewsChannelOrder::Slot> slots;
    for (const Cell& cell : m_cells)
        if (cell.kind == kChannelCell)
            slots.push_back({cell.allNews ? std::optional<int>() : std::optional<int>(cell.channelId),
                             cell.node->layoutSubOrder});
    return slots;
}

void vqNewsHomeScene::ApplyStoredOrder() {
    std::vector<vqNewsChannelOrder::Slot> slots = ChannelSlots();
    vqNewsChannelOrder::Apply(vqNewsChannelOrder::Stored(), &slots);
    // The loop walks m_cells in the same order and with the same filter as ChannelSlots, so
    // slots[next] belongs to this cell. That holds only while Apply changes positions and leaves
    // the number and order of the slots alone.
    size_t next = 0;
    for (Cell& cell : m_cells)
        if (cell.kind == kChannelCell)
            cell.node->SetLayoutOrder(kChannelCell, slots[next++].position, 0);
}

void vqNewsHomeScene::buildRecommendCells() {
    RemoveCells(kPlaceholderCell);
    bool unnamedArea = false;
    for (size_t i = 0; i < m_recommended.size(); ++i) {
        const vqNewsChannelInfo& channel = m_recommended[i];
        CLCBase* cell = MakeCell(kPlaceholderCell, static_cast<int>(i));
        if (!cell)
            continue;
        std::string name;
        std::string picture;
        if (channel.type == vqNewsChannelInfo::kSchoolType) {
            picture = "ui/NewsScene/xue.png";
            bool stale = false;
            name = GetNameServices().GetDisplayName(channel.zoneId, true, true, &stale);
            // Nothing here waits for the fetch: the cell shows the name at hand until the
            // placeholders are next built, for example by ReEnter.
            if (stale)
                GetNameServices().FetchIdInfo(channel.zoneId, true, nullptr, nullptr, nullptr);
        } else if (channel.province == 0 && channel.city == 0 && channel.county == 0) {
            picture = "ui/NewsScene/vqzologo.png";
            name = GetRscString("@education_news_quillan", "");
        } else {
            // An area that is not found leaves the name empty. The cell is built all the same, and
            // unnamedArea makes sure the area list is checked below.
            picture = NewsAreaIconPath(channel);
            if (CAreaInfo* area = areaOf(channel))
                name = area->GetFullName();
            else
                unnamedArea = true;
        }
        if (CLCImage* image = imageOf(cell))
            image->SetImageFile(picture.c_str());
        setText(cell, "Label_34", name);
        std::string building;
        FormatRscString(&building, "@education_news_master_is_buiding_channel", name.c_str());
        setText(cell, "Label_34_0", building);
        // Placeholders take their taps and do nothing: the channel is not there yet.
        cell->event.ClearHandler();
        m_pList->AddItem(cell, -1);
        m_cells.push_back({cell, kPlaceholderCell, -1, false});
    }
    // A session's first area list may still be on its way: the placeholders are named once it is there.
    if (unnamedArea && !GetSessionDataServices().LoadAreaList(false))
        schedule(schedule_selector(vqNewsHomeScene::WaitForAreas), kAreaListCheckSeconds);
    OrderList();
}

void vqNewsHomeScene::WaitForAreas(float /*dt*/) {
    if (!GetSessionDataServices().LoadAreaList(false))
        return;
    // Stopped before the rebuild. As the area list is loaded by now, buildRecommendCells does not
    // start the timer again, even if an area is still not found.
    unschedule(schedule_selector(vqNewsHomeScene::WaitForAreas));
    buildRecommendCells();
}

// Sorts, lays out and sets the scroll offset back to zero. FollowFinger does the first two steps
// itself, because resetting the offset would move the list under the finger.
void vqNewsHomeScene::OrderList() {
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    m_pList->SetContentOffset(CCPointZero, false);
}

// The pointer leads into m_channels and is good only until that vector is changed. Null means the
// channel is unknown.
vqNewsChannelInfo* vqNewsHomeScene::FindChannel(int channelId) {
    auto found = std::find_if(m_channels.begin(), m_channels.end(),
                              [channelId](const vqNewsChannelInfo& c) { return c.channelId == channelId; });
    return found == m_channels.end() ? nullptr : &*found;
}

void vqNewsHomeScene::OpenColumnHome(int channelId, int mode, const std::string& title) {
    CCScene* scene = vqNewsChannelScreens::columnHome
                         ? vqNewsChannelScreens::columnHome(channelId, mode, -1, title)
                         : nullptr;
    // True blocks further taps in OpenCell until ReEnter clears it, so two quick taps open one
    // scene. False, when nothing was pushed, lets the next tap try again.
    m_bOpening = vqNewsChannelScreens::PushOrTell(scene);
}

// A long press lifts the cell without a tap after it.
void vqNewsHomeScene::ListenToTouches(CLCBase* cell) {
    cell->AddTouchNode(cell, this, touchnode_selector(vqNewsHomeScene::onCellTouched), false);
    cell->SetDeliverAfterLongPress(false);
}

// A tap opens the cell's column home once until the user comes back; a long press lifts the cell.
void vqNewsHomeScene::onCellTouched(CCNode* node, int phase) {
    if ((phase != kTouchNodeTapped && phase != kTouchNodeLongPress) || m_lifted.IsLifted())
        return;
    for (const Cell& cell : m_cells) {
        if (cell.node != node || cell.kind != kChannelCell)
            continue;
        if (phase == kTouchNodeLongPress)
            StartDrag(cell);
        else
            OpenCell(cell);
        return;
    }
}

void vqNewsHomeScene::OpenCell(const Cell& cell) {
    if (m_bOpening)
        return;
    if (cell.allNews) {
        OpenColumnHome(-1, 0, GetRscString("@news_all_news", ""));
        return;
    }
    const vqNewsChannelInfo* channel = FindChannel(cell.channelId);
    // A channel that is no longer in m_channels is still opened, with an empty title.
    OpenColumnHome(cell.channelId, 1, channel ? channel->name : std::string());
}

void vqNewsHomeScene::StartDrag(const Cell& cell) {
    CLCBase* row = cell.node;
    // Read from the row before the lift and set on the copy after it, so the copy shows the same
    // mark.
    const bool fresh = row->FindByName("Image_new") && row->FindByName("Image_new")->isVisible();
    // If the lift fails, nothing has been changed and the row keeps its touches.
    if (!m_lifted.Lift(row, this, kLiftedCopyZ, m_pList))
        return;
    setShown(m_lifted.GetCopy(), "Image_new", fresh);
    // The cell lets go of the press: the list carries the drag from here.
    row->RemoveTouchNode(row);
    // The channel is remembered by id and not by pointer, because a reply that comes during the
    // drag can rebuild m_cells. LiftedCell looks the cell up anew each time and gives null when it
    // is gone.
    m_nLiftedChannel = cell.channelId;
    m_bLiftedAllNews = cell.allNews;
}

vqNewsHomeScene::Cell* vqNewsHomeScene::LiftedCell() {
    for (Cell& cell : m_cells)
        if (cell.kind == kChannelCell && cell.allNews == m_bLiftedAllNews &&
            (m_bLiftedAllNews || cell.channelId == m_nLiftedChannel))
            return &cell;
    return nullptr;
}

// Gives a cell of either kind, the lifted one included, so FollowFinger has to rule out
// placeholders and the lifted cell itself.
vqNewsHomeScene::Cell* vqNewsHomeScene::CellAtPoint(const CCPoint& location) {
    for (Cell& cell : m_cells)
        if (vqLiftedRow::Covers(cell.node, location))
            return &cell;
    return nullptr;
}

// The list hands on every touch on its cells; those of a drag move the copy and end the drag.
bool vqNewsHomeScene::onListTouch(int id, void* /*p1*/, void* p2, void* /*userData*/) {
    CCPoint location;
    switch (vqLiftedRow::ReadListEvent(id, p2, m_lifted.IsLifted(), &location)) {
        case vqLiftedRow::Touch::NotATouch:
            return false;
        case vqLiftedRow::Touch::LetBe:
            // Nothing is done for this touch, but unlike NotATouch it is reported as handled.
            break;
        case vqLiftedRow::Touch::Moved:
            FollowFinger(location);
            break;
        case vqLiftedRow::Touch::Ended:
            EndDrag();
            break;
    }
    return true;
}

void vqNewsHomeScene::FollowFinger(const CCPoint& location) {
    m_lifted.Follow(location, m_pList->getPositionX());
    Cell* lifted = LiftedCell();
    Cell* target = CellAtPoint(location);
    if (!lifted || !target || target == lifted || target->kind != kChannelCell)
        return;
    // The two cells swap positions. With A, B, C at 4, 5, 6, dragging A over B gives B, A, C, and
    // on over C gives B, C, A. A finger that jumps from A straight to C swaps just those two: C,
    // B, A.
    const int liftedPosition = lifted->node->layoutSubOrder;
    lifted->node->SetLayoutOrder(kChannelCell, target->node->layoutSubOrder, 0);
    target->node->SetLayoutOrder(kChannelCell, liftedPosition, 0);
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

void vqNewsHomeScene::EndDrag() {
    m_lifted.PutDown();
    if (Cell* lifted = LiftedCell()) {
        lifted->node->setVisible(true);
        // StartDrag took the touch node away; without a new one the row could be neither tapped
        // nor lifted again.
        ListenToTouches(lifted->node);
    }
    m_pList->Relayout(0);
    // Stores the positions of all channel cells and not just the moved one, since each swap
    // changes two of them.
    vqNewsChannelOrder::Store(ChannelSlots());
}

bool vqNewsHomeScene::OnButton(int id, void* /*p1*/, void* /*p2*/, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            Leave();
            break;
        case kMyNews:
        case kAuditNews: {
            const bool audit = reinterpret_cast<intptr_t>(userData) == kAuditNews;
            // The factory pointer may be unset; PushOrTell then gets null instead of a call
            // through it.
            vqNewsChannelScreens::PushOrTell(
                vqNewsChannelScreens::myNews ? vqNewsChannelScreens::myNews(audit) : nullptr);
            break;
        }
        case kEditor:
            vqNewsChannelScreens::PushOrTell(vqNewsChannelScreens::editor ? vqNewsChannelScreens::editor()
                                                                          : nullptr);
            break;
        default:
            return false;
    }
    return true;
}

void vqNewsHomeScene::ReEnter() {
    // This home only led to the requested channel, so coming back from there leaves it at once.
    // The base class's onEnter still runs first, so that the scene has been entered before it is
    // popped.
    if (m_nRequestedChannel != -1) {
        CEasyScene::onEnter();
        Leave();
        return;
    }
    m_bOpening = false;
    // The parameter holds a channel id in place of a pointer. It is removed after reading, so that
    // one visit clears the mark once and later returns do not repeat it.
    const int hidden = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(kHidePointParam)));
    if (hidden > 0)
        if (vqNewsChannelInfo* channel = FindChannel(hidden))
            channel->hasNew = false;
    RemoveGlobalParam(kHidePointParam);
    if (m_bManager) {
        const intptr_t point = reinterpret_cast<intptr_t>(GetGlobalParam(kAuditPointParam));
        // 1 means audits are waiting and -1 that none are; any other value leaves the dot as it
        // is.
        if (point == 1 || point == -1) {
            m_bAuditPending = point == 1;
            m_pAuditDot->setVisible(m_bAuditPending);
        }
    }
    RemoveGlobalParam(kAuditPointParam);
    // Must follow the change to hasNew above: if that was the last channel with news, the reminder
    // is reset here.
    updateAppReminder();
    RemoveCells(kChannelCell | kPlaceholderCell);
    buildRecommendCells();
    // Cells take hasNew over when they are built, so a cleared mark disappears only through this
    // rebuild.
    buildChannelCells();
    CEasyScene::onEnter();
}

void vqNewsHomeScene::updateAppReminder() {
    // With no channels held there is nothing to judge by, so the app's reminder stays as it is.
    if (m_channels.empty())
        return;
    const bool hasNew = std::any_of(m_channels.begin(), m_channels.end(),
                                    [](const vqNewsChannelInfo& c) { return c.hasNew; });
    CAppInfo* app = GetShellServices().FindAppInfo(kAppId);
    if (!app)
        return;
    // The count serves as an on/off mark: Increase is called only at 0, so neither several
    // channels with news nor repeated calls raise it further.
    if (!hasNew)
        app->Reset();
    else if (app->GetCount() == 0)
        app->Increase();
}

// Until StartUp has obtained a read list, each article counts as unread and markNewsRead does
// nothing.
bool vqNewsHomeScene::isNewsRead(const std::string& id) const {
    return m_pReadList && m_pReadList->isRead(id);
}

void vqNewsHomeScene::markNewsRead(const std::string& id) {
    if (m_pReadList)
        m_pReadList->markRead(id);
}
