// The survey editor's top-bar actions: publishing after the uploads, the local draft and the preview.
#include "features/surveys/NewResearchEdit.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchDrafts.h"
#include "features/surveys/NewResearchShowMainInfo.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/NewResearchScopes.h"
#include "features/surveys/NewResearchSignature.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <ctime>
#include <memory>

using namespace cocos2d;

namespace {

constexpr const char* kPublishPath = "/questionnaire/base/publishquestjson";
constexpr int kOk = 1000;
// The upload box's answers.
constexpr int kUploadCancelled = 0;
constexpr int kUploadFailed = 2;
constexpr int kUploadDone = 3;

// The description's content as its JSON text; empty when it holds nothing.
bool DescriptionText(CMultiContentEdit* description, std::string* text) {
    // Returns false only when the content can't be saved; a description that holds nothing gives
    // true with an empty text, so callers that need content test both.
    vqJson content;
    if (!description->SaveToJson(&content, false))
        return false;
    text->clear();
    if (content.getArray("list"))
        content.toString(text);
    return true;
}

}  // namespace

// Copies the title, roles, visibility and grades from the controls into survey. Validate,
// HasContent and SaveDraft call this before they look at those fields, since edits in the controls
// don't reach survey by themselves here.
void NewResearchEdit::TakeFormValues() {
    if (auto* title = FindChildAs<CLCEdit>(GetPanel("Panel_50"), "TextField_22"))
        survey->name = title->GetText();
    // The fourth box counts only while it is visible, so a tick left on a hidden box adds no role.
    survey->roles = NewResearchScopes::RolesOf(
        participantBoxes[0]->checked, participantBoxes[1]->checked, participantBoxes[2]->checked,
        participantBoxes[3]->isVisible() && participantBoxes[3]->checked);
    // With neither box ticked visibleType keeps its earlier value; were both ticked, the second
    // would win and give 1.
    if (visibilityBoxes[0]->checked)
        survey->visibleType = 0;
    if (visibilityBoxes[1]->checked)
        survey->visibleType = 1;
    // The grades are derived from gradeFilter each time, so a value written straight to
    // survey->grades is lost at the next call.
    survey->grades = NewResearchScopes::GradesOf(survey->gradeFilter);
}

bool NewResearchEdit::Validate() {
    // The form is read first, because the checks below look at survey and not at the controls. One
    // message is shown at a time, for the first check that fails.
    TakeFormValues();
    const char* failure = nullptr;
    const bool audience = !survey->areaIds.empty() || !survey->zoneIds.empty() ||
                          !survey->eduProvinceCodes.empty() || !survey->eduCityCodes.empty() ||
                          !survey->eduCountyCodes.empty();
    if (survey->name.empty() || description->IsEmpty())
        failure = "@error_rsh_emptydetail";
    else if (survey->roles.empty() &&
             (!survey->classIds.empty() || !survey->schoolIds.empty() || !survey->areaIds.empty()))
        failure = "@error_rsh_emptyjoin";
    else if (!audience)
        failure = "@error_emptyrange";
    else if (survey->questions.empty())
        failure = "@error_rsh_noproblem";
    if (failure) {
        Tell(failure);
        return false;
    }
    std::string text;
    if (!DescriptionText(description, &text) || text.empty())
        return false;
    survey->describe = text;
    // The cover counts as chosen while its panel is in the list; the picture's path alone is not
    // enough.
    if (!InList(GetPanel("Panel_picture"))) {
        Tell("@msg_research_no_cover");
        return false;
    }
    survey->cover = coverPicture->path;
    // Equal times are refused as well: a survey from 100 to 100 would have no duration.
    if (survey->startTime >= survey->endTime) {
        Tell("@msg_research_noenoughtime");
        return false;
    }
    return true;
}

// A survey goes out under a name its author may sign with.
bool NewResearchEdit::CheckSignature() {
    // Refusal gives the key of the message to show, or null when the name may be used.
    const char* failure = NewResearchSignature::Refusal(survey->creatorName);
    if (failure)
        Tell(failure);
    return failure == nullptr;
}

// Runs the checks, gathers the files and then takes one of two ways to SendPublish: at once when
// the batch is empty, else from OnUploadEvent when the upload box reports kUploadDone.
void NewResearchEdit::Publish() {
    if (!Validate() || !CheckSignature())
        return;
    CollectUploads();
    if (!uploads)
        return;
    if (uploads->Tasks().empty()) {
        SendPublish();
        return;
    }
    // The handler is in place before StartAll, so an event raised as soon as the batch starts
    // still reaches OnUploadEvent.
    uploads->SetWaitingBox(this, uploadbox_selector(NewResearchEdit::OnUploadEvent), nullptr, true);
    uploads->StartAll();
}

// The batch holds what the survey names now: files of attachments the user took out again are not sent.
void NewResearchEdit::CollectUploads() {
    // The old batch is cancelled before this class gives up its reference, so its transfers don't
    // run on beside the new batch.
    if (uploads) {
        uploads->CancelAll();
        uploads->release();
    }
    // The reference that comes with new belongs to this class and is given back by the release
    // calls here. The global parameter must be set again with each new batch, else it would still
    // point to the released one.
    uploads = new CUploadFiles();
    SetGlobalParam("NewResearchProblemUploadTask", uploads);
    if (!description->CollectUploadFiles(uploads)) {
        uploads->CancelAll();
        GetDialogServices().ShowMessageBox("@msg_uploadingrscfail", {{"@btntxt_ok", kOk}});
        uploads->release();
        uploads = new CUploadFiles();
        SetGlobalParam("NewResearchProblemUploadTask", uploads);
        return;
    }
    // A cover that isn't local has no file to send; its path goes into the request as it stands.
    if (coverIsLocal)
        coverPicture->AddUploadFiles(uploads);
    for (const auto& question : survey->questions) {
        vqJson attachment;
        // An empty or unparsable attachment leaves items null, and the loop below then does
        // nothing for this question.
        std::vector<vqJsonNode*>* items =
            !question->attachment.empty() && attachment.parse(question->attachment.c_str())
                ? attachment.getArray("list")
                : nullptr;
        // The look-up compares the whole attachment text. The scope object has to exist before the
        // loop, since the origin applies to controls made while it lives; it ends with this
        // question, so the next one gets its own origin.
        const bool own = fromDraft || outsideAttachments.count(question->attachment) == 0;
        CLCContentOriginScope origin(own ? vqContentOrigin::Own : vqContentOrigin::Outside);
        for (size_t i = 0; items && i < items->size(); ++i) {
            vqJson* item = (*items)[i] ? (*items)[i]->getObject() : nullptr;
            // The control is built just to let it add its files to the batch; it is not put into
            // the list.
            if (CLCBase* control =
                    item ? CLCBase::CreateFromJson(item, coverPicture->getContentSize().width) : nullptr)
                control->AddUploadFiles(uploads);
        }
    }
}

// Only kUploadDone leads on to the request. After a cancel or a failure nothing is published, and
// another call of Publish gathers a new batch from the start.
void NewResearchEdit::OnUploadEvent(int code, void*) {
    vqDialogServices& dialogs = GetDialogServices();
    if (code == kUploadCancelled && uploads) {
        uploads->CancelAll();
    } else if (code == kUploadFailed) {
        dialogs.HideWaitingBox();
        dialogs.ShowMessageBox("@msg_uploadingrscfail", {{"@btntxt_ok", kOk}});
    } else if (code == kUploadDone) {
        dialogs.HideWaitingBox();
        SendPublish();
    }
}

void NewResearchEdit::SendPublish() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    // The uploads may have given the pictures their server names.
    std::string text;
    // If the description can't be read again, the text stored by Validate stays in use.
    if (DescriptionText(description, &text) && !text.empty())
        survey->describe = text;
    survey->cover = coverPicture->path;
    vqJson request;
    request.setStdString("name", survey->name);
    request.setStdString("describe", survey->describe);
    request.setStdString("cover", survey->cover);
    request.setStdString("creatorname", survey->creatorName);
    request.setInt64("starttime", survey->startTime);
    request.setInt64("endtime", survey->endTime);
    request.setInt("visibletype", survey->visibleType);
    // Two flags share one number: anonymous adds 2 and submitOption adds 1. An anonymous survey
    // with submitOption set sends 3, an anonymous one without it 2, and one with neither 0.
    request.setInt("submittype", (survey->anonymous ? 2 : 0) + (survey->submitOption ? 1 : 0));
    // Without a prize both numbers go out as 0, even if survey still holds amounts entered
    // earlier.
    request.setInt("prizecoin", survey->hasPrize ? survey->prizeCoin : 0);
    request.setInt("prizetotal", survey->hasPrize ? survey->prizeTotal : 0);
    if (!survey->grades.empty())
        request.addIntVector("scopegrades", &survey->grades);
    request.setStdString("templateid", templateId);
    NewResearchScopes::AppendScopes(*survey, &request);
    // This changes survey->roles itself, so it must come before scoperoles is written. The added
    // roles stay in survey until TakeFormValues next rebuilds the list from the boxes.
    NewResearchScopes::AddClassStaffRoles(survey);
    if (!survey->roles.empty())
        request.addIntVector("scoperoles", &survey->roles);
    request.setEmptyArray("questions");
    for (const auto& question : survey->questions) {
        auto* object = new vqJson();
        question->ToJson(object);
        request.appendObjectToArray("questions", object, true);
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    // When the request can't be started there will be no reply to take the waiting box down, so it
    // is hidden here; otherwise OnPublishReply does that.
    if (!client->Request(kPublishPath, this, httpresponse_selector(NewResearchEdit::OnPublishReply), nullptr,
                         &request))
        GetDialogServices().HideWaitingBox();
}

void NewResearchEdit::OnPublishReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // After a failed reply the editor stays open with its content, and the user can publish again.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    GetDialogServices().ShowMessageBoxFor("@msg_research_sendsuccessed", {{"@btntxt_ok", kOk}}, this,
                                          msgbox_selector(NewResearchEdit::OnPublishedClosed));
}

// Runs when the success box is closed, so the editor stays on screen until the user has answered
// it. The flag is raised before the scene is popped.
void NewResearchEdit::OnPublishedClosed(int, int, void*, void*) {
    *forceUpdate = 1;
    CCDirector::sharedDirector()->popScene();
}

// Tells whether a draft is worth saving. A typed title is enough and returns before the form is
// read; otherwise TakeFormValues updates survey as a side effect. Times and visibility don't count
// as content.
bool NewResearchEdit::HasContent() {
    if (auto* title = FindChildAs<CLCEdit>(GetPanel("Panel_50"), "TextField_22"); title && *title->GetText())
        return true;
    TakeFormValues();
    return !description->IsEmpty() || !survey->roles.empty() || !survey->areaIds.empty() ||
           !survey->zoneIds.empty() || !survey->eduProvinceCodes.empty() || !survey->eduCityCodes.empty() ||
           !survey->eduCountyCodes.empty() || !survey->questions.empty() || InList(GetPanel("Panel_picture"));
}

void NewResearchEdit::SaveDraft() {
    if (!HasContent()) {
        Tell("@msg_saveresearch_fail");
        return;
    }
    // Needed although HasContent may have read the form already: with a title present it returns
    // before doing so.
    TakeFormValues();
    std::string text;
    // A draft is less strict than publishing: a description that can't be read is stored as empty
    // instead of stopping the save.
    survey->describe = DescriptionText(description, &text) ? text : std::string();
    if (InList(GetPanel("Panel_picture")))
        survey->cover = coverPicture->path;
    // The draft is stamped with the current time in whole seconds.
    if (!NewResearchDrafts::Save(survey, static_cast<int64_t>(std::time(nullptr)))) {
        Tell("@msg_saveresearch_fail");
        return;
    }
    if (draftUpdate)
        *draftUpdate = 1;
    Tell("@msg_news_save_home_success");
}

void NewResearchEdit::Preview() {
    if (!Validate())
        return;
    // status is a local variable, so its address may stay in the global parameters only during the
    // scene() call. Both parameters are removed straight afterwards, before the new scene is
    // pushed.
    int status = NewResearchShowMainInfo::kFromEditor;
    SetGlobalParam("NewResearchInfo", survey);
    SetGlobalParam("NewResearchStatus", &status);
    CCScene* next = NewResearchShowMainInfo::scene();
    RemoveGlobalParam("NewResearchInfo");
    RemoveGlobalParam("NewResearchStatus");
    pendingAction = kQuestionRows;
    vqAppEntryFactories::PushOrTell(next, GetRscString("@research_edit_preview", ""));
}
