#include "features/evaluation/second/templates/vqNewEvalutionOffline.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqWorkbookCheck.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/templates/vqNewEvaluationGradeTemplateScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/controls/CLCButton.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kUploadPath = "/evaluation2/Examupload/uploadexcel";
constexpr const char* kTemplatePath = "/evaluation2/Examupload/getmodels?studentid=0";
enum UploadStep { kCancelled = 0, kFailed = 2, kFinished = 3 };

std::string Rsc(const char* key) {
    return GetRscString(key, "");
}

void ShowOkBox(const std::string& text, int icon) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMsgBox(text.c_str(), "", kMsgBoxOk | icon, nullptr, nullptr);
}

int ArrayCount(vqJson* data, const char* key) {
    const std::vector<vqJsonNode*>* array = data->getArray(key);
    return array ? static_cast<int>(array->size()) : 0;
}

// A JSON object refusing the download ("result", else "code", other than 0); its "msg" is put in text.
bool IsRefusal(vqHttpResponse* response, std::string* text) {
    vqJson* json = response->getJson();
    if (!json)
        return false;
    const int result = json->getInt("result", json->getInt("code", 0));
    if (result == 0)
        return false;
    *text = json->getString("msg", "");
    return true;
}

}  // namespace

vqNewEvalutionOffline::vqNewEvalutionOffline(const std::vector<int>& ids, const stNewEvaluationParam& given)
    : param(given), titleIds(ids) {}

vqNewEvalutionOffline::~vqNewEvalutionOffline() {
    DropUploads(true);
}

CCScene* vqNewEvalutionOffline::scene(const std::vector<int>& titleIds, vqNewEvalutionMgrData*,
                                      const stNewEvaluationParam* param) {
    auto* screen = new vqNewEvalutionOffline(titleIds, param ? *param : stNewEvaluationParam{});
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

bool vqNewEvalutionOffline::init() {
    if (!CNewEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    fileButton = FindChildAs<CLCButton>(root, "Button_18");
    auto* upload = FindChildAs<CLCButton>(root, "Button_18_0");
    auto* download = FindChildAs<CLCButton>(root, "Button_14");
    CLCBase* back = root->FindByName("back");
    if (!fileButton || !upload || !download || !back || !root->FindByName("Label_13"))
        return false;
    BindPopSceneOnClick(back);
    fileButton->event.SetHandler(this, event_selector(vqNewEvalutionOffline::OnPickFile), nullptr);
    upload->event.SetHandler(this, event_selector(vqNewEvalutionOffline::OnUpload), nullptr);
    download->event.SetHandler(this, event_selector(vqNewEvalutionOffline::OnDownloadTemplate), nullptr);
    return true;
}

void vqNewEvalutionOffline::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    if (!first)
        return;
    vqNewEvaluationRows::SetText(Root(), "Label_13", vqNewEvaluationGradeTemplateScene::TemplateTitle(param));
    for (const char* name : {"Button_18", "Button_18_0", "Button_14"})
        if (auto* button = FindChildAs<CLCButton>(Root(), name))
            button->SetSelected(false);
}

// Replies for a screen that left reach nobody.
void vqNewEvalutionOffline::cleanup() {
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    CNewEvaluationBaseScene::cleanup();
}

bool vqNewEvalutionOffline::OnPickFile(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    SetFileFilter(kExtensions);
    PickFile(nullptr);
    return true;
}

void vqNewEvalutionOffline::OnReturnDocument(const char* uploadPath, const char* fileName) {
    const std::string name = fileName ? fileName : "";
    // A refused file is not picked: the earlier pick stays.
    if (!uploadPath || !*uploadPath || !CLCDocList::IsAllowedExtension({".xls", ".xlsx"}, name) ||
        vqWorkbookCheck::Check(CResourceRef("imfile", uploadPath).GetLocalPath(), name) !=
            vqWorkbookCheck::kAccepted) {
        ShowOkBox("@error_doctype", kMsgBoxFailIcon);
        return;
    }
    filePath = uploadPath;
    fileButton->SetText(name.c_str());
}

bool vqNewEvalutionOffline::OnUpload(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (filePath.empty()) {
        ShowOkBox("@msg_evaluation_upload_empty", kMsgBoxFailIcon);
        return true;
    }
    DropUploads(true);
    vqUploadBatchServices& batches = GetUploadBatchServices();
    uploads = batches.CreateBatch();
    if (!uploads || !batches.AddFile(uploads, filePath, 0, 0, 0, 0) || batches.GetFileCount(uploads) == 0) {
        // Nothing goes up, so the server is never told of the file; the user is told rather than left waiting.
        DropUploads(false);
        CLCBase::ShowControlMessage("@msg_uploadingrscfail");
        return true;
    }
    batches.StartWithWaitingBox(uploads, this, static_cast<SEL_vqUploadStep>(&vqNewEvalutionOffline::OnUploadEvent));
    return true;
}

void vqNewEvalutionOffline::DropUploads(bool cancel) {
    vqDropUploadBatch(&uploads, cancel);
}

void vqNewEvalutionOffline::OnUploadEvent(int event, void*) {
    if (event != kCancelled && event != kFailed && event != kFinished)
        return;
    vqDialogServices& dialogs = GetDialogServices();
    if (event != kCancelled && dialogs.IsWaitingBoxShown())
        dialogs.HideWaitingBox();
    DropUploads(event == kCancelled);
    if (event == kFailed)
        CLCBase::ShowControlMessage("@msg_uploadingrscfail");
    if (event == kFinished)
        SendUploadRequest();
}

void vqNewEvalutionOffline::FillRequest(vqJson* body) const {
    body->setInt("schoolid", param.schoolId);
    body->setInt("grade", param.grade);
    body->setInt("role", param.questionRole);
    body->addIntVector("titleid", &titleIds);
}

void vqNewEvalutionOffline::SendUploadRequest() {
    CVQHttpClient* client = vqApp::GetApiClient();
    vqJson body;
    FillRequest(&body);
    body.setInt("sure", 1);
    body.setStdString("excel_file", filePath);
    if (client && client->RequestJsonBody(kUploadPath, this, httpresponse_selector(vqNewEvalutionOffline::OnUploadReply),
                                          nullptr, true, &body))
        vqNewEvaluationRows::ShowWaiting();
}

void vqNewEvalutionOffline::OnUploadReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    const std::string info = data->getString("info", "");
    if (!info.empty()) {
        ShowOkBox(info, kMsgBoxExclamationIcon);
        return;
    }
    ShowUploadResult(data->getObject("data", false));
}

void vqNewEvalutionOffline::ShowUploadResult(vqJson* counts) {
    if (!counts)
        return;
    std::string text;
    FormatRscString(&text, "@evaluation_upload_result", ArrayCount(counts, "cnt_update"), ArrayCount(counts, "cnt_add"),
                    ArrayCount(counts, "cnt_del"));
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMsgBox(text.c_str(), Rsc("@connectivity_success").c_str(),
                                   kMsgBoxOk | kMsgBoxExclamationIcon, PopSceneOnOk::Shared(),
                                   msgbox_selector(PopSceneOnOk::OnMsgBox));
}

bool vqNewEvalutionOffline::OnDownloadTemplate(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CVQHttpClient* client = vqApp::GetApiClient();
    vqJson body;
    FillRequest(&body);
    if (client && client->RequestJsonBody(kTemplatePath, this,
                                          httpresponse_selector(vqNewEvalutionOffline::OnTemplateReply), nullptr,
                                          true, &body))
        vqNewEvaluationRows::ShowWaiting();
    return true;
}

// Only a template is saved: an error page or a refusal is never written as "template.xls".
void vqNewEvalutionOffline::OnTemplateReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    int size = 0;
    const char* bytes = status == 200 && response ? response->getBody(&size) : nullptr;
    std::string refusal;
    const bool refused = bytes && IsRefusal(response, &refusal);
    if (refused && !refusal.empty()) {
        ShowOkBox(refusal, kMsgBoxExclamationIcon);
        return;
    }
    if (!bytes || size <= 0 || refused) {
        ShowOkBox("@msg_evaluation_download_err", kMsgBoxExclamationIcon);
        return;
    }
    std::string error;
    if (GetPlatformInterface().SaveDocumentAs(kTemplateName, bytes, size, &error, nullptr) < 0)
        ShowOkBox("@msg_evaluation_template_not_written", kMsgBoxExclamationIcon);
}
