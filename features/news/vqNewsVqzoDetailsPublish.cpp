/*
 * Takes a previewed article from the publish or draft button to the service. UploadAndSave finds a
 * cover if one is needed and starts the uploads; when they are done, or there are none, SendSave
 * creates or modifies the article, and AfterSave publishes it, passes its audit or reports a saved
 * draft. The steps are joined by reply handlers, so what must survive between them lives in
 * members: m_article, m_pUploads and m_bPublishAfterSave. A failed step ends the chain.
 */
#include "app/public/vqUploadBatchRun.h"
#include "app/public/CUploadFiles.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/news/vqNewsArticleSave.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/base/CLCBase.h"

#include <random>

using namespace cocos2d;
using Scene = vqNewsVqzoDetailsScene;

namespace {

constexpr const char* kRandomCoverPath = "/information/Common.ashx?m=GetRandomCoverImages";
constexpr const char* kDefaultColumnKey = "news_vqzo_def_column";
constexpr int kDefaultCovers = 8;
constexpr int kEditedPreviewScreens = 3;
constexpr int kNewPreviewScreens = 2;
constexpr int kPublishTooEarly = 5;

// The next article of this user starts in the column he last published to.
void RememberColumn(int columnId) {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    if (!settings)
        return;
    settings->setInt(kDefaultColumnKey, columnId);
    GetSettingsDocumentServices().SaveUserSettingsDocument();
}

}  // namespace

std::string Scene::DefaultCoverPicture() {
    // Static, so the generator is seeded once and goes on drawing. A draw of 3 gives news03.png;
    // the fixed "0" suits numbers of one digit only.
    static std::mt19937 draws{std::random_device{}()};
    std::uniform_int_distribution<int> number(1, kDefaultCovers);
    return "ui/NewsVqzoScene/news0" + std::to_string(number(draws)) + ".png";
}

void Scene::SetOwnFiles(std::set<std::string> files) {
    m_ownFiles = std::move(files);
}

// Null if there is no editor or it is of another type, so the result has to be tested.
CMultiContentEdit* Scene::ContentEditor() const {
    return dynamic_cast<CMultiContentEdit*>(m_pContentEditor);
}

void Scene::Publish() {
    // Editing an article that is already published needs only the save, with no audit or
    // publishing after it.
    m_bPublishAfterSave = !(m_nMode == kPreviewEdited && m_article.auditstate == kPublishedState);
    if (m_article.columnid == -1) {
        vqNewsScreens::ShowNotice("@msg_news_to_choose_column");
        return;
    }
    // Only an empty list is refused; a page without editor items goes on.
    if (m_pEditorItems && m_pEditorItems->count() == 0) {
        vqNewsScreens::ShowNotice("@msg_news_input_content");
        return;
    }
    GetDialogServices().ShowMsgBox("@msg_news_is_manger_send", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Scene::OnPublishAnswer));
}

void Scene::OnPublishAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        UploadAndSave(true);
}

void Scene::SaveDraft() {
    m_bPublishAfterSave = false;
    UploadAndSave(false);
}

void Scene::UploadAndSave(bool randomCover) {
    // Ends here on the first pass; OnRandomCover fills the image and calls again, and the second
    // pass goes on to the uploads. Drafts skip this and may have no cover.
    if (randomCover && m_article.image.empty()) {
        Post(vqNewsRequest::PathOnly(kRandomCoverPath), &Scene::OnRandomCover, nullptr, true);
        return;
    }
    m_pUploads = vqUploadBatchRun::RenewBatch(m_pUploads);
    bool collected = true;
    for (unsigned i = 0; collected && m_pEditorItems && i < m_pEditorItems->count(); ++i)
        collected = static_cast<CLCBase*>(m_pEditorItems->objectAtIndex(i))->AddUploadFiles(m_pUploads);
    // The call stands left of && so that the cover is added even if an item before it failed.
    collected = vqNewsArticleSave::AddCoverUploads(m_article, m_ownFiles, m_pUploads) && collected;
    if (vqUploadBatchRun::StartBatch(m_pUploads, collected, this, uploadbox_selector(Scene::OnUploadEvent)) ==
        vqUploadBatchRun::Start::Nothing)
        SendSave();
}

// Without the service's cover the article takes one of the program's own, copied so it can go up.
void Scene::OnRandomCover(int status, vqHttpResponse* response, void*) {
    --m_nOutstanding;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    m_article.image = reply && reply->getInt("result", -1) == 0 ? reply->getString("data", "") : "";
    if (m_article.image.empty()) {
        m_article.image = vqUploadBatchRun::CopyResourcePicture(DefaultCoverPicture());
        if (m_article.image.empty()) {
            GetDialogServices().ShowMsgBox("@msg_uploadingrscfail", nullptr, kMsgBoxOk, nullptr, nullptr);
            return;
        }
        // AddCoverUploads is given this set, so the copy must be in it before UploadAndSave runs
        // again.
        m_ownFiles.insert(m_article.image);
    }
    UploadAndSave(true);
}

void Scene::OnUploadEvent(int code, void*) {
    if (!vqUploadBatchRun::UploadsDone(m_pUploads, code))
        return;
    // The uploads gave the content's items their stored names.
    if (CMultiContentEdit* content = ContentEditor())
        if (!vqNewsArticleSave::SaveContent(content, &m_article))
            return;
    SendSave();
}

void Scene::SendSave() {
    // An article without an id has never been saved, so it is created. The column is remembered as
    // soon as the request is out, without waiting for the reply.
    const bool modify = !m_article.informationid.empty();
    if (!Post(vqNewsArticleSave::Request(m_article), modify ? &Scene::OnModifyReply : &Scene::OnCreateReply,
              nullptr, true))
        return;
    RememberColumn(m_article.columnid);
}

void Scene::OnCreateReply(int status, vqHttpResponse* response, void*) {
    --m_nOutstanding;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    if (!reply)
        return;
    // Without "data" the id stays empty, and AfterSave then reports a draft even if publishing was
    // asked for.
    if (vqJson* data = reply->getObject("data", false)) {
        m_article.informationid = data->getString("informationid", "");
        m_article.context = data->getString("context", "");
    }
    AfterSave(false);
}

void Scene::OnModifyReply(int status, vqHttpResponse* response, void*) {
    --m_nOutstanding;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::ErrorCodes, status, response, this,
                                     msgbox_selector(Scene::OnAuditBoxClosed));
    if (!reply)
        return;
    // AuditPass sends this text, so it is stored before AfterSave.
    m_article.context = reply->getString("data", "");
    AfterSave(true);
}

void Scene::AfterSave(bool modified) {
    if (m_bPublishAfterSave && !m_article.informationid.empty()) {
        if (m_nMode == kPreviewEdited)
            AuditPass();
        else
            Post(vqNewsRequest(vqNewsPaths::kDetail, "PublishInformation")
                     .Number("columnid", m_article.columnid)
                     .Text("informationid", m_article.informationid),
                 &Scene::OnPublishReply, nullptr, true);
        return;
    }
    const char* saved =
        modified && m_nMode == kPreviewEdited ? "@news_edit_successed" : "@msg_news_save_2_draft";
    GetDialogServices().ShowMsgBox(saved, nullptr, kMsgBoxOk, this,
                                   msgbox_selector(Scene::OnClosePreviewBox));
}

void Scene::OnPublishReply(int status, vqHttpResponse* response, void*) {
    --m_nOutstanding;
    // Publishing before the column's opening time: the service says when, and the preview stays.
    if (vqJson* early = ParseHttpJson(status, response, 0, 0, 0, false)) {
        vqJson* data = early->getObject("data", false);
        // Both signs are needed: result 5 and a start time of at least 1. Result 5 without a time
        // goes on to the ordinary error check below, whose box closes the preview.
        if (early->getInt("result", -1) == kPublishTooEarly && data && data->getInt64("starttime", 0) >= 1) {
            GetDialogServices().HideWaitingBox();
            vqNewsShowFailure(early->getString("msg", ""));
            return;
        }
    }
    if (!vqNewsCheckReply(vqNewsCheck::ErrorCodes, status, response, this,
                          msgbox_selector(Scene::OnClosePreviewBox)))
        return;
    // Only a new article from someone who is not a manager still waits for an audit.
    const bool waits = m_nMode == kPreviewNew && !m_bManager;
    GetDialogServices().ShowMsgBox(waits ? "@msg_news_waiting_audit" : "@news_edit_successed", nullptr,
                                   kMsgBoxOk, this, msgbox_selector(Scene::OnClosePreviewBox));
}

// The button does not matter here. An edited preview closes three screens, a new one two, any
// other mode one.
void Scene::OnClosePreviewBox(int, int, void*, void*) {
    vqNewsScreens::PopScenes(m_nMode == kPreviewEdited ? kEditedPreviewScreens
                             : m_nMode == kPreviewNew  ? kNewPreviewScreens
                                                       : 1);
}
