#include "features/notices/current/CNoticeEditNew.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CNewRscInfo.h"
#include "app/public/CUploadFiles.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNoticePreviewScene.h"
#include "features/notices/current/NewNoticeRangeSelectorOpt.h"
#include "features/notices/NoticeContentControls.h"
#include "features/notices/NoticeListMarks.h"
#include "features/notices/current/NoticeScopes.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/ContentSaveOptions.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

constexpr float kToastSeconds = 4;
constexpr ccColor3B kToastText = {255, 255, 255};
constexpr ccColor3B kToastGround = {0, 0, 0};
// The upload box's answers.
constexpr int kUploadCancelled = 0;
constexpr int kUploadFailed = 2;
constexpr int kUploadDone = 3;
// Form rows in order; the content's items sit between the content title (4) and the sender (6).
constexpr int kContentOrder = 5;
constexpr int kPictureNoBorderOrder = 10;
constexpr int kPictureNoPopupOrder = 11;
constexpr int kLoginNameOrder = 12;
constexpr float kLoginNameHeight = 240;
constexpr int kResourceItemType = 53;
// Read by the notice list, which then shows the sent notices.
char g_newNoticeMark[] = "true";

void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(key, 0, kToastSeconds, kToastText, kToastGround);
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// A text that grows with what is typed, from the given height up.
CLCEdit* MakeTextEdit(float width, float height, const char* hint) {
    CLCEdit* edit = CLCEdit::create();
    if (!edit)
        return nullptr;
    edit->SetLayoutWidth(width);
    edit->height = height;
    edit->minHeight = height;
    edit->maxHeight = CLCEdit::kMaxLinesOfGrowth * height;
    edit->SetHint(hint);
    edit->editable = true;
    return edit;
}

template <typename T>
T* FindByPath(CMyEasyScene* scene, const char* path) {
    return dynamic_cast<T*>(scene->FindControlByPath(path));
}

}  // namespace

CCScene* CNoticeEditNew::scene() {
    return WrapInScene(create());
}

CCScene* CNoticeEditNew::sceneWithRange(const SelectorRange& fixed) {
    CCScene* made = scene();
    auto* screen = made ? static_cast<CNoticeEditNew*>(made->getUserObject()) : nullptr;
    if (!screen)
        return nullptr;
    screen->OnRangeSelected(fixed);
    // The range stays as the opener fixed it.
    if (screen->chooseButton)
        screen->chooseButton->setVisible(false);
    screen->chooseButton = nullptr;
    return made;
}

CNoticeEditNew::~CNoticeEditNew() {
    vqApp::CancelRequestsOf(this);
    if (GetGlobalParam("VAR_NOTICE_CONTENT") == &noticeJson)
        RemoveGlobalParam("VAR_NOTICE_CONTENT");
    if (uploads) {
        uploads->CancelAll();
        uploads->release();
    }
    CC_SAFE_RELEASE_NULL(content);
}

bool CNoticeEditNew::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    return InitControls();
}

bool CNoticeEditNew::InitControls() {
    CLCBase* bottomBar = CLCBase::AsControl(FindControl("Panel_63"));
    titleEdit = FindByPath<CLCEdit>(this, "Panel_54/TextField_139");
    senderEdit = FindByPath<CLCEdit>(this, "Panel_56/TextField_139");
    receiverRow = CLCBase::AsControl(FindControl("Panel_51"));
    receiverLabel = FindByPath<CLCText>(this, "Panel_51/Label_2");
    kindA = FindByPath<CLCCheckButton>(this, "Panel_58/CheckBox_102");
    kindB = FindByPath<CLCCheckButton>(this, "Panel_58/CheckBox_103");
    limit1 = FindByPath<CLCCheckButton>(this, "Panel_57/CheckBox_158");
    limit2 = FindByPath<CLCCheckButton>(this, "Panel_57_0/CheckBox_158");
    publishButton = dynamic_cast<CLCButton*>(FindControl("Button_1"));
    previewButton = dynamic_cast<CLCButton*>(FindControl("Button_2"));
    if (!bottomBar || !titleEdit || !senderEdit || !receiverRow || !receiverLabel || !kindA || !kindB ||
        !limit1 || !limit2 || !publishButton || !previewButton)
        return false;
    bottomBarHeight = bottomBar->getContentSize().height;
    if (CLCBase* hidden = CLCBase::AsControl(FindControl("Panel_53")))
        hidden->setVisible(false);
    titleEdit->SetMaxTextCount(kTitleChars);
    senderEdit->SetMaxTextCount(kSenderChars);
    senderEdit->maxLines = 1;
    if (CUserLoginInfo* user = vqApp::GetLoginUserInfo())
        senderEdit->SetPlainText(user->m_strUserName);
    if (auto* title = static_cast<std::string*>(GetGlobalParam("VAR_NOTICE_TITLE")))
        titleEdit->SetPlainText(*title);
    receiverPlaceholder = receiverLabel->GetDisplayText();
    publishButton->event.SetHandler(this, event_selector(CNoticeEditNew::OnButtonClicked), publishButton);
    chooseButton = FindByPath<CLCButton>(this, "Panel_51/Button_51");
    if (chooseButton)
        chooseButton->event.SetHandler(this, event_selector(CNoticeEditNew::OnButtonClicked), chooseButton);
    // The whole row opens the selector, not only its arrow at the right end.
    receiverRow->AddTouchNode(receiverRow, this, touchnode_selector(CNoticeEditNew::OnReceiverRowTouched),
                              false);
    previewButton->event.SetHandler(this, event_selector(CNoticeEditNew::OnButtonClicked), previewButton);
    // The picture options are made like the first limit's row, which the form list takes in.
    CLCBase* optionRow = CLCBase::AsControl(FindControl("Panel_57"));
    if (!MakeFormList() || !MakeContentEditor())
        return false;
    AddSharedResource();
    if (GetSessionDataServices().GetFirstPowerZone(kAppId, false) == 0)
        AddPowerRows(optionRow);
    // One group, so that the kinds' labels give every label its colours.
    CLCCheckButton* group[] = {kindA, kindB, limit1, limit2, pictureNoBorder, pictureNoPopup};
    AddCheckGroup(group, 6, "Label_103", "Label_1");
    for (CLCCheckButton* button : group)
        SetCheckState(button, button == kindA);
    SortNoticeRows(contentList->listView);
    contentList->listView->ScrollToBeginning(false);
    return true;
}

bool CNoticeEditNew::MakeFormList() {
    CLCBase* form = CLCBase::AsControl(FindControl("ListView_19"));
    CLCBase* root = CLCBase::AsControl(rootControl);
    if (!form || !root)
        return false;
    const CCSize size(form->getContentSize().width, contentSize.height - topBarHeight - bottomBarHeight);
    const CCPoint position((contentSize.width - size.width) / 2, bottomBarHeight);
    contentList = CLCListView::create();
    if (!contentList || !contentList->InitList(1, 0, "form", position, size) || !contentList->listView)
        return false;
    contentList->listView->spacing = 0;
    root->addChild(contentList);
    static const char* const kRows[] = {"Panel_51", "Panel_53", "Panel_54",   "Panel_55",
                                        "Panel_56", "Panel_57", "Panel_57_0", "Panel_58"};
    static const int kOrders[] = {1, 2, 3, 4, 6, 7, 8, 9};
    for (size_t i = 0; i < sizeof kRows / sizeof kRows[0]; ++i) {
        CLCBase* row = CLCBase::AsControl(FindControl(kRows[i]));
        if (!row)
            return false;
        row->retain();
        row->removeFromParent();
        AddFormRow(row, kOrders[i]);
        row->release();
    }
    form->removeFromParent();
    return true;
}

void CNoticeEditNew::AddFormRow(CLCBase* row, int order) {
    row->setPosition(CCPoint(row->getPositionX(), 0));
    row->SetLayoutOrder(order, 0, 0);
    row->Build();
    contentList->listView->AddNode(row);
}

// The content handed over by "edit as new", else none: the editor then offers the kinds to add.
bool CNoticeEditNew::MakeContentEditor() {
    std::unique_ptr<vqJson> initial;
    if (auto* given = static_cast<vqJson*>(GetGlobalParam("VAR_NOTICE_CONTENT")))
        initial.reset(given->clone());
    std::vector<vqJsonNode*>* list = initial ? initial->getArray("list") : nullptr;
    for (vqJsonNode* node : list ? *list : std::vector<vqJsonNode*>()) {
        // A shared resource is published anew.
        if (vqJson* item = node ? node->getObject() : nullptr;
            item && item->getInt("type", 0) == kResourceItemType)
            item->setString("id", "");
    }
    content = CMultiContentEdit::create();
    content->retain();
    return content->Init(kAppId, contentList->listView, kContentOrder, initial.get(),
                         CMultiContentEdit::kAllKinds);
}

// A teaching resource shared into a new notice gives the title and one content item.
void CNoticeEditNew::AddSharedResource() {
    auto* resource = static_cast<CNewRscInfo*>(GetGlobalParam("RscInfo"));
    if (!resource)
        return;
    if (!resource->title.empty())
        titleEdit->SetPlainText(resource->title);
    auto* typeName = static_cast<std::string*>(GetGlobalParam("RscTypeName"));
    vqJson parsed;
    if (vqJson* item = resource->SharedItem(typeName ? *typeName : std::string(), parsed))
        content->AddItemFromJson(nullptr, item, true);
}

// The picture options and the login names.
void CNoticeEditNew::AddPowerRows(CLCBase* optionRow) {
    pictureNoBorder = AddPictureOption(optionRow, "@notice_eidt_pic_no_border", kPictureNoBorderOrder);
    pictureNoPopup = AddPictureOption(optionRow, "@notice_eidt_pic_no_popup", kPictureNoPopupOrder);
    AddLoginNameEdit();
}

CLCCheckButton* CNoticeEditNew::AddPictureOption(CLCBase* optionRow, const char* textKey, int order) {
    CLCBase* row = CLCBase::Clone(optionRow);
    auto* button = row ? dynamic_cast<CLCCheckButton*>(row->FindByName("CheckBox_158")) : nullptr;
    auto* label = button ? dynamic_cast<CLCText*>(button->FindByName("Label_103")) : nullptr;
    if (!label)
        return nullptr;
    label->SetOverflowEllipsis(true, "..");
    label->SetText(GetRscString(textKey, ""));
    AddFormRow(row, order);
    return button;
}

void CNoticeEditNew::AddLoginNameEdit() {
    loginNameEdit =
        MakeTextEdit(contentList->getContentSize().width, kLoginNameHeight, "@notice_edit_people_holer");
    if (!loginNameEdit)
        return;
    loginNameEdit->maxLines = kLoginNameLines;
    loginNameEdit->SetMaxTextCount(kLoginNameChars);
    loginNameEdit->SetLayoutOrder(kLoginNameOrder, 0, 0);
    contentList->listView->AddNode(loginNameEdit);
}

void CNoticeEditNew::OnRangeSelected(const SelectorRange& selected) {
    range = selected;
    const std::string names = DescribeNoticeRange(range, ",");
    if (!names.empty()) {
        receiverLabel->SetText(names.c_str());
        receiverShown = true;
    } else if (receiverShown) {
        receiverLabel->SetText(receiverPlaceholder.c_str());
        receiverShown = false;
    }
    if (contentList)
        SortNoticeRows(contentList->listView);
}

bool CNoticeEditNew::OnCheckButtonClicked(int event, CLCCheckButton* sender) {
    if (event != vqEvents::kClicked || !sender)
        return false;
    if (sender == kindA || sender == kindB) {
        if (sender->checked)
            return true;
        SetCheckState(kindA, sender == kindA);
        SetCheckState(kindB, sender == kindB);
        if (sender == kindB) {
            SetCheckState(limit1, false);
            SetCheckState(limit2, false);
        }
        return true;
    }
    SetCheckState(sender, !sender->checked);
    // The limits belong to the first kind.
    if ((sender == limit1 || sender == limit2) && sender->checked) {
        SetCheckState(kindA, true);
        SetCheckState(kindB, false);
    }
    return true;
}

bool CNoticeEditNew::IsReservedSender(const std::string& sender) const {
    const std::string word = GetRscString("@notice_edit_sender_limit", "");
    if (word.empty())
        return false;
    size_t from = 0;
    for (size_t at = 0; at < word.size();) {
        const size_t length = static_cast<size_t>(std::max(1, vq_utf8_char_size(word.c_str() + at)));
        const size_t found = sender.find(word.substr(at, length), from);
        if (found == std::string::npos)
            return false;
        from = found + length;
        at += length;
    }
    return true;
}

bool CNoticeEditNew::Validate() {
    // Separators alone name nobody: the notice would go out without a receiver.
    const bool noLoginNames = !loginNameEdit || IsBlank(loginNameEdit->GetText()) ||
                              SplitLoginNames(loginNameEdit->GetText()).empty();
    const char* failure = nullptr;
    const std::string sender = senderEdit->GetText();
    if (range.IsEmpty() && noLoginNames)
        failure = "@notice_new_no_range";
    else if (*titleEdit->GetText() == '\0')
        failure = "@notice_new_no_title";
    else if (IsBlank(sender))
        failure = "@notice_new_no_sender";
    else if (GetSessionDataServices().GetFirstPowerZone(kAppId, false) != 0 && IsReservedSender(sender))
        failure = "@notice_edit_sender_limit_msg";
    else if (content->IsEmpty())
        failure = "@notice_new_no_content";
    if (failure)
        Toast(failure);
    return failure == nullptr;
}

bool CNoticeEditNew::ShowPreview() {
    noticeJson.clear(true);
    SetGlobalParam("VAR_NOTICE_CONTENT", &noticeJson);
    noticeJson.setString("title", titleEdit->GetText());
    if (!SaveContent(&noticeJson))
        return false;
    CCScene* preview = CNoticePreviewScene::sceneFor(this);
    if (!preview)
        return false;
    CCDirector::sharedDirector()->pushScene(preview);
    return true;
}

int CNoticeEditNew::PictureOptions() const {
    return (pictureNoBorder && pictureNoBorder->checked ? ContentSaveOptions::kNoGap : 0) +
           (pictureNoPopup && pictureNoPopup->checked ? ContentSaveOptions::kNotViewable : 0);
}

bool CNoticeEditNew::SaveContent(vqJson* doc) {
    ContentSaveOptions options(PictureOptions());
    return content->SaveToJson(doc, false);
}

void CNoticeEditNew::StartPublish() {
    if (uploads) {
        uploads->CancelAll();
        uploads->release();
    }
    uploads = new CUploadFiles();
    if (!content->CollectUploadFiles(uploads)) {
        uploads->release();
        uploads = nullptr;
        return;
    }
    if (uploads->Tasks().empty()) {
        Publish(true);
        return;
    }
    uploads->SetWaitingBox(this, uploadbox_selector(CNoticeEditNew::OnUploadBox), nullptr, true);
    uploads->StartAll();
}

void CNoticeEditNew::OnUploadBox(int code, void*) {
    vqDialogServices& dialogs = GetDialogServices();
    if (code == kUploadCancelled && uploads) {
        uploads->CancelAll();
    } else if (code == kUploadFailed) {
        dialogs.HideWaitingBox();
        dialogs.ShowMsgBox("@msg_uploadingrscfail", nullptr, 0, nullptr, nullptr);
    } else if (code == kUploadDone) {
        dialogs.HideWaitingBox();
        Publish(true);
    }
}

void CNoticeEditNew::Publish(bool resolveLoginNames) {
    if (resolveLoginNames) {
        translatedUids.clear();
        loginNames = loginNameEdit ? SplitLoginNames(loginNameEdit->GetText()) : std::vector<std::string>();
        if (!loginNames.empty()) {
            SendNextLoginName();
            return;
        }
    }
    for (int uid : translatedUids) {
        if (uid < 0) {
            Toast("@notice_new_not_all_login_name_translate");
            return;
        }
    }
    SendNotice();
}

// One name at a time: the next goes when the reply before it has been read.
void CNoticeEditNew::SendNextLoginName() {
    RequestBuilder* request = RequestBuilder::Create("/platform/userinfo/getuserinfo");
    if (!request)
        return;
    request->params.add("loginname", loginNames[translatedUids.size()].c_str());
    request->SetTargetPassSelf(this, httpresponse_selector(CNoticeEditNew::OnLoginNameReply));
    request->SendGet();
}

void CNoticeEditNew::OnLoginNameReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = bean_notice::CheckNoticeReplySilently(status, response);
    if (!reply) {
        char text[256];
        std::snprintf(text, sizeof text, GetMsgString("@notice_new_translate_error_at", "%d"),
                      static_cast<int>(translatedUids.size()) + 1);
        GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    vqJson* user = reply->getObjectPath("data", "user_info", false);
    translatedUids.push_back(user ? user->getInt("id", -1) : -1);
    if (translatedUids.size() < loginNames.size())
        SendNextLoginName();
    else
        Publish(false);
}

std::vector<int> CNoticeEditNew::OwnRegion() const {
    vqSessionDataServices& session = GetSessionDataServices();
    const int zone = session.GetFirstPowerZone(kAppId, false);
    CAreaInfo* area = zone > 0 ? session.GetArea(zone) : nullptr;
    if (!area)
        return {};
    return {area->m_nId};
}

void CNoticeEditNew::SendNotice() {
    vqJson content;
    if (!SaveContent(&content))
        return;
    std::string contentText;
    content.toString(&contentText);
    RequestBuilder* request =
        RequestBuilder::Create("/notice/base/publishnoticejsonv2", RequestBuilder::kJson);
    if (!request)
        return;
    vqJson& body = request->jsonBody;
    body.setString("title", titleEdit->GetText());
    body.setStdString("content", contentText);
    body.setString("creatorname", senderEdit->GetText());
    body.setInt("type", kindB->checked ? 2 : 1);
    body.setInt("limittype", (limit1->checked ? 1 : 0) + (limit2->checked ? 2 : 0));
    AppendNoticeScopes(&body, "scopes", range, translatedUids, OwnRegion());
    request->SetTarget(this, httpresponse_selector(CNoticeEditNew::OnPublishReply));
    request->SendJson();
}

void CNoticeEditNew::OnPublishReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, this, nullptr, true, 0))
        return;
    NoticeListMarks::MarkForReload(NoticeListMarks::kFirstTab);
    SetGlobalParam("VAR_NEW_NOTICE", g_newNoticeMark);
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getSceneStackTopScene() != getParent())
        director->popScene();
    director->popScene();
}

void CNoticeEditNew::OnReceiverRowTouched(CCNode*, int phase) {
    // A range the opener fixed has no selector.
    if (phase == 2 && chooseButton)
        NewNoticeRangeSelectorOpt::Open(range, this);
}

bool CNoticeEditNew::OnButtonClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (userData == chooseButton) {
        NewNoticeRangeSelectorOpt::Open(range, this);
        return true;
    }
    if (!Validate())
        return true;
    if (userData == publishButton)
        StartPublish();
    else if (userData == previewButton)
        ShowPreview();
    return true;
}
