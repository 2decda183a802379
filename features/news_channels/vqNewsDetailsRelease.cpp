// Releasing the article the editor's preview shows: the checks, the files going up, the built-in cover of
// an article without one, and the post that the preview's mode asks for.
#include "app/public/CUploadFiles.h"
#include "app/public/vqUploadBatchRun.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "features/news_channels/vqNewsArticleForm.h"
#include "features/news_channels/vqNewsDetailsScene.h"
#include "features/news_channels/vqNewsEditCovers.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/content/CLCBGMusic.h"

#include <random>

using namespace cocos2d;

namespace {

// Must match the pictures news01.png to news08.png among the resources: a higher number could draw
// a name that has no file.
constexpr int kBuiltInCovers = 8;

void Tell(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

// The generator is seeded once and shared by later draws. A draw of 3 gives
// "ui/NewsScene/news03.png"; the zero is part of the fixed text, so the names fit one digit only.
std::string vqNewsDetailsScene::RandomCover() {
    static std::mt19937 draws{std::random_device{}()};
    std::uniform_int_distribution<int> number(1, kBuiltInCovers);
    return "ui/NewsScene/news0" + std::to_string(number(draws)) + ".png";
}

// Checks what a release cannot do without, in order, and tells only the first thing missing.
// Nothing is sent from here: the work goes on in onSendConfirmed after an OK.
void vqNewsDetailsScene::onSendClicked() {
    if (m_news.channelId == -1) {
        Tell("@msg_news_to_choose_channel");
        return;
    }
    if (m_news.columnId == -1) {
        Tell("@msg_news_to_choose_column");
        return;
    }
    if (!m_pContent || !m_pContent->items || m_pContent->items->count() == 0) {
        Tell("@msg_news_input_content");
        return;
    }
    // Decides the wording of the question only; the address of the post is chosen later, in
    // ReleasePath.
    const bool manager = m_nMode == kPreviewManager || m_nMode == kPreviewAudit || m_nMode == kPreviewCopy;
    GetDialogServices().ShowMsgBox(manager ? "@msg_news_is_manger_send" : "@msg_news_is_send", nullptr,
                                   kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqNewsDetailsScene::onSendConfirmed));
}

void vqNewsDetailsScene::onSendConfirmed(int, int buttonId, void*, void*) {
    // While a post is under way, a further OK is ignored.
    if (buttonId != vqAnswers::kOk || m_bPosting)
        return;
    m_pUploads = vqUploadBatchRun::RenewBatch(m_pUploads);
    // The cover is chosen before the batch is filled because AddUploads has to put its file in.
    // After a failed release titleImage and the flag are still set, so the next try sends the same
    // picture rather than drawing another.
    if (m_news.titleImage.empty() && !pickRandomCover()) {
        GetDialogServices().ShowMsgBox("@msg_uploadingrscfail", nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    const vqUploadBatchRun::Start started = vqUploadBatchRun::StartBatch(
        m_pUploads, AddUploads(), this, uploadbox_selector(vqNewsDetailsScene::onUploadEvent));
    // With nothing to upload no upload event will come, so the post is made here; otherwise it
    // waits for onUploadEvent.
    if (started == vqUploadBatchRun::Start::Nothing)
        postNews(m_news.newsId.empty() ? Release::New : Release::Update);
}

// Every file the article names must go up first, in every mode: an article released with one left behind
// would name what its readers cannot get. What came from the service is never read from this disk.
bool vqNewsDetailsScene::AddUploads() {
    // The first part that cannot add its files ends the filling with false, and StartBatch is
    // given that result.
    if (!m_pContent->CollectUploadFiles(m_pUploads))
        return false;
    if (m_pEditorMusic && !m_pEditorMusic->AddUploadFiles(m_pUploads))
        return false;
    if (m_pCovers && !m_pCovers->AddUploads(m_pUploads))
        return false;
    // The built-in cover is not among the editor's covers, so it is added by its own path; without
    // one the batch is complete as it stands.
    return !m_bBuiltInCover || m_pUploads->AddFile(m_news.titleImage.c_str(), kAppId, 0, false, 0, 0, 0, 0,
                                                   0) == CUploadFiles::kAdded;
}

// The flag follows the copy: if the copy fails, titleImage stays empty and the flag false, so the
// release stops and a later try draws again.
bool vqNewsDetailsScene::pickRandomCover() {
    m_news.titleImage = vqUploadBatchRun::CopyResourcePicture(RandomCover());
    m_bBuiltInCover = !m_news.titleImage.empty();
    return m_bBuiltInCover;
}

void vqNewsDetailsScene::onUploadEvent(int code, void*) {
    // Called for the batch's events; everything but the finished upload is passed over.
    if (!vqUploadBatchRun::UploadsDone(m_pUploads, code))
        return;
    // The body is written again now that its files are stored.
    if (!vqNewsArticleForm::WriteBody(m_pContent, m_pEditorMusic, &m_news.detail))
        return;
    postNews(m_news.newsId.empty() ? Release::New : Release::Update);
}

// A new article has one address whatever the mode. Only an update depends on who sends it:
// manager, auditor, or the author in the remaining modes.
const char* vqNewsDetailsScene::ReleasePath(Release kind) const {
    if (kind == Release::New)
        return "/edunews/addNewInfoRelease.ashx";
    if (m_nMode == kPreviewManager)
        return "/edunews/updateNewsInfoStatus2.ashx";
    if (m_nMode == kPreviewAudit)
        return "/edunews/updateNewsInfoStatus1.ashx";
    return "/edunews/updateNewsInfoRelease.ashx";
}

void vqNewsDetailsScene::postNews(Release kind) {
    // Checked again because the uploads take time: a second finish could arrive after the first
    // has already posted.
    if (m_bPosting)
        return;
    vqHttpParams form;
    vqNewsArticleForm::AddFields(m_news, &form);
    // The original author is named only for a copy posted as new, and only when his id is known.
    // An update by a manager or auditor names the channel he manages instead.
    if (kind == Release::New && m_nMode == kPreviewCopy && m_nReleaseCreator != 0)
        form.addInt("creatorid", m_nReleaseCreator);
    if (kind == Release::Update && (m_nMode == kPreviewManager || m_nMode == kPreviewAudit))
        form.addInt("mchaid", m_pHome ? m_pHome->GetManagedChannelId() : 0);
    if (!vqNewsChannelScreens::PostForm(this, ReleasePath(kind), &form,
                                        httpresponse_selector(vqNewsDetailsScene::onReleaseReply), nullptr,
                                        true))
        return;
    // Set only once the request has gone out. A failed reply clears it for another try; after a
    // success it stays set, since the screen is about to leave.
    m_bPosting = true;
    RememberChoices();
}

// The next article of this user starts where this one went.
void vqNewsDetailsScene::RememberChoices() {
    vqSettingsDocumentServices& settings = GetSettingsDocumentServices();
    vqJson* document = settings.GetUserSettingsDocument();
    // Without a settings document the choices are not kept, and the release goes on regardless.
    if (!document)
        return;
    document->setInt("news_def_channel", m_news.channelId);
    document->setInt("news_def_column", m_news.columnId);
    // A range of 0 or less is no choice, so the one remembered before is kept.
    if (m_news.range > 0)
        document->setInt("news_def_range", m_news.range);
    settings.SaveUserSettingsDocument();
}

void vqNewsDetailsScene::onReleaseReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        m_bPosting = false;
        return;
    }
    const char* msg = reply->getString("msg", "");
    const bool edited = m_nMode == kPreviewManager || m_nMode == kPreviewAudit;
    // A msg of "1" means that the article still waits for its audit, which applies only to
    // authors' releases. The null check is needed because a std::string must not be made from a
    // null pointer.
    const bool waits = !edited && std::string(msg ? msg : "") == "1";
    GetDialogServices().ShowMsgBox(waits ? "@msg_news_waiting_audit" : "@news_edit_successed", nullptr,
                                   kMsgBoxOk, this, msgbox_selector(vqNewsDetailsScene::onReleaseDone));
}

// The preview leaves with the editor under it, and with the article the edit started from.
void vqNewsDetailsScene::onReleaseDone(int, int, void*, void*) {
    // Relies on the order of the mode values: everything from kPreviewManager upward takes three
    // screens. The loop leaves the last scene standing, so with two scenes on the stack a count of
    // three pops just one.
    const int screens = m_nMode == kPreviewNew ? 2 : m_nMode >= kPreviewManager ? 3 : 1;
    CCDirector* director = CCDirector::sharedDirector();
    for (int i = 0; i < screens && director->getSceneStackCount() > 1; ++i)
        director->popScene();
}
