// Step 1 of the score upload: the exam's facts, the template, the picked workbook's upload, and the check
// and save jobs followed behind a progress box.

#include "features/scores/upload/vqScoreUploadScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCCommon.h"
#include "features/scores/upload/vqScoreJobService.h"
#include "features/scores/upload/vqScoreTemplate.h"
#include "base/vqWorkbookCheck.h"
#include "features/scores/vqScoreService.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/CPathNameMap.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

// These are bits of the exam's visible value: 3 means both groups, 0 means nobody.
constexpr int kParentsSee = 2;
constexpr int kPupilsSee = 1;
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Undoes AsData. The pointer only carries a number through a callback and must not be
// dereferenced.
int FromData(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

std::string Rsc(const char* key) {
    return GetRscString(key, "");
}

// "Parents" and/or "pupils", or that nobody sees the scores.
std::string VisibilityText(int visible) {
    if (visible == 0)
        return Rsc("@scorequery_not_visible");
    // A value of 3 gives both texts with a space between them. With a single bit set, the other
    // half is an empty string and the space remains.
    return ((visible & kParentsSee) ? Rsc("@scorequery_parent_visible") : std::string()) + " " +
           ((visible & kPupilsSee) ? Rsc("@scorequery_student_visible") : std::string());
}

// The picked file on disk: the original the user picked for its upload copy, a path handed as it is, else
// the copy in the download folder.
std::string LocalFile(const std::string& reference) {
    std::string original;
    if (GetPathNameMap().Find(reference, &original))
        return original;
    if (vq_file_exists(reference.c_str()))
        return reference;
    // This path is returned without testing that the file exists, so a missing file is left for
    // the caller's workbook check to deal with.
    return GetAppFolderServices().GetDownloadDir() + "/" + reference;
}

}  // namespace

// Builds step 1 once, with uploadPage as the sign that it is done. The members are filled only
// after every required widget was found, so a failed attempt can be repeated.
bool vqScoreUploadScene::buildUploadStep() {
    if (uploadPage)
        return true;
    ui::Widget* widget = LoadLayoutWidget(kUploadLayout);
    CLCBase* tree = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    CLCBase* page = tree ? tree->FindByName("Panel_12") : nullptr;
    CLCBase* facts = tree ? tree->FindByName("Panel_166") : nullptr;
    auto* download = facts ? dynamic_cast<CLCButton*>(facts->FindByName("Button_150")) : nullptr;
    auto* choose = facts ? dynamic_cast<CLCButton*>(facts->FindByName("Button_150_0")) : nullptr;
    if (!page || !download || !choose) {
        CCLog("score upload: %s lacks its widgets", kUploadLayout);
        return false;
    }
    stepPages[1] = CLCBase::TakeOut(page);
    // The reference kept here is given back in releasePreviewSteps, together with those of the
    // later steps.
    uploadPage = CLCBase::TakeOut(facts);
    stepPages[1]->setVisible(true);
    uploadPage->setVisible(true);
    download->event.SetHandler(this, event_selector(vqScoreUploadScene::onControlEvent),
                               AsData(kTemplateTag));
    choose->event.SetHandler(this, event_selector(vqScoreUploadScene::onControlEvent),
                             AsData(kChooseFileTag));
    return true;
}

// The exam id goes out twice: as a parameter for the server and as user data, which lets
// onExamScopeReply recognise an answer for an exam that is no longer the current one.
void vqScoreUploadScene::requestExamScope() {
    vqJson params;
    params.setInt("exam_id", examDocument.getInt("eid", 0));
    params.setInt("class_id", classId);
    // The waiting box opens only when the call was accepted, since it is the reply handler that
    // hides it.
    if (vqScoreService::Call("getclassexamscope", &params, this,
                             httpresponse_selector(vqScoreUploadScene::onExamScopeReply),
                             AsData(examDocument.getInt("eid", 0))))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

void vqScoreUploadScene::onExamScopeReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    // Hidden before any early return, so that a late or failed reply cannot leave the box on
    // screen.
    GetDialogServices().HideWaitingBox();
    // The facts of an exam the teacher has left are not his page's.
    if (closed || step != 1 || FromData(userData) != examDocument.getInt("eid", 0))
        return;
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    vqJson* record = v ? v->getObject("record", false) : nullptr;
    // Without the exam's record the step has nothing to show, so the scene goes back to step 0.
    if (!record) {
        gotoStep(0);
        return;
    }
    // This is the size of the class and later fills the student counter of the preview. The exam's
    // own number of pupils is stored separately as attendants.
    examDocument.setInt("students", v->getInt("class_student_count", 0));
    for (const char* key : {"province", "city", "county"})
        examDocument.setInt(key, record->getInt(key, 0));
    examDocument.setInt("sid", record->getInt("school_id", 0));
    examDocument.setString("sname", record->getString("school_name", ""));
    examDocument.setInt("etid", record->getInt("exam_type_id", 0));
    examDocument.setString("typename", record->getString("exam_type_name", ""));
    // The reply's id is stored beside eid, which stays untouched here: the reply checks and the
    // jobs keep comparing and sending eid.
    examDocument.setInt("id", record->getInt("exam_id", 0));
    examDocument.setString("name", record->getString("exam_name", ""));
    examDocument.setString("objects", record->getString("grade_name", ""));
    examDocument.setInt("scope", record->getInt("scope_type", 0));
    examDocument.setInt("classes", record->getInt("class_count", 0));
    examDocument.setInt("attendants", record->getInt("students_count", 0));
    examDocument.setInt("subjects", record->getInt("subject_count", 0));
    vqCalendarDate date;
    date.FromString(record->getString("exam_date", ""));
    if (date.IsSet()) {
        date.SetTime(date.ToTime());
        date.UpdateSemester();
    }
    // An unset date stores empty strings for both fields, which also overwrites whatever the
    // document held before.
    examDocument.setStdString("date", date.IsSet() ? date.ToString() : std::string());
    examDocument.setStdString("semester", date.IsSet() ? date.GetSemesterText() : std::string());
    examDocument.setInt("visible", record->getInt("publish_order", 0));
    examDocument.setInt("state", record->getInt("state", 0));
    examDocument.setInt("creator", record->getInt("creator", 0));
    examDocument.setInt("editor", record->getInt("editor", 0));
    examDocument.setString("update", record->getString("last_update", ""));
    showExamFacts();
}

// Reads only from examDocument, so it has to run after onExamScopeReply has filled in the record.
// Fields that are missing there show as empty text, and a missing visible value reads as visible
// to nobody.
void vqScoreUploadScene::showExamFacts() {
    SetChildText(uploadPage, "Label_169_0_0", examDocument.getString("name", ""));
    SetChildText(uploadPage, "Label_169_0_0_0", examDocument.getString("typename", ""));
    SetChildText(uploadPage, "Label_169_0_0_1", examDocument.getString("semester", ""));
    if (auto* scope = dynamic_cast<CLCText*>(uploadPage->FindByName("Label_169_0_0_2"))) {
        // The grade names can be longer than the label, so the text is cut off with two dots.
        scope->SetOverflowEllipsis(true, "..");
        scope->SetText(examDocument.getString("objects", ""));
    }
    SetChildText(uploadPage, "Label_169_0_0_3", examDocument.getString("date", ""));
    SetChildText(uploadPage, "Label_169_0_0_4", VisibilityText(examDocument.getInt("visible", 0)));
}

void vqScoreUploadScene::requestTemplatePath() {
    vqJson params;
    params.setString("id", "1");
    if (vqScoreService::Call("GetDownPath", &params, this,
                             httpresponse_selector(vqScoreUploadScene::onTemplatePathReply), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

// Only stores the address and starts no download; downloadTemplate uses it on its next call. A
// reply without a v object leaves templateUrl as it was.
void vqScoreUploadScene::onTemplatePathReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    GetDialogServices().HideWaitingBox();
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    if (!v || closed)
        return;
    templateUrl = vqScoreTemplate::Address(v->getString("path", ""));
}

// Works in two stages. While no address is known, a call only requests one, and a call after the
// reply has stored it starts the download.
void vqScoreUploadScene::downloadTemplate() {
    if (templateUrl.empty()) {
        // A failed or refused address is asked for again rather than leaving the button dead.
        requestTemplatePath();
        return;
    }
    const std::string name = vqScoreTemplate::FileName(templateUrl, Rsc("@scorequery_scoretable_template"));
    CDownloadDocs::Get()->DownloadOne({templateUrl, name, true}, true);
}

// The earlier choice is forgotten before the picker opens. If the user backs out, chosenFile stays
// empty and registerJob sends nothing.
void vqScoreUploadScene::chooseFile() {
    chosenFile.clear();
    pickCount = 1;
    PickFile(nullptr);
}

// Takes the picked file through three gates before anything is sent: the extension, the workbook
// check on the local file, and a batch that really contains a file. The upload then reports to
// onUploadEvent, which registers the check job.
void vqScoreUploadScene::OnReturnDocument(const char* uploadPath, const char* fileName) {
    if (closed || step != 1 || !uploadPath || !fileName)
        return;
    // Serves here as the extension filter and as the source of the batch's files.
    CLCDocList* documents = CLCDocList::create();
    documents->AddAllowedExtension(".xls");
    documents->AddAllowedExtension(".xlsx");
    chosenFile = uploadPath;
    // The list refuses another extension in its own box.
    if (!documents->AddDocument(true, uploadPath, fileName))
        return;
    // A matching extension says nothing about the content, so the file itself is examined.
    // uploadPath can be a mere reference, which LocalFile turns into a path on disk.
    if (vqWorkbookCheck::Check(LocalFile(uploadPath), fileName) != vqWorkbookCheck::kAccepted) {
        chosenFile.clear();
        showMessage("@scorequery_not_workbook");
        return;
    }
    // An earlier batch is cancelled before its pointer is replaced, so that two uploads do not run
    // for the same scene.
    dropUploader(true);
    vqUploadBatchServices& batches = GetUploadBatchServices();
    uploader = batches.CreateBatch();
    if (!uploader || !documents->AddUploadFiles(uploader) || batches.GetFileCount(uploader) == 0) {
        // Nothing goes up, so no job may name the file; the teacher is told rather than left waiting.
        dropUploader(false);
        chosenFile.clear();
        CLCBase::ShowControlMessage("@msg_uploadingrscfail");
        return;
    }
    batches.StartWithWaitingBox(uploader, this,
                                static_cast<SEL_vqUploadStep>(&vqScoreUploadScene::onUploadEvent));
}

void vqScoreUploadScene::dropUploader(bool cancel) {
    vqDropUploadBatch(&uploader, cancel);
}

// Reacts to the three final codes and ignores the rest, such as steps along the way. The box and
// the batch are cleaned up even when the scene is closed; only what follows is skipped then.
void vqScoreUploadScene::onUploadEvent(int code, void*) {
    enum { kCancelled = 0, kFailed = 2, kFinished = 3 };
    if (code != kCancelled && code != kFailed && code != kFinished)
        return;
    vqDialogServices& dialogs = GetDialogServices();
    if (dialogs.IsWaitingBoxShown())
        dialogs.HideWaitingBox();
    // Only a cancelled batch is dropped with the cancel flag; a failed or finished one has already
    // come to its end.
    dropUploader(code == kCancelled);
    if (closed)
        return;
    if (code == kFailed)
        CLCBase::ShowControlMessage("@msg_uploadingrscfail");
    if (code == kFinished)
        registerJob(vqScoreJob::kCheck);
    else
        // The server never got the file, so no job may name it.
        chosenFile.clear();
}

// Serves both jobs: onUploadEvent starts the check and saveScores the save. The save names the
// same file as the check, so chosenFile must survive the move from step 1 to step 2.
void vqScoreUploadScene::registerJob(int kind) {
    const int examId = examDocument.getInt("eid", 0);
    // One job at a time: a second tap while one is registered or followed sends nothing.
    if (examId == 0 || chosenFile.empty() || registeringKind != 0 || job.following())
        return;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // The id of the check job is passed along so that the arguments of a save can refer to it.
    // Without a logged-in user the user id is 0.
    const std::string args = vqScoreJob::RegisterArgs(kind, user ? user->m_nUserID : 0, classId, examId,
                                                      chosenFile, job.checkJobId());
    if (!vqScoreJobService::RegisterJob(
            kind, args, this, httpresponse_selector(vqScoreUploadScene::onRegisterJobReply), AsData(kind)))
        return;
    // Set only after the request was accepted. Otherwise no reply would come to reset
    // registeringKind, and the guard above would block every later job.
    registeringKind = kind;
    registeringExam = examId;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

// Turns an accepted registration into a followed job: the reply's data is the job id, and pollJob
// asks for its progress from then on.
void vqScoreUploadScene::onRegisterJobReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    const int kind = FromData(userData);
    // Has to be worked out before registeringKind is reset below. A check belongs to step 1 and a
    // save to step 2, so a save reply arriving in step 1 is not current.
    const bool current = registeringKind == kind && registeringExam == examDocument.getInt("eid", 0) &&
                         step == (kind == vqScoreJob::kCheck ? 1 : 2);
    // Reset for dropped replies too, since a new job can be registered only while this is 0.
    registeringKind = 0;
    // A job of a step the teacher has left is not followed.
    if (!reply || closed || !current)
        return;
    if (!job.Start(kind, reply->getInt("data", 0)))
        return;
    updateProgress(0);
    // Without an interval cocos2d calls the selector every frame; job.Tick decides when a request
    // is due.
    schedule(schedule_selector(vqScoreUploadScene::pollJob));
}

void vqScoreUploadScene::pollJob(float dt) {
    if (!job.Tick(dt))
        return;
    const int jobId = job.jobId();
    // A request that could not be sent gets no reply callback, so the poll is answered here with
    // null in its place.
    if (!vqScoreJobService::RequestProgress(jobId, job.lastRecordId(), this,
                                            httpresponse_selector(vqScoreUploadScene::onJobErrorReply),
                                            AsData(jobId)))
        job.OnPollReply(jobId, nullptr);
}

// Handles every progress reply, not just errors. The job id travels as user data so that
// OnPollReply can match the answer to the job it was asked for.
void vqScoreUploadScene::onJobErrorReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (closed)
        return;
    const vqScoreJob::Outcome outcome =
        job.OnPollReply(FromData(userData), reply ? reply->getObject("data", false) : nullptr);
    switch (outcome) {
        // Neither outcome touches the schedule or the progress box, so polling simply goes on.
        case vqScoreJob::kIgnored:
        case vqScoreJob::kFailed:
            return;
        case vqScoreJob::kKeepPolling:
            updateProgress(job.percent());
            return;
        // In this and the other final outcomes polling stops first, which also closes the progress
        // box before a message or the next step appears.
        case vqScoreJob::kShowPreview:
            stopPolling();
            gotoStep(2);
            return;
        case vqScoreJob::kTemplateOld:
            stopPolling();
            showMessage("@scorequery_template_old");
            return;
        case vqScoreJob::kEndedWithoutResult:
            stopPolling();
            return;
        case vqScoreJob::kSaved:
            stopPolling();
            gotoStep(3);
            return;
        case vqScoreJob::kGaveUp:
            stopPolling();
            showMessage("@scorequery_job_gaveup");
            return;
    }
}

void vqScoreUploadScene::stopPolling() {
    unschedule(schedule_selector(vqScoreUploadScene::pollJob));
    closeProgress();
}

// Opens the progress box on the first call with a value from 0 to 99 and afterwards only moves its
// bar. A value such as 100 or -1 closes the box but does not stop the polling, and a later value
// in range opens it again.
void vqScoreUploadScene::updateProgress(int percent) {
    if (percent < 0 || percent > 99) {
        closeProgress();
        return;
    }
    // The caption depends on job.kind(), so the job must have been started before the first call.
    if (!progressShown) {
        const char* key =
            job.kind() == vqScoreJob::kCheck ? "@scorequery_scoretable_process" : "@scorequery_save_process";
        progressShown = GetDialogServices().ShowProgressBoxFor(
            Rsc(key).c_str(), {{"@btntxt_cancel", kProgressCancel}}, this,
            msgbox_selector(vqScoreUploadScene::onProgressBoxButton));
    }
    GetDialogServices().SetMsgBoxProgress(this, percent);
}

void vqScoreUploadScene::closeProgress() {
    if (!progressShown)
        return;
    // Cleared before the box is closed, so a call that comes back here during closing returns at
    // once.
    progressShown = false;
    GetDialogServices().CloseMsgBoxOf(this);
}

void vqScoreUploadScene::onProgressBoxButton(int, int buttonId, void*, void*) {
    if (buttonId != kProgressCancel)
        return;
    // The flag is cleared directly and CloseMsgBoxOf is not called, so this path relies on the
    // button press having dismissed the box.
    progressShown = false;
    dropUploader(true);
    job.Stop();
    unschedule(schedule_selector(vqScoreUploadScene::pollJob));
}
