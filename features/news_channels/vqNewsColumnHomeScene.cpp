#include "features/news_channels/vqNewsColumnHomeScene.h"

#include "features/news_channels/vqNewsHomePageView.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqColumnListScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsColumnOrder.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsLinkParams.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqTextFit.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kSelectedTab = {254, 101, 83};
constexpr ccColor3B kOtherTab = {0, 0, 0};
constexpr int kBarZ = 3;
constexpr int kContentPriority = -10;
constexpr int kAddPriority = -20;
constexpr int kSchoolNewsForms[] = {101, 103};
constexpr int kSchoolNewsCities[] = {410300, 384};

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

void takeTouches(CLCBase* control) {
    if (control)
        control->EnsureTouchPriority(kContentPriority);
}

bool inSchoolNewsZone() {
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        if (!zone)
            continue;
        const bool form = std::find(std::begin(kSchoolNewsForms), std::end(kSchoolNewsForms),
                                    zone->m_nModeForm) != std::end(kSchoolNewsForms);
        const bool city = std::find(std::begin(kSchoolNewsCities), std::end(kSchoolNewsCities),
                                    zone->m_nCity) != std::end(kSchoolNewsCities);
        if (form && city)
            return true;
    }
    return false;
}

}  // namespace

vqNewsColumnHomeScene* vqNewsColumnHomeScene::create() {
    auto* screen = new vqNewsColumnHomeScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewsColumnHomeScene::scene() {
    vqNewsColumnHomeScene* screen = create();
    if (!screen)
        return nullptr;
    return SceneHolding(screen);
}

vqNewsColumnHomeScene::~vqNewsColumnHomeScene() {
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(m_pHomePage);
    for (CLCBase* shape : m_templates)
        shape->release();
}

bool vqNewsColumnHomeScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !FindWidgets())
        return false;
    m_pHome = vqNewsHomeScene::Registered();
    m_pHomePage = vqNewsHomePageView::create();
    m_pHomePage->retain();
    m_pTopBar->setZOrder(kBarZ);
    if (auto* back = CLCBase::AsControl(m_pTopBar->FindByName("Button_back")))
        back->event.SetHandler(this, event_selector(vqNewsColumnHomeScene::onBack), nullptr);
    CLCBase* myNews = m_pTopBar->FindByName("Button_22");
    vqNewsChannelScreens::ShowButton(myNews, m_pHome != nullptr);
    if (myNews && m_pHome)
        myNews->event.SetHandler(this, event_selector(vqNewsColumnHomeScene::onMyNewsClicked), nullptr);
    vqNewsChannelScreens::ShowButton(m_pTopBar->FindByName("Button_22_0"), false);
    m_pEmptyNotice->setVisible(false);
    m_pEmptyNotice->setZOrder(1);
    takeTouches(m_pEmptyNotice);
    m_pTabList->listView->spacing = 0;
    m_pTabBar->setVisible(false);
    takeTouches(m_pTabBar);
    m_pList->listView->spacing = 0;
    m_pList->setZOrder(1);
    takeTouches(m_pList);
    m_pList->setVisible(false);
    m_pList->event.SetHandler(this, event_selector(vqNewsColumnHomeScene::onListEvent), nullptr);
    m_pList->listView->EnableShowPrev(true);
    m_pList->listView->PlaceTopSpinner();
    return true;
}

bool vqNewsColumnHomeScene::FindWidgets() {
    m_pTopBar = CLCBase::AsControl(FindControl("Image_2"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    m_pTabBar = CLCBase::AsControl(FindControl("Panel_22"));
    m_pTabList = m_pTabBar ? dynamic_cast<CLCListView*>(m_pTabBar->FindByName("ListView_38")) : nullptr;
    m_pEmptyNotice = CLCBase::AsControl(FindControl("Panel_87_0"));
    if (!m_pTopBar || !m_pList || !m_pTabList || !m_pEmptyNotice)
        return false;
    auto take = [this](CLCBase* parent, const char* name) {
        CLCBase* shape = CLCBase::TakeTemplate(parent, name);
        if (shape)
            m_templates.push_back(shape);
        return shape;
    };
    m_pTabShape = take(m_pTabList, "Button_1");
    for (const char* spare : {"Button_2", "Button_3", "Button_4"})
        take(m_pTabList, spare);
    m_pOneCell = take(m_pList, "Button_31_1");
    m_pThreeCell = take(m_pList, "Button_31_1_0");
    take(m_pList, "Panel_26");
    m_pPanelShape = CLCBase::AsControl(FindControl("Panel_216"));
    if (m_pPanelShape)
        m_pPanelShape->setVisible(false);
    return m_pTabShape && m_pOneCell && m_pThreeCell && m_pPanelShape;
}

void vqNewsColumnHomeScene::setChannel(int channelId, int mode, int columnId, const std::string& title) {
    m_nChannelId = channelId;
    m_nMode = mode;
    m_nPresetColumn = columnId;
    auto* label = FindChildAs<CLCText>(m_pTopBar, "Label_6");
    if (!label)
        return;
    if (title.empty()) {
        m_title.clear();
        label->SetText(GetRscString("@news_channle", ""));
        return;
    }
    const int bytes = vq_utf8_prefix_bytes(title.c_str(), kLargestTitleChars);
    m_title =
        title.substr(0, static_cast<size_t>(bytes)) + (static_cast<size_t>(bytes) < title.size() ? ".." : "");
    label->SetText(m_title.c_str());
    m_pTopBar->AddTouchNode(label, this, touchnode_selector(vqNewsColumnHomeScene::onTitleLongPress), false);
}

void vqNewsColumnHomeScene::onEnter() {
    if (!IsFirstEnter()) {
        if (m_nMode == kChannelMode && !m_columns.empty()) {
            applyColumnOrder(false);
            ApplyDeletedIds();
        }
        CEasyScene::onEnter();
        return;
    }
    CEasyScene::onEnter();
    if (m_nMode == kAllNewsMode) {
        const CCSize size = m_pList->GetViewSize();
        if (m_pList->getPositionX() == 0)
            m_pList->SetViewSize(CCSize(size.width, size.height + m_pTabBar->getContentSize().height));
        else
            m_pList->setPositionX((getContentSize().width - size.width) / 2);
        requestAllNews(false);
        return;
    }
    StartChannel();
}

void vqNewsColumnHomeScene::StartChannel() {
    AddSchoolNewsButton();
    vqHttpParams form;
    form.addInt("chaid", m_nChannelId);
    if (!Post("/edunews/getColumnListByUser.ashx", &form,
              httpresponse_selector(vqNewsColumnHomeScene::onColumnListReply), nullptr))
        return;
    showStartPicture();
    AddAddButton();
}

bool vqNewsColumnHomeScene::Post(const char* path, vqHttpParams* form, SEL_HttpResponse handler,
                                 void* userData) {
    return vqNewsChannelScreens::PostForm(this, path, form, handler, userData, false);
}

void vqNewsColumnHomeScene::AddSchoolNewsButton() {
    auto* mine = CLCBase::AsControl(m_pTopBar->FindByName("Button_22"));
    if (!m_pHome || !m_pHome->IsManager() || m_pHome->GetManagedChannelId() != m_nChannelId || !mine ||
        !inSchoolNewsZone())
        return;
    CLCBase* copy = CLCBase::Clone(mine);
    if (!copy)
        return;
    copy->name = "school_news";
    copy->setPositionX(mine->getPositionX() - mine->getContentSize().width);
    if (auto* button = dynamic_cast<CLCButton*>(copy)) {
        button->SetStateImage(0, "ui/NewsScene/tj01.png");
        button->SetStateImage(1, "ui/NewsScene/tj02.png");
        button->SetText(GetRscString("@news_school_news_button", ""));
    }
    copy->event.SetHandler(this, event_selector(vqNewsColumnHomeScene::onSchoolNewsClicked), nullptr);
    m_pTopBar->addChild(copy);
}

void vqNewsColumnHomeScene::AddAddButton() {
    CLCBase* own = CLCBase::AsControl(FindControl("tianjia"));
    if (!own)
        return;
    CLCBase* copy = m_pHome ? CLCBase::Clone(own) : nullptr;
    own->removeFromParent();
    if (!copy)
        return;
    copy->setVisible(true);
    copy->EnsureTouchPriority(kAddPriority);
    copy->event.SetHandler(this, event_selector(vqNewsColumnHomeScene::onAddClicked), nullptr);
    addChild(copy, kBarZ + 1);
}

void vqNewsColumnHomeScene::onColumnListReply(int status, vqHttpResponse* response, void* /*userData*/) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply) {
        hideStartPicture();
        return;
    }
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    if (!data) {
        ShowEmptyNotice("@news_edit_no_column", false);
        hideStartPicture();
        return;
    }
    m_columns.clear();
    for (vqJson* element : vqNewsObjectsOf(data, kLargestColumns))
        m_columns.push_back(vqNewsColumnInfo::Read(element));
    buildColumnTabs();
}

void vqNewsColumnHomeScene::buildColumnTabs() {
    m_pTabBar->setVisible(true);
    CLCBase* more = m_pTabBar->FindByName("Button_5");
    const bool many = m_columns.size() >= static_cast<size_t>(kMoreButtonColumns);
    vqNewsChannelScreens::ShowButton(more, many);
    if (more && many)
        more->event.SetHandler(this, event_selector(vqNewsColumnHomeScene::openColumnPanel), nullptr);
    for (const Tab& tab : m_tabs)
        m_pTabList->listView->RemoveNode(tab.node);
    m_tabs.clear();
    const auto* shape = dynamic_cast<CLCButton*>(m_pTabShape);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const vqNewsColumnInfo& column = m_columns[i];
        if (!column.visible || !isColumnInRange(column.range))
            continue;
        auto* tab = dynamic_cast<CLCButton*>(CLCBase::Clone(m_pTabShape));
        if (!tab)
            continue;
        tab->setVisible(true);
        tab->SetTextColor(kOtherTab);
        const float extra = shape ? vqNewsChannelScreens::TitleWidth(shape, column.name) -
                                        vqNewsChannelScreens::TitleWidth(shape, shape->title)
                                  : 0;
        tab->SetText(column.name.c_str());
        if (extra > 0)
            tab->SetButtonSize(CCSize(tab->getContentSize().width + extra, tab->getContentSize().height));
        if (CLCBase* mark = tab->FindByName("Image_21"))
            mark->setVisible(column.hasNew);
        tab->event.SetHandler(this, event_selector(vqNewsColumnHomeScene::onColumnTabClicked),
                              AsData(static_cast<intptr_t>(i)));
        m_tabs.push_back({tab, i, static_cast<int>(m_columns.size() + i + 1)});
        m_pTabList->AddItem(tab, -1);
    }
    m_pTabList->Relayout(0);
    m_pTabList->SetContentOffset(CCPointZero, false);
    applyColumnOrder(true);
}

void vqNewsColumnHomeScene::applyColumnOrder(bool select) {
    const int count = static_cast<int>(m_columns.size());
    std::vector<vqNewsColumnOrder::Tab> order;
    for (Tab& tab : m_tabs) {
        // Every apply starts from the server order: the stored text may have changed since.
        tab.order = count + static_cast<int>(tab.column) + 1;
        order.push_back({m_columns[tab.column].columnId, tab.order});
    }
    const int picked = vqNewsColumnOrder::Apply(vqNewsColumnOrder::Stored(m_nChannelId), &order, count,
                                                m_nPresetColumn, select, m_nSelected != -1);
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i].order = order[i].order;
        m_tabs[i].node->SetLayoutOrder(m_tabs[i].order, static_cast<int>(m_tabs[i].column), 0);
    }
    if (picked >= 0)
        m_nSelected = static_cast<int>(m_tabs[static_cast<size_t>(picked)].column);
    std::stable_sort(m_tabs.begin(), m_tabs.end(), [](const Tab& a, const Tab& b) {
        return a.order != b.order ? a.order < b.order : a.column < b.column;
    });
    m_pTabList->listView->SortCells(CompareControlOrder);
    m_pTabList->Relayout(0);
    if (picked >= 0) {
        HighlightTabs();
        selectColumn(true);
    } else {
        scrollTabsToSelected();
    }
}

void vqNewsColumnHomeScene::openColumnOrder() {
    std::vector<vqRowOrderScene::Entry> columns;
    for (const Tab& tab : m_tabs)
        columns.push_back({m_columns[tab.column].columnId, m_columns[tab.column].name});
    const vqNewsColumnInfo* current = GetSelectedColumn();
    vqNewsChannelScreens::PushOrTell(
        vqColumnListScene::scene(m_nChannelId, std::move(columns), current ? current->columnId : -1));
}

const vqNewsColumnInfo* vqNewsColumnHomeScene::GetSelectedColumn() const {
    return m_nSelected >= 0 ? &m_columns[static_cast<size_t>(m_nSelected)] : nullptr;
}

std::vector<int> vqNewsColumnHomeScene::TabColumns() const {
    std::vector<int> ids;
    for (const Tab& tab : m_tabs)
        ids.push_back(m_columns[tab.column].columnId);
    return ids;
}

void vqNewsColumnHomeScene::HighlightTabs() {
    for (const Tab& tab : m_tabs)
        if (auto* button = dynamic_cast<CLCButton*>(tab.node))
            button->SetTextColor(static_cast<int>(tab.column) == m_nSelected ? kSelectedTab : kOtherTab);
}

void vqNewsColumnHomeScene::selectColumn(bool scrollTabs) {
    const vqNewsColumnInfo* column = GetSelectedColumn();
    if (!column)
        return;
    ++m_nLoad;
    m_bPaging = false;
    ClearArticles();
    m_pHomePage->Remove();
    if (column->type == 1) {
        m_pEmptyNotice->setVisible(false);
        m_pList->setVisible(false);
        showHomePage();
    } else {
        m_bContribute = column->contribute;
        requestColumnNews(false);
    }
    if (scrollTabs)
        scrollTabsToSelected();
}

// The page is read again on every selection; the start picture, when up, stands for the waiting box.
void vqNewsColumnHomeScene::showHomePage() {
    CCNode* panel = FindControl("Panel_14");
    CCNode* place = FindControl("Panel_217");
    const bool waiting = !m_startPicture.IsUp();
    if (waiting)
        ShowWaiting(false);
    const bool asked = panel && m_pHomePage->Show(panel, place ? place->getPositionX() : 0,
                                                  m_pList->GetViewSize(), m_nChannelId, [this] {
                                                      hideStartPicture();
                                                      GetDialogServices().HideWaitingBox();
                                                  });
    if (!asked) {
        hideStartPicture();
        if (waiting)
            GetDialogServices().HideWaitingBox();
    }
}

void vqNewsColumnHomeScene::Select(const Tab& tab, bool scrollTabs) {
    m_nSelected = static_cast<int>(tab.column);
    HighlightTabs();
    if (CLCBase* mark = tab.node->FindByName("Image_21"))
        mark->setVisible(false);
    selectColumn(scrollTabs);
}

void vqNewsColumnHomeScene::scrollTabsToSelected() {
    const bool rotated = GetScreenStateServices().IsRotatedLayout();
    float total = 0;
    float before = 0;
    int selectedOrder = 0;
    for (const Tab& tab : m_tabs)
        if (static_cast<int>(tab.column) == m_nSelected)
            selectedOrder = tab.order;
    for (const Tab& tab : m_tabs) {
        const CCSize& size = tab.node->getContentSize();
        const float extent = rotated ? size.height : size.width;
        total += extent;
        if (tab.order < selectedOrder)
            before += extent;
    }
    const CCSize view = m_pTabList->GetViewSize();
    CListView* list = m_pTabList->listView;
    if (rotated) {
        const float content = std::max(total, view.height);
        list->setContentSize(CCSize(view.width, content));
        m_pTabList->SetContentOffset(CCPoint(0, view.height - content + before), false);
        return;
    }
    const float content = std::max(total, view.width);
    list->setContentSize(CCSize(content, view.height));
    m_pTabList->SetContentOffset(CCPoint(before + view.width > content ? view.width - content : -before, 0),
                                 false);
}

bool vqNewsColumnHomeScene::isColumnInRange(int range) const {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return NewsColumnInRange(range, user ? user->m_nUserType : 0, GetSessionDataServices().HasChildren());
}

bool vqNewsColumnHomeScene::onColumnTabClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const auto column = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    for (const Tab& tab : m_tabs) {
        if (tab.column != column)
            continue;
        if (static_cast<int>(column) == m_nSelected) {
            HighlightTabs();
            if (CLCBase* mark = tab.node->FindByName("Image_21"))
                mark->setVisible(false);
        } else {
            Select(tab, false);
        }
        break;
    }
    return true;
}

void vqNewsColumnHomeScene::showStartPicture() {
    if (!m_pHome)
        return;
    const vqNewsChannelInfo* channel = nullptr;
    for (const vqNewsChannelInfo& each : m_pHome->Channels())
        if (each.channelId == m_nChannelId)
            channel = &each;
    if (!channel || channel->startImage.empty() || !m_startPicture.Show(this, channel->startImage))
        ShowWaiting(true);
}

void vqNewsColumnHomeScene::hideStartPicture() {
    m_startPicture.StartFade();
}

void vqNewsColumnHomeScene::ShowWaiting(bool /*withParent*/) {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqNewsColumnHomeScene::ShowEmptyNotice(const char* text, bool contribute) {
    m_pList->setVisible(false);
    m_pEmptyNotice->setVisible(true);
    if (auto* label = FindChildAs<CLCText>(m_pEmptyNotice, "Label_39"))
        label->SetText(text ? GetRscString(text, "") : "");
    CLCBase* button = m_pEmptyNotice->FindByName("Button_19_0");
    vqNewsChannelScreens::ShowButton(button, contribute);
    if (button && contribute)
        button->event.SetHandler(this, event_selector(vqNewsColumnHomeScene::onContributeClicked), nullptr);
}

void vqNewsColumnHomeScene::ApplyDeletedIds() {
    if (!GetSelectedColumn() || !m_pHome)
        return;
    bool changed = false;
    for (const std::string& id : m_pHome->deletedIds)
        for (vqNewsItemInfo& news : m_columnNews)
            if (news.newsId == id && news.delStatus < 1) {
                news.delStatus = 1;
                changed = true;
            }
    if (changed)
        rebuildColumnNewsCells();
}

void vqNewsColumnHomeScene::visit() {
    m_startPicture.Step(CCDirector::sharedDirector()->getDeltaTime());
    CEasyScene::visit();
}

void vqNewsColumnHomeScene::keyBackClicked() {
    onBack(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqNewsColumnHomeScene::onBack(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const bool newLeft = std::any_of(m_tabs.begin(), m_tabs.end(),
                                     [this](const Tab& tab) { return m_columns[tab.column].hasNew; });
    if (!newLeft && m_nMode == kChannelMode)
        SetGlobalParam(vqNewsHomeScene::kHidePointParam, AsData(m_nChannelId));
    vqNewsChannelScreens::Pop(this);
    return true;
}

bool vqNewsColumnHomeScene::onMyNewsClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqNewsChannelScreens::PushOrTell(vqNewsChannelScreens::myNews ? vqNewsChannelScreens::myNews(false)
                                                                  : nullptr);
    return true;
}

bool vqNewsColumnHomeScene::onSchoolNewsClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string uri = "vqshell://vqapp?appid=" + std::to_string(kSchoolNewsApp) +
                            "&_reactParam=/SchoolNews/" + std::to_string(m_nChannelId);
    GetShellServices().RunURIFrom(uri.c_str(), vqUriOrigin::Program);
    return true;
}

bool vqNewsColumnHomeScene::onAddClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqNewsChannelScreens::Open(vqNewsChannelScreens::editor);
    return true;
}

void vqNewsColumnHomeScene::onTitleLongPress(CCNode*, int phase) {
    if (phase != kTouchNodeLongPress)
        return;
    const std::string link = "vqshell://campusinfo2?channelid=" + std::to_string(m_nChannelId) +
                             "&title=" + vqNewsLinkValue(m_title);
    GetPlatformInterface().CopyTextToClipboard(link);
    std::string message;
    FormatMsgString(&message, "@msg_news_shell_url", link.c_str());
    GetDialogServices().ShowMsgBox(message.c_str(), nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}
