#include "app/preview/CShowDocPreview.h"

#include "app/AppDelegateBase.h"
#include "app/public/CResourceRef.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqReplyResult.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDocInfo.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerTool.h"

#include <filesystem>
#include <vector>

using namespace cocos2d;

namespace {

constexpr char kLoadPath[] = "/rest/resource/load.ashx?res_id=";
constexpr char kRegisterPath[] = "/rest/resource/register.ashx?res_id=";
constexpr char kNoSourceText[] = "@docpreview_nosrcfile";
constexpr char kConvertingText[] = "@docpreview_doing";
constexpr char kFailedText[] = "@docpreview_fail";
constexpr char kOpenFailedText[] = "@doc_open_fail";
constexpr int kDefaultState = 2;

template <class T>
void Replace(T*& slot, T* value) {
    if (value)
        value->retain();
    if (slot)
        slot->release();
    slot = value;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The first element of a successful reply's "data", or null.
vqJson* FirstDataOf(int status, vqHttpResponse* response) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    int64_t result = -1;
    if (!GetReplyResult(reply, &result) || result != 0)
        return nullptr;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    if (!data || data->empty() || (*data)[0]->kind != vqJsonNode::kObject)
        return nullptr;
    return (*data)[0]->value.object;
}

// "res_state", 2 when absent or not a number.
int StateOf(vqJson* page) {
    vqJsonNode* state = page->findNode("res_state", false);
    if (!state || (state->kind != vqJsonNode::kInt && state->kind != vqJsonNode::kInt64))
        return kDefaultState;
    return static_cast<int>(state->getNumberAsInt64());
}

// A page's side: a size that cannot be a picture's counts as unknown.
int PageSide(vqJson* page, const char* key) {
    const int side = page->getInt(key, 0);
    return side > 0 ? side : 0;
}

// The page pictures of "img_info", a JSON text of an array of {"file","w","h"}; false when the text is
// not such an array or has too many entries. Entries whose "file" is no resource reference are left out.
bool ReadPages(const char* info, std::vector<CImageCellInfo*>* pages) {
    vqJson wrapped;
    if (!wrapped.parse(("{\"d\":" + std::string(info) + "}").c_str()))
        return false;
    std::vector<vqJsonNode*>* entries = wrapped.getArray("d");
    if (!entries || entries->size() > static_cast<size_t>(CShowDocPreview::kMaxPages))
        return false;
    for (vqJsonNode* entry : *entries) {
        if (entry->kind != vqJsonNode::kObject)
            continue;
        vqJson* page = entry->value.object;
        CResourceRef file;
        if (!file.Parse(page->getString("file", ""), CResourceRef::Origin::Outside) || file.IsEmpty())
            continue;
        CImageCellInfo* record = CImageCellInfo::create();
        record->path = file.ToString();
        record->width = PageSide(page, "w");
        record->height = PageSide(page, "h");
        record->remote = true;
        pages->push_back(record);
    }
    return true;
}

}  // namespace

CShowDocPreview* CShowDocPreview::Get() {
    static CShowDocPreview* preview = new CShowDocPreview();
    return preview;
}

void ShowDocumentPreview(CCObject* owner, CDocInfo* document) {
    CShowDocPreview::Get()->Start(owner, document);
}

void CShowDocPreview::Start(CCObject* owner, CDocInfo* document) {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->CancelRequestsOf(this);
    CancelTimer();
    Replace(m_pOwner, owner);
    Replace(m_pDocument, document);
    CResourceRef reference;
    if (!document || !reference.Parse(document->path.c_str(), CResourceRef::Origin::Outside) || reference.IsEmpty()) {
        ShowMessage(kFailedText, false);
        return;
    }
    m_strReference = reference.ToString();
    if (const std::string local = reference.GetLocalPath(); IsFile(local)) {
        // A kind the desktop may not be handed is said so; the box's answer lets go of the rest.
        if (!GetPlatformInterface().OpenDocument(local)) {
            ShowMessage(kOpenFailedText, false);
            return;
        }
        ReleaseAll();
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    m_bPolling = false;
    m_nPollCount = 0;
    m_nPollLimit = kPollLimit;
    if (!SendLoad())
        EndSilently();
}

bool CShowDocPreview::SendRequest(const char* path, void (CShowDocPreview::*reply)(int, vqHttpResponse*, void*)) {
    AppDelegateBase* app = GetAppDelegateBase();
    vqApiSvr* server = app ? app->GetApiSvr() : nullptr;
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpRequest* request = client ? client->NewRequest((path + vq_url_encode(m_strReference, true)).c_str()) : nullptr;
    return request && client->Enqueue(request, this, static_cast<SEL_HttpResponse>(reply), nullptr,
                                      CVQHttpClient::kQueueNormal, false);
}

bool CShowDocPreview::SendLoad() {
    return SendRequest(kLoadPath, &CShowDocPreview::OnLoadReply);
}

bool CShowDocPreview::OwnerGone() const {
    return !m_pOwner || m_pOwner->isSingleReference();
}

void CShowDocPreview::OnLoadReply(int status, vqHttpResponse* response, void*) {
    if (!m_pDocument)
        return;
    if (OwnerGone()) {
        EndSilently();
        return;
    }
    vqJson* page = FirstDataOf(status, response);
    if (page && StateOf(page) != kNotConverted) {
        OnConversionState(page);
        return;
    }
    // Not converted, or an answer that says nothing: ask for the conversion once, then give up quietly.
    if (m_bPolling) {
        EndSilently();
        return;
    }
    m_bPolling = true;
    m_nPollCount = 0;
    if (!SendRequest(kRegisterPath, &CShowDocPreview::OnRegisterReply))
        EndSilently();
}

void CShowDocPreview::OnConversionState(vqJson* page) {
    const int state = StateOf(page);
    vqDialogServices& dialogs = GetDialogServices();
    if (state == kNoSource) {
        dialogs.HideWaitingBox();
        dialogs.CloseCurrentPopup();
        ShowMessage(kNoSourceText, true);
        ReleaseAll();
        return;
    }
    if (state == kConverting && m_bPolling && ++m_nPollCount <= m_nPollLimit) {
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CShowDocPreview::OnLoadTimer), this, 0, 0, kPollSeconds, false);
        return;
    }
    dialogs.HideWaitingBox();
    if (state == kConverted)
        ShowPages(page);
    else if (state == kConverting)
        ShowMessage(kConvertingText, false);
    else if (state == kNothing1 || state == kNothing3)
        ReleaseAll();
    else
        ShowMessage(kFailedText, false);
}

void CShowDocPreview::ShowPages(vqJson* page) {
    const int pages = page->getInt("img_pg", 0);
    const char* info = page->getString("img_info", "");
    if (pages == 0) {
        ReleaseAll();
        return;
    }
    std::vector<CImageCellInfo*> records;
    if (pages < 0 || pages > kMaxPages || !*info || !ReadPages(info, &records) || records.empty()) {
        ShowMessage(kFailedText, false);
        return;
    }
    vqImageViewerTool* tool = vqImageViewerTool::create();
    for (CImageCellInfo* record : records)
        tool->AddImage(record);
    tool->SetDocumentMode(true);
    tool->SetHandler(this, event_selector(CShowDocPreview::OnViewerEvent), nullptr);
    Replace(m_pViewerTool, tool);
    if (!tool->Show(""))
        ReleaseAll();
}

void CShowDocPreview::OnRegisterReply(int status, vqHttpResponse* response, void*) {
    if (!m_pDocument)
        return;
    int64_t result = -1;
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (OwnerGone() || !GetReplyResult(reply, &result) || result != 0) {
        EndSilently();
        return;
    }
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(CShowDocPreview::OnLoadTimer),
                                                                   this, 0, 0, kPollSeconds, false);
}

void CShowDocPreview::OnLoadTimer(float) {
    if (m_pDocument && !SendLoad())
        EndSilently();
}

void CShowDocPreview::ShowMessage(const char* text, bool exclamation) {
    const int flags = kMsgBoxOk | (exclamation ? kMsgBoxExclamationIcon : 0);
    GetDialogServices().ShowMsgBox(GetMsgString(text, ""), nullptr, flags, this,
                                   msgbox_selector(CShowDocPreview::OnMessageAnswer));
}

void CShowDocPreview::OnMessageAnswer(int, int buttonId, void*, void*) {
    if (buttonId == kAnswerDownload)
        DownloadDocument();
    if (buttonId == kAnswerOk || buttonId == kAnswerDownload)
        ReleaseAll();
}

bool CShowDocPreview::OnViewerEvent(int id, void*, void*, void*) {
    if (id == kViewerClosed) {
        ReleaseAll();
        return true;
    }
    if (id == kViewerSave) {
        DownloadDocument();
        return true;
    }
    return false;
}

void CShowDocPreview::DownloadDocument() {
    if (!m_pDocument)
        return;
    CDownloadDocs* downloads = CDownloadDocs::Get();
    downloads->Clear();
    downloads->Fire(CDownloadDocs::kCleared, nullptr, nullptr);
    downloads->SetAskFolder(true);
    if (downloads->AddItem({m_pDocument->path, m_pDocument->name, false}))
        downloads->Start();
}

void CShowDocPreview::EndSilently() {
    GetDialogServices().HideWaitingBox();
    ReleaseAll();
}

void CShowDocPreview::CancelTimer() {
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(CShowDocPreview::OnLoadTimer),
                                                                     this);
}

void CShowDocPreview::ReleaseAll() {
    CancelTimer();
    Replace<CCObject>(m_pOwner, nullptr);
    Replace<CDocInfo>(m_pDocument, nullptr);
    Replace<vqImageViewerTool>(m_pViewerTool, nullptr);
    m_strReference.clear();
}
