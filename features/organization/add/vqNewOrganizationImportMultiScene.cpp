/*
 * Lets a school import its teachers from an Excel workbook, over three pages of one layout of
 * which showPage shows one at a time. A picked file is checked, uploaded as a batch and then named
 * to the platform in the import request. The reply's rows are kept as retained records, and the
 * result page is built from them. Failed rows lead back to picking a file, while a run without
 * failures goes on to the done page and then closes the screen. Beside this, the name of a
 * template workbook is asked for on the first entry and the file is downloaded on demand.
 */
#include "features/organization/add/vqNewOrganizationImportMultiScene.h"

#include "app/public/CResourceRef.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqWorkbookCheck.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/records/vqSchoolTeacherImportResultInfo.h"
#include "features/organization/vqOrgWidgets.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>

using namespace cocos2d;

namespace {

// Given to the downloaded template when the server's name ends in neither ".xls" nor ".xlsx".
constexpr const char* kDefaultExtension = ".xls";
// Messages longer than this are cut in the row; the box of a tap shows them whole.
constexpr int kRowMessageChars = 40;
// The rows a result page shows at most; the platform imports far fewer at once.
constexpr size_t kMaxResultRows = 2000;

// A count through the text "@class_mgr_label_count".
std::string CountText(int count) {
    // The table's text is itself the format, so it must take exactly one int; with the plain "%d"
    // a count of 12 gives "12". A longer result is cut to 63 characters.
    char text[64] = {};
    std::snprintf(text, sizeof text, GetRscString("@class_mgr_label_count", "%d"), count);
    return text;
}

// Null means the workbook may be used; otherwise the result is the text key to show. Verdicts
// other than accepted and too large share the "not a workbook" text, so a new one lands there
// unless it gets its own case.
const char* WorkbookRefusal(vqWorkbookCheck::Verdict verdict) {
    switch (verdict) {
    case vqWorkbookCheck::kAccepted:
        return nullptr;
    case vqWorkbookCheck::kTooLarge:
        return "@organization_sheet_too_large";
    default:
        return "@organization_sheet_not_workbook";
    }
}

}  // namespace

const std::string vqNewOrganizationImportMultiScene::kNone;

// A new object starts with one reference: a failed init gives it back and returns null, while a
// good screen is autoreleased, so the caller must run or retain it to keep it.
vqNewOrganizationImportMultiScene* vqNewOrganizationImportMultiScene::create() {
    auto* screen = new vqNewOrganizationImportMultiScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqNewOrganizationImportMultiScene::~vqNewOrganizationImportMultiScene() {
    // The batch goes first, since it was started with this screen as its listener. The row samples
    // are owned here because they were taken out of the list; some may still be null when binding
    // stopped early.
    vqDropUploadBatch(&uploadBatch, true);
    releaseRows();
    for (CLCBase* row : {failedHeaderTemplate, failedRowTemplate, importedHeaderTemplate, importedRowTemplate})
        CC_SAFE_RELEASE(row);
}

bool vqNewOrganizationImportMultiScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!bindWidgets()) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

// Finds the widgets the other methods use without checking, so a missing one has to fail init. The
// buttons are bound only after all these checks have passed.
bool vqNewOrganizationImportMultiScene::bindWidgets() {
    auto* root = static_cast<CLCBase*>(rootControl);
    pickPage = root->FindByName("Panel_76");
    resultPage = root->FindByName("Panel_77");
    donePage = root->FindByName("Panel_78");
    if (!pickPage || !resultPage || !donePage)
        return false;
    removeFileButton = pickPage->FindByName("Button_87");
    fileNameLabel = FindChildAs<CLCText>(pickPage, "Label_88");
    resultList = FindChildAs<CLCListView>(resultPage, "ListView_23");
    if (!removeFileButton || !fileNameLabel || !resultList)
        return false;
    // The layout's list carries one sample of each row kind. They are taken out before
    // RemoveAllCells empties the list, because each later result row is cloned from them.
    failedHeaderTemplate = CLCBase::TakeOut(resultList->FindRow("Panel_19"));
    failedRowTemplate = CLCBase::TakeOut(resultList->FindRow("Panel_28"));
    importedHeaderTemplate = CLCBase::TakeOut(resultList->FindRow("Panel_20"));
    importedRowTemplate = CLCBase::TakeOut(resultList->FindRow("Panel_29"));
    if (!failedHeaderTemplate || !failedRowTemplate || !importedHeaderTemplate || !importedRowTemplate)
        return false;
    resultList->listView->RemoveAllCells();
    fileNameLabel->SetOverflowEllipsis(true, "..");
    vqOrgWidgets::BindClick(root, "Button_2", this, event_selector(vqNewOrganizationImportMultiScene::onBack), nullptr);
    vqOrgWidgets::BindClick(pickPage, "Button_80", this, event_selector(vqNewOrganizationImportMultiScene::onDownload),
                            nullptr);
    vqOrgWidgets::BindClick(pickPage, "Button_89", this, event_selector(CEasyScene::OnPickFileClicked), nullptr);
    vqOrgWidgets::BindClick(pickPage, "Button_90", this, event_selector(vqNewOrganizationImportMultiScene::onImport),
                            nullptr);
    vqOrgWidgets::BindClick(pickPage, "Button_87", this,
                            event_selector(vqNewOrganizationImportMultiScene::onRemoveFile), nullptr);
    vqOrgWidgets::BindClick(resultPage, "Button_25", this,
                            event_selector(vqNewOrganizationImportMultiScene::onResultDone), nullptr);
    vqOrgWidgets::BindClick(donePage, "Button_22", this,
                            event_selector(vqNewOrganizationImportMultiScene::onResultDone), nullptr);
    return true;
}

void vqNewOrganizationImportMultiScene::onEnter() {
    // Asked before the base runs, so nothing the base does on entering can change the answer. A
    // later entry must skip the rest: showing the pick page forgets the picked file, which would
    // lose it whenever another scene had covered this one.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    templateDoc.replace = true;
    showPage(kPickPage);
    requestTemplateName();
}

// A closed screen lets go of the replies that would call it.
void vqNewOrganizationImportMultiScene::cleanup() {
    if (CVQHttpClient* client = vqOrgPlatform::ApiClient())
        client->CancelRequestsOf(this);
    CEasyScene::cleanup();
}

// Hides all three pages before showing one, so two never overlap. Switching also has effects: the
// pick page starts without a file each time, and the result page is rebuilt from resultRows, which
// must therefore be filled beforehand.
void vqNewOrganizationImportMultiScene::showPage(int mode) {
    pageMode = mode;
    for (CLCBase* page : {pickPage, resultPage, donePage})
        page->setVisible(false);
    switch (mode) {
    case kPickPage:
        forgetPickedFile();
        pickPage->setVisible(true);
        break;
    case kResultPage:
        buildResultList();
        resultPage->setVisible(true);
        break;
    case kDonePage:
        donePage->setVisible(true);
        break;
    default:
        break;
    }
}

// Brings the batch, the id, the label and the remove button back to the state without a file. They
// have to change together, or the page would show a file that an import could not name.
void vqNewOrganizationImportMultiScene::forgetPickedFile() {
    vqDropUploadBatch(&uploadBatch, true);
    pickedFileId.clear();
    fileNameLabel->SetText("");
    removeFileButton->setVisible(false);
}

void vqNewOrganizationImportMultiScene::requestTemplateName() {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    vqHttpParams params;
    // True only while a request is under way, which keeps a tap on download from sending a second
    // one. Without a client or when the post fails it stays false, no waiting box appears and the
    // next tap tries again.
    templateAsked = client && client->PostForm("/platform/import/getteacherfilename", this,
                                               httpresponse_selector(vqNewOrganizationImportMultiScene::OnTemplateReply),
                                               nullptr, true, &params);
    if (templateAsked)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

// Builds the local name from the table's text, the date of now and the server's extension.
// "/files/teacher.xlsx?v=2" loses its query, then its folders, and yields ".xlsx". The extension
// starts at the first dot and is compared exactly, so "a.b.xls" gives ".b.xls", which is not
// accepted and becomes ".xls", as does ".XLS".
std::string vqNewOrganizationImportMultiScene::TemplateFileName(const std::string& serverName, int64_t now) {
    const std::string path = serverName.substr(0, serverName.find_first_of("?#"));
    const size_t slash = path.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find('.');
    const std::string extension = dot == std::string::npos ? "" : file.substr(dot);
    std::string name;
    FormatRscString(&name, "@choolMgr_teacher_template", vq_date_number(&now));
    return CDownloadDocs::SafeName(name + (extension == ".xls" || extension == ".xlsx" ? extension : kDefaultExtension));
}

void vqNewOrganizationImportMultiScene::OnTemplateReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the reply is looked at, so that a failed one also leaves the way open for
    // another request.
    templateAsked = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    const char* fileName = data ? data->getString("filename", "") : "";
    // Without a name the waiting download is given up too; otherwise a later reply would start a
    // download the user no longer expects. The next tap begins anew.
    if (!fileName || !*fileName) {
        downloadWaits = false;
        return;
    }
    templateDoc.path = fileName;
    templateDoc.name = TemplateFileName(templateDoc.path, vq_now());
    if (downloadWaits)
        downloadTemplate();
}

bool vqNewOrganizationImportMultiScene::onDownload(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    if (!templateDoc.path.empty()) {
        downloadTemplate();
        return true;
    }
    // The name is not known yet: it is asked for, and the download follows its arrival.
    downloadWaits = true;
    if (!templateAsked)
        requestTemplateName();
    return true;
}

// The downloader replaces a file of that name only once the new one is complete.
void vqNewOrganizationImportMultiScene::downloadTemplate() {
    // Cleared first, so one tap leads to one download even if another name reply comes in later.
    downloadWaits = false;
    CDownloadDocs::Get()->DownloadOne(templateDoc, true);
}

// Takes the file chosen in the picker through two checks, the extension and then the content of
// the local copy, and only then replaces the earlier pick and starts the upload. The document list
// serves twice: it filters the extension here and fills the batch below.
void vqNewOrganizationImportMultiScene::OnReturnDocument(const char* uploadPath, const char* fileName) {
    CLCDocList* documents = CLCDocList::create();
    documents->AddAllowedExtension(".xls");
    documents->AddAllowedExtension(".xlsx");
    // A refused file is not the picked one: the earlier pick stays as it was.
    if (!uploadPath || !documents->AddDocument(true, uploadPath, fileName))
        return;
    if (const char* refusal = WorkbookRefusal(
            vqWorkbookCheck::Check(CResourceRef("imfile", uploadPath).GetLocalPath(), fileName ? fileName : ""))) {
        vqOrgWidgets::ShowOkBox(refusal);
        return;
    }
    // Drops the earlier file's batch before uploadBatch is overwritten below, as its pointer would
    // otherwise be lost.
    forgetPickedFile();
    pickedFileId = uploadPath;
    fileNameLabel->SetText(fileName ? fileName : "");
    removeFileButton->setVisible(true);
    vqUploadBatchServices& service = GetUploadBatchServices();
    uploadBatch = service.CreateBatch();
    // The steps run in this order and the first to fail ends the chain: no batch, no file added,
    // an empty batch or an upload that does not start. Each case undoes the pick made just above.
    if (!uploadBatch || !documents->AddUploadFiles(uploadBatch) || service.GetFileCount(uploadBatch) == 0 ||
        !service.StartWithWaitingBox(uploadBatch, this,
                                     static_cast<SEL_vqUploadStep>(&vqNewOrganizationImportMultiScene::OnUploadStep))) {
        forgetPickedFile();
        CLCBase::ShowControlMessage("@msg_uploadingrscfail");
    }
}

// Only a file the platform received in full stays picked: a cancelled or failed upload is forgotten, so
// an import never names a file the platform does not have.
void vqNewOrganizationImportMultiScene::OnUploadStep(int step, void*) {
    enum { kCancelled = 0, kFailed = 2, kFinished = 3 };
    // Only steps 0, 2 and 3 end an upload; others leave the box and the batch as they are. A
    // cancelled upload is forgotten without a message, a failed one with a message, and a finished
    // one loses its batch but keeps its id for the import.
    if (step != kCancelled && step != kFailed && step != kFinished)
        return;
    vqDialogServices& dialogs = GetDialogServices();
    if (dialogs.IsWaitingBoxShown())
        dialogs.HideWaitingBox();
    vqDropUploadBatch(&uploadBatch, step == kCancelled);
    if (step == kFailed)
        CLCBase::ShowControlMessage("@msg_uploadingrscfail");
    if (step != kFinished)
        forgetPickedFile();
}

bool vqNewOrganizationImportMultiScene::onRemoveFile(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        showPage(kPickPage);
    return true;
}

// Posts the current school's id and the uploaded file's id. The pick is left alone, so after a
// request that fails the same file can be sent again without a new upload.
bool vqNewOrganizationImportMultiScene::onImport(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    if (GetImportableFile().empty()) {
        GetDialogServices().ShowMsgBox(GetMsgString("@class_mgr_not_file", "class_mgr_not_file"), nullptr,
                                       kMsgBoxFailIcon, nullptr, nullptr);
        return true;
    }
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    vqHttpParams params;
    params.addInt("zone_id", vqOrgPlatform::CurrentSchoolId());
    params.add("filename", pickedFileId.c_str());
    if (client && client->PostForm("/platform/import/importteacherexceltoschool", this,
                                   httpresponse_selector(vqNewOrganizationImportMultiScene::OnImportReply), nullptr,
                                   true, &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void vqNewOrganizationImportMultiScene::OnImportReply(int status, vqHttpResponse* response, void*) {
    // The last import's rows go before the reply is checked, so a failed import cannot leave old
    // results behind. In that case the pick page simply stays.
    releaseRows();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A reply without "result" reads as -1 and counts as failed.
    vqJson* data = reply && reply->getInt("result", -1) == 0 ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    // Set for any accepted reply, even one whose rows all failed.
    MarkChanged(importedFlag);
    std::vector<vqJsonNode*>* rows = data->getArray("result");
    // The limit counts the records kept, not the entries read, so entries that are no objects or
    // give no record use up none of it. A missing array skips the loop, and the result page then
    // shows an imported count of 0.
    for (size_t i = 0; rows && i < rows->size() && resultRows.size() < kMaxResultRows; ++i) {
        vqJsonNode* node = (*rows)[i];
        if (node->kind != vqJsonNode::kObject)
            continue;
        if (vqSchoolTeacherImportResultInfo* row = vqSchoolTeacherImportResultInfo::create(node->value.object)) {
            // This reference is the screen's own and is given back in releaseRows.
            row->retain();
            resultRows.push_back(row);
        }
    }
    showPage(kResultPage);
}

void vqNewOrganizationImportMultiScene::releaseRows() {
    // The cells go before the records they were built from. The list is still null when binding
    // failed before finding it, and the destructor comes through here as well.
    if (resultList)
        resultList->listView->RemoveAllCells();
    for (vqSchoolTeacherImportResultInfo* row : resultRows)
        row->release();
    resultRows.clear();
}

// Null when the sample cannot be cloned; callers must check, and that row is then left out while
// the counts stay as they are.
CLCBase* vqNewOrganizationImportMultiScene::appendCopy(CLCBase* rowTemplate) {
    CLCBase* copy = CLCBase::Clone(rowTemplate);
    if (copy) {
        copy->setVisible(true);
        resultList->AddItem(copy, -1);
    }
    return copy;
}

// Each failed row holds its record and its own touch registration, so both go with the row.
void vqNewOrganizationImportMultiScene::buildResultList() {
    failedCount = 0;
    importedCount = 0;
    // A code other than 0 means failed. Codes 0, 5, 0 and 7 give two failed and two imported: a
    // failed header with its two rows, then an imported header with its two.
    for (vqSchoolTeacherImportResultInfo* row : resultRows)
        ++(row->code != 0 ? failedCount : importedCount);
    resultList->listView->RemoveAllCells();
    if (failedCount > 0) {
        if (CLCBase* header = appendCopy(failedHeaderTemplate))
            vqOrgWidgets::SetText(header, "Label_20_0", CountText(failedCount));
        for (vqSchoolTeacherImportResultInfo* row : resultRows) {
            if (row->code == 0)
                continue;
            CLCBase* copy = appendCopy(failedRowTemplate);
            if (!copy)
                continue;
            vqOrgWidgets::SetText(copy, "Label_30", row->name);
            vqOrgWidgets::SetText(copy, "Label_30_0", row->phone);
            if (auto* message = FindChildAs<CLCText>(copy, "Label_16")) {
                message->SetEllipsisLimit(kRowMessageChars, "..");
                message->SetText(row->msg.c_str());
            }
            copy->setUserObject(row);
            copy->AddTouchNode(copy, this, touchnode_selector(vqNewOrganizationImportMultiScene::OnFailedRowTouch),
                               false);
        }
    }
    // Unlike the failed header, this one is added even for a count of 0.
    if (CLCBase* header = appendCopy(importedHeaderTemplate))
        vqOrgWidgets::SetText(header, "Label_22", CountText(importedCount));
    for (vqSchoolTeacherImportResultInfo* row : resultRows) {
        if (row->code != 0)
            continue;
        if (CLCBase* copy = appendCopy(importedRowTemplate)) {
            vqOrgWidgets::SetText(copy, "Label_32", row->name);
            vqOrgWidgets::SetText(copy, "Label_33", row->phone);
        }
    }
    // Done once after the last row is in, and the offset is set after it, so that it applies to
    // the finished layout.
    resultList->Relayout(0);
    resultList->SetContentOffset(CCPointZero, false);
}

void vqNewOrganizationImportMultiScene::OnFailedRowTouch(CCNode* node, int phase) {
    // Reads back the record buildResultList attached to the row; the cast gives null for a row
    // without one, and the tap is then ignored.
    auto* row = node ? dynamic_cast<vqSchoolTeacherImportResultInfo*>(node->getUserObject()) : nullptr;
    if (phase != kTouchNodeTapped || !row)
        return;
    GetDialogServices().ShowMessageBox(GetMsgString(row->msg.c_str(), row->msg.c_str()),
                                       {{"@btntxt_ok", vqAnswers::kOk}});
}

// Serves the buttons of both the result and the done page. With failures it returns to picking
// another file; without, the first click goes from result to done and the second closes the
// screen. The done page is reached only with failedCount at 0, so the first test cannot catch its
// button.
bool vqNewOrganizationImportMultiScene::onResultDone(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    if (failedCount > 0)
        showPage(kPickPage);
    else if (pageMode == kResultPage)
        showPage(kDonePage);
    else
        CCDirector::sharedDirector()->popScene();
    return true;
}

// Shared by the back button and the back key. From the results it returns to an emptied pick page;
// from the other two pages it closes the screen.
void vqNewOrganizationImportMultiScene::goBack() {
    if (pageMode == kResultPage)
        showPage(kPickPage);
    else
        CCDirector::sharedDirector()->popScene();
}

bool vqNewOrganizationImportMultiScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        goBack();
    return true;
}

void vqNewOrganizationImportMultiScene::keyBackClicked() {
    goBack();
}
