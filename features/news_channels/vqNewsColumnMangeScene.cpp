#include "features/news_channels/vqNewsColumnMangeScene.h"

#include "features/news_channels/vqNewsHomeTemplate.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsColumnForm.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqInitScreen.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsColumnMangeScene;

namespace {

enum Button : intptr_t { kBack = 1, kAdd };
constexpr int kFormZ = 300;
// A delete's or a save's reply names its column, a list's the change epoch it was asked in.
void* ColumnData(int columnId) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(columnId));
}
int ColumnOf(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

CLCBase* TakeTemplate(CLCListView* list, const char* name) {
    CLCBase* pattern = list->FindByName(name);
    if (!pattern)
        return nullptr;
    pattern->retain();
    pattern->removeFromParent();
    pattern->setVisible(false);
    return pattern;
}

void ShowMark(CLCBase* row, const char* name, bool shown) {
    if (CCNode* mark = row->FindByName(name))
        mark->setVisible(shown);
}

}  // namespace

Scene* Scene::create() {
    return vqInitScreen(new vqNewsColumnMangeScene());
}

CCScene* Scene::scene(int channelId, const std::string& channelName) {
    Scene* screen = create();
    if (!screen)
        return nullptr;
    screen->setChannel(channelId, channelName);
    return SceneHolding(screen);
}

Scene::~vqNewsColumnMangeScene() {
    CloseForm();
    for (CLCBase* pattern : {m_pHomeRow, m_pColumnRow, m_pFormPattern})
        CC_SAFE_RELEASE(pattern);
    vqApp::CancelRequestsOf(this);
}

void Scene::setChannel(int channelId, const std::string& channelName) {
    m_nChannelId = channelId;
    m_strChannelName = channelName;
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    m_pFormPattern = CLCBase::AsControl(FindControl("Panel_71"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    auto* add = CLCBase::AsControl(FindControl("Button_19_0_0"));
    if (!m_pList || !m_pFormPattern || !back || !add)
        return false;
    m_pFormPattern->retain();
    m_pFormPattern->removeFromParent();
    m_pHomeRow = TakeTemplate(m_pList, "Button_31_0_0");
    m_pColumnRow = TakeTemplate(m_pList, "Button_31_0_0_0");
    if (!m_pHomeRow || !m_pColumnRow)
        return false;
    if (CCNode* unused = FindControl("Button_22"))
        unused->setVisible(false);
    back->event.SetHandler(this, event_selector(Scene::OnButton), reinterpret_cast<void*>(kBack));
    add->event.SetHandler(this, event_selector(Scene::OnButton), reinterpret_cast<void*>(kAdd));
    m_pList->event.SetHandler(this, event_selector(Scene::onListTouchEvent), nullptr);
    m_rows.SetList(m_pList);
    return true;
}

void Scene::onEnter() {
    CEasyScene::onEnter();
    RequestColumns();
}

void Scene::keyBackClicked() {
    vqNewsChannelScreens::Pop(this);
}

bool Scene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (static_cast<Button>(reinterpret_cast<intptr_t>(userData)) == kBack)
        vqNewsChannelScreens::Pop(this);
    else
        onAddColumnClicked();
    return true;
}

bool Scene::Post(const char* path, vqHttpParams* form, SEL_HttpResponse handler, void* userData) {
    return vqNewsChannelScreens::PostForm(this, path, form, handler, userData, true);
}

void Scene::PostChange(const char* path, vqHttpParams* form, SEL_HttpResponse handler, void* userData) {
    ++m_nChangeEpoch;
    ++m_nChangesUnderWay;
    if (!Post(path, form, handler, userData))
        EndChange();
}

void Scene::EndChange() {
    ++m_nChangeEpoch;
    if (--m_nChangesUnderWay == 0 && m_bListWanted)
        RequestColumns();
}

void Scene::RequestColumns() {
    m_bListWanted = m_nChangesUnderWay > 0 || m_rows.IsDragging();
    if (m_bListWanted)
        return;
    vqHttpParams form;
    form.addInt("chaid", m_nChannelId);
    Post("/edunews/getColumnByChannel.ashx", &form, httpresponse_selector(Scene::onColumnListReply),
         ColumnData(m_nChangeEpoch));
}

void Scene::onColumnListReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return;
    if (ColumnOf(userData) != m_nChangeEpoch || m_rows.IsDragging()) {
        RequestColumns();
        return;
    }
    m_columns.clear();
    m_rows.Clear();
    for (vqJson* element : vqNewsObjectsOf(data, kLargestColumnCount * 4)) {
        m_columns.push_back(vqNewsColumnInfo::Read(element));
        m_rows.Add(m_columns.back().columnId, MakeRow(m_columns.back()));
    }
    m_rows.Arrange();
    m_pList->listView->ScrollToBeginning(false);
}

CLCBase* Scene::MakeRow(const vqNewsColumnInfo& column) {
    const bool home = column.type == kHomePageType;
    CLCBase* row = CLCBase::Clone(home ? m_pHomeRow : m_pColumnRow);
    if (!row)
        return nullptr;
    row->setVisible(true);
    if (auto* name = FindChildAs<CLCText>(row, "Label_34"))
        name->SetText(column.name.c_str());
    ShowMark(row, "Image_18", column.visible);
    ShowMark(row, "Image_17", column.contribute);
    ShowMark(row, "Panel_80", false);
    // The home-page column is designed, never deleted.
    if (auto* action = FindChildAs<CLCButton>(row, home ? "Button_19_0" : "trash ")) {
        if (home)
            action->SetText(GetRscString("@education_news_model_edit", ""));
        action->event.SetHandler(this, event_selector(Scene::OnRowAction), ColumnData(column.columnId));
    }
    ListenToPresses(row);
    return row;
}

void Scene::ListenToPresses(CLCBase* row) {
    row->AddTouchNode(row, this, touchnode_selector(Scene::onColumnRowTouched), false);
}

const vqNewsColumnInfo* Scene::Find(int columnId) const {
    auto found = std::find_if(m_columns.begin(), m_columns.end(),
                              [columnId](const vqNewsColumnInfo& c) { return c.columnId == columnId; });
    return found == m_columns.end() ? nullptr : &*found;
}

// The row's own button: the home-page column's template, any other column's delete.
bool Scene::OnRowAction(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || m_rows.IsDragging())
        return false;
    const vqNewsColumnInfo* column = Find(ColumnOf(userData));
    if (column && column->type == kHomePageType)
        onEditHomeTemplateClicked(column->columnId);
    else if (column)
        onDeleteColumnClicked(column->columnId);
    return true;
}

// A long press lifts the row; a tap opens its pop-up. Neither while a row is being dragged.
void Scene::onColumnRowTouched(CCNode* node, int phase) {
    if (m_rows.IsDragging())
        return;
    if (phase == kTouchNodeLongPress) {
        m_rows.Lift(node);
        return;
    }
    if (phase != kTouchNodeTapped)
        return;
    for (int columnId : m_rows.Order())
        if (m_rows.Row(columnId) == node) {
            if (const vqNewsColumnInfo* column = Find(columnId))
                OpenForm(column);
            return;
        }
}

bool Scene::onListTouchEvent(int id, void*, void* p2, void*) {
    return m_rows.OnListEvent(id, p2, [this](CLCBase* row) {
        ListenToPresses(row);
        sendColumnOrder();
    });
}

std::string Scene::buildColumnOrderText() const {
    vqJson holder;
    holder.addIntVector("", &m_rows.Order());
    std::string text;
    return holder.toString(&text) ? text : "[]";
}

// Sent after every drag, also one that moved nothing; the list keeps the order whatever the answer.
void Scene::sendColumnOrder() {
    vqHttpParams form;
    form.addInt("chaid", m_nChannelId);
    form.add("colid", buildColumnOrderText().c_str());
    PostChange("/edunews/setColumnOrderForChannel.ashx", &form, httpresponse_selector(Scene::onOrderReply),
               nullptr);
}

void Scene::onOrderReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    EndChange();
}

void Scene::onAddColumnClicked() {
    if (m_columns.size() >= kLargestColumnCount) {
        GetDialogServices().ShowMsgBox("@msg_news_max_column_count", nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return;
    }
    OpenForm(nullptr);
}

void Scene::OpenForm(const vqNewsColumnInfo* column) {
    if (m_pForm)
        return;
    m_pForm = vqNewsColumnForm::create(m_pFormPattern, column, [this](bool save) {
        if (save)
            onSaveClicked();
        else
            CloseForm();
    });
    if (!m_pForm)
        return;
    m_pForm->retain();
    addChild(m_pForm, kFormZ);
}

void Scene::CloseForm() {
    if (!m_pForm)
        return;
    m_pForm->Close();
    m_pForm->release();
    m_pForm = nullptr;
}

// The pop-up stays while the save runs and after a refusal, with what was typed.
void Scene::onSaveClicked() {
    vqNewsColumnForm::Values values;
    if (!m_pForm || !m_pForm->Read(&values))
        return;
    const int columnId = m_pForm->GetColumnId();
    vqHttpParams form;
    form.addInt("chaid", m_nChannelId);
    if (columnId >= 0)
        form.addInt("colid", columnId);
    form.add("coln", values.name.c_str());
    form.addInt("colv", values.visible ? 1 : 0);
    form.addInt("colc", values.contribute ? 1 : 0);
    form.addInt("range", values.range);
    PostChange(columnId >= 0 ? "/edunews/updColumnForChannel.ashx" : "/edunews/createColumnForChannel.ashx",
               &form, httpresponse_selector(Scene::onSaveReply), ColumnData(columnId));
}

void Scene::onSaveReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0)) {
        EndChange();
        return;
    }
    CloseForm();
    if (ColumnOf(userData) >= 0)
        GetDialogServices().ShowMsgBox("@msg_news_mdf_column_success", nullptr, kMsgBoxSuccessIcon, nullptr,
                                       nullptr);
    m_bListWanted = true;
    EndChange();
}

void Scene::onDeleteColumnClicked(int columnId) {
    m_nDeleting = columnId;
    GetDialogServices().ShowMsgBox("@msg_news_is_delete_column", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Scene::onDeleteColumnConfirmed));
}

void Scene::onDeleteColumnConfirmed(int, int buttonId, void*, void*) {
    const int columnId = m_nDeleting;
    m_nDeleting = -1;
    if (buttonId != vqAnswers::kOk || columnId < 0)
        return;
    vqHttpParams form;
    form.addInt("colid", columnId);
    PostChange("/edunews/delColumnById.ashx", &form, httpresponse_selector(Scene::onDeleteColumnReply),
               ColumnData(columnId));
}

// The row leaves without a reload; the others keep their places.
void Scene::onDeleteColumnReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    EndChange();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    const int columnId = ColumnOf(userData);
    auto found = std::find_if(m_columns.begin(), m_columns.end(),
                              [columnId](const vqNewsColumnInfo& c) { return c.columnId == columnId; });
    if (found != m_columns.end())
        m_columns.erase(found);
    m_rows.Remove(columnId);
    m_pList->Relayout(0);
}

void Scene::onEditHomeTemplateClicked(int columnId) {
    const std::string key = vqNewsHomeTemplate::PageKey(m_nChannelId);
    // Shown first: a store that cannot ask answers at once.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    if (!vqApp::GetServerValue(key.c_str(), this, kvcallback_selector(Scene::onHomeTemplateReply),
                               ColumnData(columnId)))
        GetDialogServices().HideWaitingBox();
}

// A page that is missing, empty or not JSON leaves the one last read.
void Scene::onHomeTemplateReply(int, void* userData, const char* text) {
    GetDialogServices().HideWaitingBox();
    if (text && *text) {
        auto page = std::make_unique<vqJson>();
        if (page->parse(text))
            m_pHomePage = std::move(page);
    }
    vqNewsChannelScreens::PushOrTell(
        vqNewsChannelScreens::homePageEditor
            ? vqNewsChannelScreens::homePageEditor(m_nChannelId, ColumnOf(userData), m_strChannelName,
                                                   m_pHomePage.get())
            : nullptr);
}
