/*
 * Offers the template for download, uploads a picked spreadsheet and asks the class record to
 * import it. Entering the screen requests the template's server name, and its reply fills the path
 * and local name that the download needs. A picked file arrives in OnReturnDocument, which starts
 * an upload batch, and OnUploadEvent ends that batch. m_strPicked and m_pUploads together decide
 * whether import may run: a file must be picked and no batch may be held. A successful import
 * pushes the result screen on top of this one.
 */
#include "features/classmgr/append/vqClassMgrImportScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/append/vqClassMgrImportResultScene.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCDocList.h"

#include <cctype>

using namespace cocos2d;

namespace {

constexpr const char* kDefaultExtension = ".xls";
// Counts the characters after the dot: the loop in TemplateFileName stops once the extension holds
// 11 bytes, "." included.
constexpr size_t kMaxExtensionBytes = 10;
// What the shown file name keeps of a long name.
constexpr size_t kShownNameBytes = 40;

// Null gives an empty text. The limit counts bytes: a name of 40 bytes is shown whole, one of 41
// is cut to 40 and gets "..".
std::string ShownFileName(const char* name) {
    const std::string text = name ? name : "";
    return text.size() <= kShownNameBytes
               ? text
               : vqClassMgrHelper::ShownText(text.substr(0, kShownNameBytes)) + "..";
}

}  // namespace

// The batch reports to this screen, so one still held is dropped before the screen goes. m_pClass
// is null when init failed, which the release macro skips.
vqClassMgrImportScene::~vqClassMgrImportScene() {
    vqDropUploadBatch(&m_pUploads, true);
    CC_SAFE_RELEASE(m_pClass);
}

vqClassMgrImportScene* vqClassMgrImportScene::create() {
    auto* screen = new vqClassMgrImportScene();
    if (!screen->init()) {
        // Gives up the one reference from new, so the half-built screen is destroyed here.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassMgrImportScene::scene(CClassMgrClassInfo* classInfo, int mode) {
    vqClassMgrImportScene* screen = classInfo ? create() : nullptr;
    CCScene* holder = screen ? CEasyScene::SceneHolding(screen) : nullptr;
    if (!holder)
        return nullptr;
    // Retained only once the holder exists, so a failure above leaves the class's count untouched.
    // Retain and assignment belong together, because the destructor releases whatever m_pClass
    // holds.
    classInfo->retain();
    screen->m_pClass = classInfo;
    screen->m_nMode = mode;
    return holder;
}

// Has no null check of its own: it relies on init having found the root and "xiazai", so call it
// only on a screen whose init succeeded.
CLCBase* vqClassMgrImportScene::Panel() const {
    return static_cast<CLCBase*>(rootControl)->FindByName("xiazai");
}

bool vqClassMgrImportScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* panel = root ? root->FindByName("xiazai") : nullptr;
    if (!panel || !panel->FindByName("Button") || !panel->FindByName("dianji") ||
        !panel->FindByName("upload") || !panel->FindByName("text")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassMgrImportScene::OnBackClicked), nullptr);
    vqClassMgrHelper::BindClick(panel, "Button", this,
                                event_selector(vqClassMgrImportScene::OnDownloadTemplateClicked), nullptr);
    // The pick itself is handled by the base class; this class only takes the outcome in its
    // OnReturnDocument override.
    vqClassMgrHelper::BindClick(panel, "dianji", this, event_selector(CEasyScene::OnPickFileClicked),
                                nullptr);
    vqClassMgrHelper::BindClick(panel, "upload", this, event_selector(vqClassMgrImportScene::OnImportClicked),
                                nullptr);
    return true;
}

void vqClassMgrImportScene::onEnter() {
    CEasyScene::onEnter();
    vqClassMgrHelper::SetChildText(Panel(), "text", "");
    // Entering happens again when a screen pushed above this one is popped, so the name is
    // requested only while it is still unknown.
    if (m_strTemplatePath.empty())
        RequestTemplateName();
}

void vqClassMgrImportScene::RequestTemplateName() {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpParams params;
    // The waiting display is shown only for a request that was accepted, since OnTemplateReply is
    // what hides it again.
    if (client && client->PostForm("/platform/import/getstudentfilename", this,
                                   httpresponse_selector(vqClassMgrImportScene::OnTemplateReply), nullptr,
                                   true, &params))
        vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
}

std::string vqClassMgrImportScene::TemplateFileName(const std::string& serverName, int64_t now) {
    const size_t slash = serverName.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? serverName : serverName.substr(slash + 1);
    const size_t dot = file.find('.');
    std::string extension = ".";
    // Starts at the first dot and skips what is not a letter or digit, later dots included:
    // "a/list.v2.xls" gives ".v2xls". Without a dot the loop does not run and the extension stays
    // ".", which selects the default below.
    for (size_t i = dot == std::string::npos ? file.size() : dot + 1;
         i < file.size() && extension.size() <= kMaxExtensionBytes; ++i) {
        if (std::isalnum(static_cast<unsigned char>(file[i])))
            extension += file[i];
    }
    std::string name;
    FormatRscString(&name, "@class_mgr_student_template", vq_date_number(&now));
    return CDownloadDocs::SafeName(name + (extension.size() > 1 ? extension : kDefaultExtension));
}

void vqClassMgrImportScene::OnTemplateReply(int status, vqHttpResponse* response, void*) {
    vqClassMgrHelper::HideWaiting();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    const char* fileName = data ? data->getString("filename", "") : "";
    // A failed reply, missing data and an empty name all end here. The waiting download is
    // cancelled, and the path stays empty, so the next click or entry requests the name again.
    if (!fileName || !*fileName) {
        m_bDownloadWaits = false;
        return;
    }
    m_strTemplatePath = fileName;
    // The date in the local name is that of the reply, not of a later click on the download
    // button.
    m_strTemplateName = TemplateFileName(m_strTemplatePath, vq_now());
    if (m_bDownloadWaits)
        DownloadTemplate();
}

bool vqClassMgrImportScene::OnDownloadTemplateClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    if (!m_strTemplatePath.empty()) {
        DownloadTemplate();
        return true;
    }
    // The name is not known yet: it is asked for, and the download follows its arrival.
    m_bDownloadWaits = true;
    // A count above zero is taken as the name request still being under way. Its reply finds
    // m_bDownloadWaits set and starts the download, so no second request is sent.
    if (vqClassMgrHelper::GetWaitingCount() == 0)
        RequestTemplateName();
    return true;
}

// Needs both template names, which are set together in OnTemplateReply. The flag is reset first so
// that one click leads to one download.
void vqClassMgrImportScene::DownloadTemplate() {
    m_bDownloadWaits = false;
    CDownloadDocs* downloads = CDownloadDocs::Get();
    // The download list is shared, so earlier entries are cleared before the template is added.
    downloads->Clear();
    downloads->SetAskFolder(true);
    if (downloads->AddItem({m_strTemplatePath, m_strTemplateName, true}))
        downloads->Start();
}

void vqClassMgrImportScene::OnReturnDocument(const char* uploadPath, const char* fileName) {
    CLCDocList* documents = CLCDocList::create();
    documents->AddAllowedExtension(".xls");
    documents->AddAllowedExtension(".xlsx");
    // A refused file is not the picked one: "upload" then asks for a file.
    if (!documents->AddDocument(true, uploadPath, fileName))
        return;
    // Nothing above changed the screen's state, so a refused file leaves an earlier pick and its
    // upload as they were.
    m_strPicked = uploadPath;
    vqClassMgrHelper::SetChildTextString(ShownFileName(fileName), Panel(), "text");
    // The previous batch has to go before the field is overwritten, or its reference would be
    // lost.
    vqDropUploadBatch(&m_pUploads, true);
    vqUploadBatchServices& service = GetUploadBatchServices();
    m_pUploads = service.CreateBatch();
    // The tests run left to right, so a null batch is not passed on. A batch without files counts
    // as a failure too, and the pick is forgotten because nothing will be sent for it.
    if (!m_pUploads || !documents->AddUploadFiles(m_pUploads) || service.GetFileCount(m_pUploads) == 0) {
        vqDropUploadBatch(&m_pUploads, false);
        ForgetPickedFile();
        CLCBase::ShowControlMessage("@msg_uploadingrscfail");
        return;
    }
    service.StartWithWaitingBox(m_pUploads, this,
                                static_cast<SEL_vqUploadStep>(&vqClassMgrImportScene::OnUploadEvent));
}

void vqClassMgrImportScene::OnUploadEvent(int step, void*) {
    enum { kCancelled = 0, kFailed = 2, kFinished = 3 };
    // Other steps, such as 1, leave the batch and the pick alone while the upload goes on.
    if (step != kCancelled && step != kFailed && step != kFinished)
        return;
    vqDialogServices& dialogs = GetDialogServices();
    if (dialogs.IsWaitingBoxShown())
        dialogs.HideWaitingBox();
    // The flag is true for a batch that was cancelled or may still be running, and false for one
    // that failed, finished or never started. Giving up the batch is also what lets
    // OnImportClicked proceed after a finished upload.
    vqDropUploadBatch(&m_pUploads, step == kCancelled);
    // The server never got a cancelled or failed file, so the import must not name it.
    if (step == kFailed)
        CLCBase::ShowControlMessage("@msg_uploadingrscfail");
    if (step != kFinished)
        ForgetPickedFile();
}

void vqClassMgrImportScene::ForgetPickedFile() {
    m_strPicked.clear();
    vqClassMgrHelper::SetChildText(Panel(), "text", "");
}

bool vqClassMgrImportScene::OnImportClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_pClass)
        return true;
    // A pick whose upload is still running is answered like no pick at all, as the server does not
    // have the file yet.
    if (m_strPicked.empty() || m_pUploads) {
        GetDialogServices().ShowMsgBox(GetMsgString("@class_mgr_not_file", "class_mgr_not_file"), nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return true;
    }
    m_pClass->RequestImportStudents(m_strPicked,
                                    {this, classmgr_selector(vqClassMgrImportScene::OnImportReply), 0});
    return true;
}

void vqClassMgrImportScene::OnImportReply(int status, int) {
    // On another status the screen stays open with its pick, so the import can be tried again
    // without a new upload.
    if (status != vqClassMgrRecord::kStatusOk)
        return;
    if (CCScene* scene = vqClassMgrImportResultScene::scene(m_pClass, m_nMode))
        CCDirector::sharedDirector()->pushScene(scene);
}

bool vqClassMgrImportScene::OnBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
