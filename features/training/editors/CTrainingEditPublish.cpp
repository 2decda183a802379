// The institution editor's map position, drafts and publishing.
#include "features/training/editors/CTrainingEdit.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqUploadBatchRun.h"
#include "base/vqJson.h"
#include "features/training/area/CLCSelectArea.h"
#include "features/training/editors/vqTrainingMapAnswer.h"
#include "features/training/editors/vqTrainingUnitRequest.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "features/training/records/vqTrainingMedia.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqReturnRecord.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/common/vqGpsLocation.h"
#include "ui/scene/CDraftMng.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <memory>

using namespace cocos2d;

namespace {

constexpr float kToastSeconds = 4;
constexpr int kToastBelow = 2;

void Refuse(const char* key) {
    GetDialogServices().ShowMsgBox(GetMsgString(key), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

}  // namespace

// Starts from the record's position, or if that is unset from the device's location, or failing
// both from an empty position. The point the user picks is not taken here but in OnReturnBuf.
bool CTrainingEdit::PickMapPosition() {
    CGPSPosInfo around = m_record->position;
    // Reset when the location call fails, so that no half-filled coordinates get into the marker
    // URI.
    if (vqTrainingMapAnswer::IsUnset(around) && !GetCurrentGpsLocation(&around.lon, &around.lat))
        around = CGPSPosInfo();
    const std::string uri = vqTrainingMapAnswer::MarkerUri(around, GetRscString("@tr_em_title"));
    const int request = GetAppDispatchServices().RunURIAndWait(uri.c_str());
    return request > 0 && WaitForPickResult(request);
}

// Results of another kind belong to the base class. An unknown position ends here and leaves
// record and settings as they were; a known one goes into the record even if there are no user
// settings to remember it in.
void CTrainingEdit::OnReturnBuf(const vqReturnRecord& result) {
    if (result.type != vqTrainingMapAnswer::kReturnKind) {
        CCommonScene::OnReturnBuf(result);
        return;
    }
    const CGPSPosInfo position = vqTrainingMapAnswer::Read(result.text());
    if (!position.IsKnown())
        return;
    m_record->position = position;
    if (vqJson* settings = vqApp::GetUserSettings()) {
        vqJson* gps = settings->getObject("gps", true);
        gps->setFloat("lng", position.lon);
        gps->setFloat("lat", position.lat);
        vqApp::SaveUserSettings();
    }
    ShowPosition();
}

// Copies the widgets into m_record without judging the input, so that SaveDraft can keep
// unfinished work; OnPublish runs PassesChecks afterwards. The test of m_area stands for all the
// rows, since the posters and the opening switch are used below without a test of their own.
void CTrainingEdit::CollectInput() {
    if (!m_area)
        return;
    m_record->province = m_area->provinceId;
    m_record->city = m_area->cityId;
    m_record->county = m_area->countyId;
    if (vqJson* settings = vqApp::GetUserSettings()) {
        vqJson* last = settings->getObject("training", true);
        last->setInt("province", m_area->provinceId);
        last->setInt("city", m_area->cityId);
        last->setInt("county", m_area->countyId);
    }
    for (int text = 0; text < kTextCount; ++text)
        *TextField(m_record.get(), text) = TextOf(m_edits[static_cast<size_t>(text)]);
    auto posters = std::make_unique<vqJson>();
    m_posters->SaveToJson(posters.get(), nullptr);
    m_record->posters = std::move(posters);
    // The cover is the first entry that is not a video: with a video followed by pictures A and B
    // it is A. Clearing first means that a list without pictures leaves no old cover behind.
    m_record->poster.clear();
    for (int i = 0; i < m_posters->GetImageCount(); ++i) {
        const CImageRscInfo* picture = m_posters->GetImage(i);
        if (picture && !picture->video) {
            m_record->poster = picture->rsc;
            m_record->posterWidth = picture->width;
            m_record->posterHeight = picture->height;
            break;
        }
    }
    // Only the opening bit changes, the tag's other bits stay. The item count is tested before
    // GetItem(0) is used.
    const bool opening = m_opening->GetItemCount() > 0 && m_opening->GetItem(0)->selected;
    m_record->tag = opening ? (m_record->tag | vqTrainingUnitRequest::kTagOpening)
                            : (m_record->tag & ~vqTrainingUnitRequest::kTagOpening);
}

// Reads the record and not the widgets, so CollectInput has to run first. The first failing entry
// of the table decides the message, and only that one is shown. The county may stay 0.
bool CTrainingEdit::PassesChecks() {
    const CTrainingInfo& record = *m_record.get();
    const struct {
        bool fails;
        const char* key;
    } checks[] = {
        {record.types.empty(), "@tr_notype"},
        {record.province == 0 || record.city == 0, "@tr_noarea"},
        {vqTrainingMapAnswer::IsUnset(record.position), "@tr_nopos"},
        {record.name.empty(), "@tr_noname"},
        {record.address.empty(), "@tr_noaddr"},
        {record.phone.empty(), "@tr_nophone"},
        {record.openTime.empty(), "@tr_noopentime"},
    };
    for (const auto& check : checks)
        if (check.fails) {
            Refuse(check.key);
            return false;
        }
    return true;
}

// m_sending holds off a second publish until the reply, a cancelled or failed upload, or a request
// that does not start clears it. True means that publishing has begun, not that it succeeded.
bool CTrainingEdit::OnPublish() {
    if (m_sending || !m_area)
        return false;
    CollectInput();
    if (!PassesChecks())
        return false;
    m_uploads = vqUploadBatchRun::RenewBatch(m_uploads);
    // After the first failure the && chain skips the remaining calls. StartBatch still runs and
    // learns the outcome from collected.
    bool collected = m_posters->AddUploadFiles(m_uploads);
    for (CTrainingTeacherInfo* teacher : m_record->teachers)
        collected = collected && teacher->CollectUploads(m_uploads);
    for (CTrainingLessonInfo* lesson : m_record->lessons)
        collected = collected && lesson->CollectUploads(m_uploads);
    collected = collected && vqTrainingMedia::CollectIntroUploads(m_record->intro, m_uploads);
    const vqUploadBatchRun::Start start =
        vqUploadBatchRun::StartBatch(m_uploads, collected, this, uploadbox_selector(CTrainingEdit::OnUploadEvent));
    if (start == vqUploadBatchRun::Start::Refused)
        return false;
    m_sending = true;
    // With nothing to upload there is no upload event to wait for, so the request goes out at
    // once; otherwise OnUploadEvent sends it.
    if (start == vqUploadBatchRun::Start::Nothing)
        SendAddUnit();
    return true;
}

// Codes other than done, cancelled and failed leave m_sending set. After a cancel or a failure the
// user can publish again.
void CTrainingEdit::OnUploadEvent(int code, void*) {
    if (vqUploadBatchRun::UploadsDone(m_uploads, code))
        SendAddUnit();
    else if (code == vqUploadWaitingBox::kCancelled || code == vqUploadWaitingBox::kFailed)
        m_sending = false;
}

void CTrainingEdit::SendAddUnit() {
    // The opening bit is read first, because the next statement replaces the whole tag with the
    // result of PublishTag.
    const bool opening = (m_record->tag & vqTrainingUnitRequest::kTagOpening) != 0;
    m_record->tag = vqTrainingUnitRequest::PublishTag(*m_record.get(), opening);
    vqJson body;
    vqTrainingUnitRequest::Write(m_record.get(), &body);
    CVQHttpClient* client = vqApp::GetApiClient();
    // Without a client or a started request there is no reply to wait for, so m_sending is cleared
    // here. The waiting box opens only after a successful start, and OnAddUnitReply hides it.
    if (!client || !client->RequestJsonBody("/around/add_unit", this,
                                            httpresponse_selector(CTrainingEdit::OnAddUnitReply), nullptr, true,
                                            &body)) {
        m_sending = false;
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CTrainingEdit::OnAddUnitReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Cleared before the result is checked, so that a rejected publish can be tried again, with
    // the source and the draft still untouched.
    m_sending = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    if (m_source) {
        // Kept aside so that the copy cannot affect it: a source at 4 ends at 5, whatever counter
        // m_record holds.
        const int counter = m_source->changeCounter;
        m_source->CopyWithOwnSubRecords(*m_record.get());
        m_source->changeCounter = counter + 1;
    }
    // The draft is given up only now that the publish has succeeded. An index below 0 means that
    // no draft is current.
    if (m_drafts && m_drafts->GetCurrentIndex() >= 0)
        m_drafts->RemoveCurrentDraft();
    // The screen may be off the stage when the reply comes. Source and draft are updated all the
    // same, but the message and the closing need a running screen.
    if (isRunning())
        ShowMessageAndClose(m_source ? "@tr_e_modified" : "@tr_e_published", kMsgBoxOk);
}

bool CTrainingEdit::SaveDraft() {
    if (!m_drafts || !m_area)
        return false;
    CollectInput();
    vqJson entry;
    m_record->SaveToEditorJson(&entry);
    const int count = m_drafts->GetDraftCount();
    const int current = m_drafts->GetCurrentIndex();
    // Worked out before SaveDraft, which could change the count or the index. At kMaxDrafts drafts
    // an index of -1 counts as full, while an index inside the list does not. The flag only picks
    // the message after a failure.
    const bool full = (current < 0 || current >= count) && count >= CDraftMng::kMaxDrafts;
    if (!m_drafts->SaveDraft(entry)) {
        Refuse(full ? "@blog_draft" : "@blog_draft_save_failed");
        return false;
    }
    GetDialogServices().ShowAutoClearToast(GetMsgString("@msg_draft_saved"), kToastBelow, kToastSeconds, ccWHITE,
                                           ccBLACK);
    return true;
}
