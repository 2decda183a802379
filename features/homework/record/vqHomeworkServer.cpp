// The homework record's operations on the homework service: publishing or saving a draft, submitting a
// pupil's answers after their files are uploaded, and reporting a micro-lesson's watched share.

#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqReadingProgressFile.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CLCVideo.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* kPrefix = "/hw3";
constexpr const char* kDatePattern = "yyyy-MM-dd hh:mm:ss";
constexpr int kBoxFlags = 0x20000;
constexpr int kPublishFailFlags = 0x4000;
constexpr int kCheckScoreMax = 5;
// The "recv_range" value whose receivers go out under "To"; the other values use "grade".
constexpr int kReceiversTo = 2;
constexpr int kOnlineKind = 5;
constexpr int kFlipClassKind = 6;
constexpr int kWeikeKind = 2;

void ShowWaitingBox() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

// The ids as a JSON array text, through the writer: an object holding only a key-less array writes as it.
std::string ReceiversText(const std::vector<int>& receivers) {
    vqJson holder;
    holder.addIntVector("", &receivers);
    std::string text;
    return holder.toString(&text) ? text : "[]";
}

// Hundredths of a percent as "12.34", whatever the user's locale.
std::string PercentText(int hundredths) {
    // The remainder needs its leading zero: 1205 gives "12.05", not "12.5".
    const std::string fraction = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "." + (fraction.size() < 2 ? "0" : "") + fraction;
}

}  // namespace

// Tells listeners how the operation ended, with 1 or 0 carried in the pointer argument. It fires
// whatever event doneEventId holds, so publish and submit set that before their first step that
// can fail.
void vqHomework::Finish(bool success) {
    Fire(doneEventId, reinterpret_cast<void*>(static_cast<intptr_t>(success ? 1 : 0)), nullptr);
}

void vqHomework::ShowMessage(const char* key, int flags, cocos2d::CCObject* target, SEL_MsgBoxHandler handler) {
    GetDialogServices().ShowMsgBox(GetRscString(key, ""), nullptr, flags, target, handler);
}

// Stops the uploads before dropping the record's reference. Without a batch it does nothing, so it
// can be called at any time.
void vqHomework::ReleaseUploads() {
    if (!uploads)
        return;
    uploads->CancelAll();
    uploads->release();
    uploads = nullptr;
}

// Starts a fresh batch, dropping the one from an earlier attempt. On false the message has been
// shown and Finish has been called, so the caller must simply stop.
bool vqHomework::CollectFiles(const char* failureKey, bool answersOnly) {
    ReleaseUploads();
    uploads = new CUploadFiles();
    if (answersOnly ? collectAnswerUploadFiles(uploads) : collectUploadFiles(uploads))
        return true;
    // A file picked for the post is gone: the user hears it rather than nothing happening.
    ReleaseUploads();
    ShowMessage(failureKey, kBoxFlags, nullptr, nullptr);
    Finish(false);
    return false;
}

// Needs the batch of a successful CollectFiles, since uploads is used without a null check. With
// no files to send, the request goes out at once and no upload box appears.
void vqHomework::SendAfterUploads() {
    if (uploads->Tasks().empty()) {
        SendPendingRequest();
        return;
    }
    uploads->SetWaitingBox(this, uploadbox_selector(vqHomework::OnUploadBoxEvent), nullptr, true);
    uploads->StartAll();
}

// Publishing and submitting share the upload path; doneEventId is what tells them apart
// afterwards.
void vqHomework::SendPendingRequest() {
    if (doneEventId == kEventSubmitted)
        sendSubmitRequest();
    else
        sendPublishRequest();
}

void vqHomework::OnUploadBoxEvent(int code, void*) {
    switch (code) {
        case vqUploadWaitingBox::kCancelled:
            if (uploads)
                uploads->CancelAll();
            // Whoever waits for the end of the operation hears it ended.
            Finish(false);
            break;
        case vqUploadWaitingBox::kFailed:
            GetDialogServices().HideWaitingBox();
            ShowTouchClearMsgBox(GetMsgString("@msg_uploadingrscfail"), 1, nullptr, nullptr, {0, 0, 0},
                                 {255, 255, 255});
            Finish(false);
            break;
        // Finish is not called here, because the files have arrived but the request is still to be
        // sent.
        case vqUploadWaitingBox::kFinished:
            GetDialogServices().HideWaitingBox();
            SendPendingRequest();
            break;
        default:
            break;
    }
}

// Publishing.

void vqHomework::publish(int newState) {
    // State and event are stored before the checks, so a refused draft reports kEventDraftSaved
    // and a refused post kEventPublished.
    hwState = newState;
    doneEventId = hwState == kDraftState ? kEventDraftSaved : kEventPublished;
    // An online submission must name its submit type, except for online questions and flip
    // classes, which pass with 0.
    if (isOnlineSubmit() && submitType == 0 && type != kOnlineKind && type != kFlipClassKind) {
        ShowMessage("@hw_msg_answertype", kBoxFlags, nullptr, nullptr);
        Finish(false);
        return;
    }
    // Drafts need receivers as well.
    if (receivers.empty()) {
        ShowMessage("@hw_api_msg_recvgroup", kBoxFlags, nullptr, nullptr);
        Finish(false);
        return;
    }
    if (CollectFiles(hwState == kDraftState ? "@hw_draft_msg_fail" : "@hw_topic_msg_fail", false))
        SendAfterUploads();
}

void vqHomework::sendPublishRequest() {
    vqHttpParams form;
    // Here 0 is a value to send and a negative number means unset. The area and school ids further
    // down differ: they are left out at 0.
    for (const auto& [key, value] : {std::pair{"subject", subject}, {"bv", bv}, {"vol", vol}, {"unit", unit},
                                     {"section", section}}) {
        if (value >= 0)
            form.addInt(key, value);
    }
    // Decides both the "hw_id" field and the service path, which must agree. An edited homework
    // published as new goes to "pubhomework" without its old id.
    const bool editsExisting = editing && !publishAsNew;
    if (editsExisting)
        form.add("hw_id", id.c_str());
    form.add("hw_name", name.c_str());
    form.addInt("hw_type", getType());
    form.addInt("tag_share", tagShare);
    form.addInt("tag_behf", tagBehf);
    form.addInt("tag_comment", tagComment);
    form.addInt("check_score_max", kCheckScoreMax);
    form.addInt("recv_range", recvRange);
    form.addInt("hw_submit_type", submitType);
    form.addInt("hwstate", hwState);
    form.addInt("redflower_tag", redflowerTag);
    // Depends on editing alone, so an edited homework published as new carries the tag too.
    if (editing && editTag > 0)
        form.addInt("edittag", editTag);
    for (const auto& [key, value] : {std::pair{"province", province}, {"city", city}, {"county", county},
                                     {"schid", schid}}) {
        if (value != 0)
            form.addInt(key, value);
    }
    form.add(recvRange == kReceiversTo ? "To" : "grade", ReceiversText(receivers).c_str());
    // Written here and not in publish, so the text shows the items as they are after the uploads.
    const std::string itemsText = getItemsJsonText();
    if (itemsText == "[]" && hwState != kDraftState) {
        ShowMessage("@hw_txt_content_empty", kBoxFlags, nullptr, nullptr);
        return;
    }
    form.add("jitem_array", itemsText.c_str());
    if (startDate && !startDate->isEmpty())
        form.add("start_time", startDate->format(kDatePattern).c_str());
    // Whatever the field's name suggests, it carries a date and time in kDatePattern, not a number
    // of hours.
    if (expireDate && !expireDate->isEmpty())
        form.add("expire_hours", expireDate->format(kDatePattern).c_str());
    const std::string path = std::string(kPrefix) + "/rest/teacher/" + (editsExisting ? "Edithw" : "pubhomework");
    CVQHttpClient* client = vqApp::GetApiClient();
    // Once the post is accepted, OnPublishReply takes over; otherwise no reply will come and the
    // failure is reported below.
    if (client && client->PostForm(path.c_str(), this, httpresponse_selector(vqHomework::OnPublishReply), nullptr,
                                   true, &form)) {
        ShowWaitingBox();
        return;
    }
    ShowMessage("@hw_msg_publish_fail", kPublishFailFlags, nullptr, nullptr);
    Finish(false);
}

void vqHomework::OnPublishReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        Finish(false);
        return;
    }
    // A new homework takes its id from the reply before Finish runs, so listeners already find it
    // set. An edited one keeps the id it has.
    if (!editing)
        id = reply->getString("data", "");
    // For a draft saved again the success event waits for the message box: OnDraftSavedClosed
    // fires it. A draft saved for the first time goes straight to Finish.
    if (hwState == kDraftState && editing && !publishAsNew) {
        ShowMessage("@hw_draft_msg_success", kBoxFlags, this, msgbox_selector(vqHomework::OnDraftSavedClosed));
        return;
    }
    Finish(true);
}

void vqHomework::OnDraftSavedClosed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kCancel)
        Finish(true);
}

// Submitting.

void vqHomework::FailSubmit() {
    Finish(false);
    ShowMessage("@hw_answer_msg_fail", kBoxFlags, nullptr, nullptr);
}

// False means only that the student is unusable, and then nothing has been stored or fired. True
// does not mean success: a failure after this point is reported through the event and a message.
bool vqHomework::submit(vqStudentInfo* student) {
    if (!student || student->uid <= 0 || student->classId <= 0)
        return false;
    submitterUid = student->uid;
    submitterClassId = student->classId;
    doneEventId = kEventSubmitted;
    // Nothing goes out unless every answer can be written whole.
    std::string answers;
    // A trial run before any file is uploaded; its text is dropped. sendSubmitRequest writes the
    // answers again after the uploads and sends that second text.
    if (!getAnswersJsonText(&answers)) {
        FailSubmit();
        return true;
    }
    if (CollectFiles("@hw_answer_msg_fail", true))
        SendAfterUploads();
    return true;
}

void vqHomework::sendSubmitRequest() {
    std::string answers;
    // An empty text is a failure here, so no request goes out with "[]" as its answers.
    if (!getAnswersJsonText(&answers) || answers.empty()) {
        FailSubmit();
        return;
    }
    vqHttpParams form;
    form.add("hwid", id.c_str());
    form.addInt("classid", submitterClassId);
    form.addInt("uid", submitterUid);
    // getAnswersJsonText gives bare objects joined by commas, so "{a},{b}" becomes the array
    // "[{a},{b}]".
    form.add("answers", ("[" + answers + "]").c_str());
    const std::string path = std::string(kPrefix) + "/rest/student/SubmitHw";
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client && client->PostForm(path.c_str(), this, httpresponse_selector(vqHomework::OnSubmitReply), nullptr,
                                   true, &form)) {
        ShowWaitingBox();
        return;
    }
    FailSubmit();
}

void vqHomework::OnSubmitReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        Finish(true);
    else
        FailSubmit();
}

// Reading progress.

void vqHomework::reportReadingProgress(vqStudentInfo* student) {
    if (type != kWeikeKind || id.empty())
        return;
    double progress = 0;
    if (student) {
        if (!progressVideo)
            return;
        progress = progressVideo->GetWatchedPercent();
        // Kept in the record because the reply handler writes them to the file with the progress.
        progressUid = student->uid;
        progressClassId = student->classId;
    } else {
        vqReadingProgressFile::Entry kept;
        if (!vqReadingProgressFile(vqReadingProgressFile::PathForUser()).Read(id, &kept))
            return;
        progress = kept.progress;
        progressUid = kept.userId;
        progressClassId = kept.classId;
    }
    // Cuts off, does not round: 45.678 becomes 4567 and is sent as "45.67". A share under 0.01
    // becomes 0 and is not reported.
    const int hundredths = static_cast<int>(progress * 100);
    if (progressClassId <= 0 || progressUid <= 0 || hundredths <= 0)
        return;
    const std::string path = std::string(kPrefix) + "/rest/student/ReadingProcess?hwid=" + vq_url_encode_component(id) +
                             "&classid=" + std::to_string(progressClassId) + "&uid=" + std::to_string(progressUid) +
                             "&process=" + PercentText(hundredths);
    // The hundredths travel with the request as its user data, so the reply handler stores the
    // share that was sent even if the video has played on since. Without a client nothing is sent
    // or stored.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->Request(path.c_str(), this, httpresponse_selector(vqHomework::OnReadingProgressReply),
                        reinterpret_cast<void*>(static_cast<intptr_t>(hundredths)));
}

void vqHomework::OnReadingProgressReply(int status, vqHttpResponse* response, void* userData) {
    if (vqJson* reply = status == 200 && response ? response->getJson() : nullptr)
        NormalizeReplyResult(reply);
    // What was sent is kept whatever the answer: the next report without a student sends it again.
    const int hundredths = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // Dividing by 100.0 keeps the fraction: 4567 is stored as 45.67, where whole-number division
    // would give 45.
    vqReadingProgressFile(vqReadingProgressFile::PathForUser())
        .Write(id, {progressClassId, progressUid, hundredths / 100.0});
}
