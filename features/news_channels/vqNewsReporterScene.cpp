/*
 * Keeps the reporter list in step with the service through a cycle of request, reply and redraw.
 * The first entry asks for the list; its reply rebuilds m_reporters and m_rows and also sets off
 * the request that fills m_columns. Adding, editing and deleting each post a form, and success
 * leads back to requestReporters instead of changing the list locally. m_current carries the
 * chosen reporter from the tap to the later request, and ClosePopup ends whichever pop-up is open.
 */
#include "features/news_channels/vqNewsReporterScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsReporterColumnsForm.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqInitScreen.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsReporterScene;

namespace {

// A row button's data: the reporter's index and which of the two buttons.
enum RowButton : intptr_t { kDelete = 0, kColumns = 1 };
// Packs both values into the pointer itself, so nothing is allocated or freed. Index 3 with
// kColumns gives 7, which OnRowButton takes apart as 7 / 2 = 3 and 7 % 2 = 1.
void* RowData(size_t index, RowButton button) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(index) * 2 + button);
}

const char* GenderKey(int gender) {
    switch (gender) {
        case 1:
            return "@male";
        case 2:
            return "@female";
        case 0:
            return "@news_unknow_gender";
        default:
            return nullptr;
    }
}

// A gender outside 0 to 2 has no key, and the text is then the prefix alone.
std::string GenderText(int gender) {
    std::string text = GetRscString("@news_reporter_gender", "");
    if (const char* key = GenderKey(gender))
        text += GetRscString(key, "");
    return text;
}

}  // namespace

Scene* Scene::create() {
    return vqInitScreen(new vqNewsReporterScene());
}

CCScene* Scene::scene(int channelId) {
    Scene* screen = create();
    if (!screen)
        return nullptr;
    // The id must be set before the scene is entered, because the first onEnter already sends it
    // with the list request.
    screen->setChannel(channelId);
    return SceneHolding(screen);
}

Scene::~vqNewsReporterScene() {
    ClosePopup();
    // init can fail with only some templates taken, so each may still be null here.
    for (CLCBase* pattern : {m_pHeaderRow, m_pReporterRow, m_pAddPattern, m_pColumnsPattern})
        CC_SAFE_RELEASE(pattern);
    // Replies are delivered to this object's methods, so requests still running must not outlive
    // it.
    vqApp::CancelRequestsOf(this);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    auto* add = CLCBase::AsControl(FindControl("Button_19"));
    m_pEmpty = FindControl("Panel_57");
    if (!m_pList || !back || !add || !m_pEmpty)
        return false;
    // The templates leave the layout here and are kept for cloning rows and making pop-ups; the
    // destructor gives them back.
    m_pHeaderRow = CLCBase::TakeTemplate(m_pList, "Panel_26");
    m_pReporterRow = CLCBase::TakeTemplate(m_pList, "Button_31_0");
    m_pAddPattern = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_51")));
    m_pColumnsPattern = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_51_0")));
    if (!m_pHeaderRow || !m_pReporterRow || !m_pAddPattern || !m_pColumnsPattern)
        return false;
    // Hidden until a reply arrives, so that the panel does not show while the list is still being
    // read.
    m_pEmpty->setVisible(false);
    m_pList->listView->spacing = 0;
    back->event.SetHandler(this, event_selector(Scene::OnBack), nullptr);
    add->event.SetHandler(this, event_selector(Scene::OnAdd), nullptr);
    return true;
}

void Scene::onEnter() {
    // Read before the base call, so that nothing done there can affect the answer. Later entries
    // do not load the list again.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        requestReporters();
}

void Scene::keyBackClicked() {
    // With a pop-up open the first press closes only that; the next one leaves the screen.
    if (m_pAdd || m_pColumnsForm)
        ClosePopup();
    else
        vqNewsChannelScreens::Pop(this);
}

bool Scene::OnBack(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqNewsChannelScreens::Pop(this);
    return true;
}

bool Scene::OnAdd(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    onAddClicked();
    return true;
}

bool Scene::OnRowButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const auto data = reinterpret_cast<intptr_t>(userData);
    const auto index = static_cast<size_t>(data / 2);
    // The index was fixed when the row was made, so it is checked against the present list before
    // the click handlers use it unchecked. The click counts as handled either way.
    if (index >= m_reporters.size())
        return true;
    if (data % 2 == kColumns)
        onEditColumnsClicked(index);
    else
        onDeleteClicked(index);
    return true;
}

bool Scene::Post(const char* path, vqHttpParams* form, SEL_HttpResponse handler) {
    return vqNewsChannelScreens::PostForm(this, path, form, handler, nullptr, true);
}

void Scene::requestReporters() {
    vqHttpParams form;
    form.addInt("chaid", m_nChannelId);
    Post("/edunews/getLittleReporterList.ashx", &form, httpresponse_selector(Scene::onReporterListReply));
}

void Scene::requestColumns() {
    vqHttpParams form;
    form.addInt("chaid", m_nChannelId);
    Post("/edunews/getColumnListByUser.ashx", &form, httpresponse_selector(Scene::onColumnListReply));
}

// The columns are read again after every reading of the list, whatever its answer.
void Scene::onReporterListReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    requestColumns();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A failed reply leaves the old rows standing. A good reply whose array is null reaches
    // ShowReporters, which empties the list and shows the empty panel.
    if (reply)
        ShowReporters(reply->getArray("data"));
}

// A failed reply keeps the columns known before.
void Scene::onColumnListReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return;
    m_columns.clear();
    for (vqJson* element : vqNewsObjectsOf(data, kLargestColumnCount))
        m_columns.push_back(vqNewsColumnInfo::Read(element));
}

void Scene::ShowReporters(std::vector<vqJsonNode*>* data) {
    m_reporters.clear();
    // These are plain pointers to rows in the list, so they are dropped together with the cells.
    m_rows.clear();
    m_pList->listView->RemoveAllCells();
    m_pEmpty->setVisible(!data);
    if (!data)
        return;
    for (vqJson* element : vqNewsObjectsOf(data, kLargestReporterCount)) {
        m_reporters.push_back(vqNewsReporterInfo::Read(element));
        CLCBase* row = MakeRow(m_reporters.back(), m_reporters.size() - 1);
        // A row that could not be made is stored as null, which keeps m_rows and m_reporters on
        // the same index.
        m_rows.push_back(row);
        if (row)
            m_pList->AddItem(row, -1);
    }
    if (CLCBase* header = CLCBase::Clone(m_pHeaderRow)) {
        header->setVisible(true);
        // The header is added last but has order 0 while the rows have order 1, so the sort below
        // brings it to the top.
        header->SetLayoutOrder(0, 0, 0);
        m_pList->AddItem(header, -1);
    }
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
}

CLCBase* Scene::MakeRow(const vqNewsReporterInfo& reporter, size_t index) {
    CLCBase* row = CLCBase::Clone(m_pReporterRow);
    if (!row)
        return nullptr;
    row->setVisible(true);
    // Each control is optional: one that the layout lacks is skipped and the row is still shown.
    if (auto* avatar = FindChildAs<CLCImage>(row, "_userImage"))
        avatar->SetUserLogo(reporter.userId, false);
    if (auto* name = FindChildAs<CLCText>(row, "_UserNickName")) {
        name->SetOverflowEllipsis(true, "..");
        name->SetText(reporter.name.c_str());
    }
    SetChildText(row, "Label_34_1", GenderText(reporter.gender));
    std::string login;
    FormatRscString(&login, "@setup_label_username", reporter.loginName.c_str());
    SetChildText(row, "Label_34_0", login);
    for (auto [name, button] : {std::pair{"Button_19_0", kDelete}, std::pair{"Button_19_0_0", kColumns}})
        if (auto* control = FindChildAs<CLCBase>(row, name))
            control->event.SetHandler(this, event_selector(Scene::OnRowButton), RowData(index, button));
    // The index as second key keeps the rows in the order of the service's reply.
    row->SetLayoutOrder(1, static_cast<int>(index), 0);
    return row;
}

void Scene::onAddClicked() {
    // Either pop-up blocks a new one, so a second tap cannot overwrite a pointer that still owns a
    // reference.
    if (m_pAdd || m_pColumnsForm)
        return;
    m_pAdd = vqNewsPopupForm::create(m_pAddPattern, [this](bool ok) {
        if (ok)
            onAddConfirmClicked();
        else
            onPopupCancelClicked();
    });
    if (!m_pAdd)
        return;
    if (auto* edit = FindChildAs<CLCEdit>(m_pAdd->Tree(), "TextField_103_1"))
        edit->SetTouchPriority(m_pAdd->ControlPriority());
    // This reference belongs to m_pAdd, apart from the one addChild takes, and keeps the pointer
    // valid until CloseAndRelease gives it up.
    m_pAdd->retain();
    addChild(m_pAdd, kPopupZ);
}

// The pop-up stays while the request runs and after a refusal, with what was typed.
void Scene::onAddConfirmClicked() {
    auto* edit = m_pAdd ? FindChildAs<CLCEdit>(m_pAdd->Tree(), "TextField_103_1") : nullptr;
    if (!edit)
        return;
    // A null text becomes an empty string, as a std::string must not be built from null. Input of
    // blanks alone ends up empty after the trim and gets the message, with no request sent.
    std::string login = edit->GetText() ? edit->GetText() : "";
    vq_trim(&login, true, true);
    if (login.empty()) {
        GetDialogServices().ShowMsgBox("@msg_news_enter_reporter_id", nullptr, kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    vqHttpParams form;
    form.add("ulogin", login.c_str());
    form.addInt("chaid", m_nChannelId);
    Post("/edunews/addLittleReporter.ashx", &form, httpresponse_selector(Scene::onAddReply));
}

void Scene::onPopupCancelClicked() {
    ClosePopup();
}

void Scene::onEditColumnsClicked(size_t index) {
    if (m_pAdd || m_pColumnsForm)
        return;
    // A copy, because a list reply can refill m_reporters while the pop-up is open, and the save
    // must still go to the reporter it was opened for.
    m_current = m_reporters[index];
    m_pColumnsForm =
        vqNewsReporterColumnsForm::create(m_pColumnsPattern, m_current, m_columns, [this](bool ok) {
            // The form is given the columns known at this moment. If their reply has not come yet
            // it has no column boxes, and a later reply does not add any to the open form.
            if (ok)
                onSaveColumnsClicked();
            else
                onPopupCancelClicked();
        });
    if (!m_pColumnsForm)
        return;
    m_pColumnsForm->retain();
    addChild(m_pColumnsForm, kPopupZ);
}

void Scene::onSaveColumnsClicked() {
    if (!m_pColumnsForm)
        return;
    vqHttpParams form;
    form.addInt("uid", m_current.userId);
    form.addInt("chaid", m_nChannelId);
    // An empty list stands for all columns, the same meaning Bind gives to a reporter's empty
    // columnIds.
    form.addIntList("colids", m_pColumnsForm->ChosenColumns());
    Post("/edunews/updateLittleReporter.ashx", &form, httpresponse_selector(Scene::onUpdateReply));
}

void Scene::onDeleteClicked(size_t index) {
    // The answer comes later in onDeleteConfirmed, which is not passed the index, so the reporter
    // is remembered here.
    m_current = m_reporters[index];
    std::string question;
    FormatMsgString(&question, "@msg_news_is_delete_reporter", m_current.name.c_str());
    GetDialogServices().ShowMsgBox(question.c_str(), nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Scene::onDeleteConfirmed));
}

void Scene::onDeleteConfirmed(int, int buttonId, void*, void*) {
    // Any other answer ends the matter without a request.
    if (buttonId != vqAnswers::kOk)
        return;
    vqHttpParams form;
    form.addInt("uid", m_current.userId);
    form.addInt("chaid", m_nChannelId);
    Post("/edunews/delLittleReporter.ashx", &form, httpresponse_selector(Scene::onDeleteReply));
}

void Scene::onAddReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // The pop-up closes only on success; after a failure it stays open for another try.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        OnChangeSaved("@msg_news_add_reporter_success");
}

void Scene::onUpdateReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        OnChangeSaved("@msg_news_update_reporter_success");
}

void Scene::onDeleteReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Deleting has no pop-up to close and shows no success message, so the list is read again
    // directly.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        requestReporters();
}

void Scene::OnChangeSaved(const char* message) {
    ClosePopup();
    // The list is read again only once this message is closed, by way of onSuccessClosed.
    GetDialogServices().ShowMsgBox(message, nullptr, kMsgBoxOk, this,
                                   msgbox_selector(Scene::onSuccessClosed));
}

void Scene::onSuccessClosed(int, int, void*, void*) {
    requestReporters();
}

namespace {

// Close runs while our reference still holds the form, so removal from its parent cannot destroy
// it midway. Setting the pointer to null makes a repeated call do nothing and lets the next pop-up
// open.
template <typename Form>
void CloseAndRelease(Form** open) {
    if (!*open)
        return;
    (*open)->Close();
    (*open)->release();
    *open = nullptr;
}

}  // namespace

void Scene::ClosePopup() {
    CloseAndRelease(&m_pAdd);
    CloseAndRelease(&m_pColumnsForm);
}
