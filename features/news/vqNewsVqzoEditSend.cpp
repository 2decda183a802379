/*
 * Carries the editor's input into m_article and from there to the news service or to the preview.
 * Publish and preview take the same path, validateInput and then StartUpload, and differ in the
 * two flags and in whether the content's files are uploaded. GoOn is reached directly when there
 * is nothing to upload, otherwise from onUploadEvent, and m_bPreview decides where it leads. A
 * sent article ends in onSaveReply, whose boxes close the screen through OnClosingBox.
 */
#include "app/public/vqUploadBatchRun.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqUploadWaitingBox.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsArticleSave.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsTexts.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoEditScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsVqzoEditScene;

namespace {

// A missing edit or a null text gives an empty string, since building a std::string from null is
// undefined.
std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

// The summary is one line on every list it shows in.
std::string OneLine(std::string text) {
    // The characters are removed, not replaced by spaces: "a\r\nb" becomes "ab".
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
    return text;
}

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

}  // namespace

bool Scene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            onBackClicked();
            break;
        case kPublish:
            onPublishClicked();
            break;
        case kPreview:
            onPreviewClicked();
            break;
        case kAddCover:
            onAddCoverClicked();
            break;
        default:
            return false;
    }
    return true;
}

bool Scene::onContentEvent(int id, void* p1, void*, void*) {
    if (id != CMultiContentEdit::kEventPageTitle || !p1)
        return false;
    // The title reported by the content editor replaces whatever the title field holds.
    m_pTitle->SetPlainText(static_cast<const char*>(p1));
    return true;
}

void Scene::onPublishClicked() {
    // Set by a click on publish and used up in sendArticle, so one click sends the article at most
    // once.
    m_bSubmit = true;
    m_bPreview = false;
    if (validateInput())
        StartUpload(true);
}

void Scene::onPreviewClicked() {
    m_bPreview = true;
    if (validateInput())
        StartUpload(false);
}

// Checks the column, the title and the content in that order and tells only the first refusal.
// m_article is written only after all three have passed, so a refused attempt leaves it unchanged.
bool Scene::validateInput() {
    if (!m_pHome || !m_pContent)
        return false;
    const vqNewsColumn* column = GetColumn();
    const char* refusal = nullptr;
    if (!column || column->columnid == -1)
        refusal = "@msg_news_choose_column";
    else if (TextOf(m_pTitle).empty())
        refusal = "@msg_news_enter_news_title";
    else if (m_pContent->IsEmpty())
        refusal = "@news_edit_emptycontent";
    if (refusal) {
        vqNewsScreens::ShowNotice(refusal);
        return false;
    }
    m_article.columnid = column->columnid;
    m_article.image = getCoverImagesJson();
    // A choice of every segment is sent as an empty list. With four segments, four chosen ids give
    // an empty list and three give those three. Only the counts are compared.
    const bool everySegment = m_segmentIds.size() == m_pHome->GetSegments().size();
    m_article.segment = everySegment ? std::vector<int>() : m_segmentIds;
    m_article.title = TextOf(m_pTitle);
    m_article.source = TextOf(m_pSource);
    m_article.summary = OneLine(TextOf(m_pSummary));
    // Without the range row the first two switches count as on and the last two as off. The row is
    // tested first, so the check buttons are not touched once it is gone.
    m_article.vote = !RangeRowShown() || m_pVote->checked;
    m_article.good = !RangeRowShown() || m_pGood->checked;
    m_article.saveOption1 = RangeRowShown() && m_pNoGap->checked;
    m_article.saveOption2 = RangeRowShown() && m_pNoViewer->checked;
    return true;
}

// A preview shows the content's local items as they are; only a publish sends their files up.
void Scene::StartUpload(bool withContent) {
    m_pUploads = vqUploadBatchRun::RenewBatch(m_pUploads);
    // A failure to collect does not end the method here; it is remembered and handed to StartBatch
    // with the result for the covers.
    bool collected = !withContent || m_pContent->CollectUploadFiles(m_pUploads);
    if (!SaveContent())
        return;
    // The call stands left of the && so that the covers are added even when collecting the content
    // has failed.
    collected = vqNewsArticleSave::AddCoverUploads(m_article, OwnCoverFiles(), m_pUploads) && collected;
    // Only an empty batch goes on from here. When uploads are running, onUploadEvent continues.
    if (vqUploadBatchRun::StartBatch(m_pUploads, collected, this, uploadbox_selector(Scene::onUploadEvent)) ==
        vqUploadBatchRun::Start::Nothing)
        GoOn();
}

bool Scene::SaveContent() {
    return vqNewsArticleSave::SaveContent(m_pContent, &m_article);
}

void Scene::GoOn() {
    if (m_bPreview)
        showPreview();
    else
        sendArticle();
}

void Scene::onUploadEvent(int code, void*) {
    // The content is saved a second time, so that m_article holds it as it stands after the
    // uploads. The order matters: nothing is saved or sent before the batch is done.
    if (vqUploadBatchRun::UploadsDone(m_pUploads, code) && SaveContent())
        GoOn();
}

void Scene::sendArticle() {
    if (!m_bSubmit)
        return;
    m_bSubmit = false;
    // An article without an id is a new one and is marked by 0, which is none of the audit states.
    // For a change, the state travels with the request, so the reply is judged by the state at
    // sending.
    const bool modify = !m_article.informationid.empty();
    const vqNewsRequest request = vqNewsArticleSave::Request(m_article);
    if (request.Send(this, httpresponse_selector(Scene::onSaveReply),
                     AsData(modify ? m_article.auditstate : 0)))
        vqNewsScreens::ShowWaiting();
}

void Scene::onSaveReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    if (!reply)
        return;
    // A reply without a result counts as -1 and so cannot pass for a success.
    const int outcome = reply->getInt("result", -1);
    // A code with a text of its own ends the editing, as its box closes the screen on OK. Any
    // other failure shows the service's message and leaves the editor open.
    if (const std::string codeText = vqNewsErrorText(outcome); !codeText.empty()) {
        GetDialogServices().ShowMsgBox(codeText.c_str(), nullptr, kMsgBoxOk | kMsgBoxFailIcon, this,
                                       msgbox_selector(Scene::OnClosingBox));
        return;
    }
    if (outcome != 0) {
        vqNewsShowFailure(reply->getString("msg", ""));
        return;
    }
    const intptr_t state = reinterpret_cast<intptr_t>(userData);
    const char* success = nullptr;
    if (state == 0) {
        // For a new article the data is an object with the id and the stored content; for a
        // changed one it is the content text itself. Keeping the id makes m_article count as an
        // existing article from here on.
        if (vqJson* data = reply->getObject("data", false)) {
            m_article.informationid = data->getString("informationid", "");
            m_article.context = data->getString("context", "");
            success = "@msg_news_save_2_draft";
        }
    } else if (state == kDraft || state == kRejected) {
        m_article.context = reply->getString("data", "");
        success = state == kDraft ? "@msg_news_save_2_draft" : "@msg_news_save_2_unpass";
    }
    if (success)
        GetDialogServices().ShowMsgBox(success, nullptr, kMsgBoxOk, this,
                                       msgbox_selector(Scene::OnClosingBox));
}

void Scene::OnClosingBox(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        vqNewsScreens::Pop(this);
}

void Scene::showPreview() {
    CCScene* scene = vqNewsVqzoDetailsScene::scene(m_pContent);
    // The details screen is reached through the scene's user object. If there is none, the article
    // is not handed over, and PushOrTell still gets the scene pointer, which may be null.
    auto* details = scene ? dynamic_cast<vqNewsVqzoDetailsScene*>(scene->getUserObject()) : nullptr;
    if (details) {
        details->SetArticle(m_article,
                            m_nMode == kFromDetails ? vqNewsVqzoDetailsScene::kPreviewEdited
                                                    : vqNewsVqzoDetailsScene::kPreviewNew,
                            m_pContent->items);
        // Tells the details screen which covers are files picked on this device and which are the
        // service's references.
        details->SetOwnFiles(OwnCoverFiles());
    }
    vqNewsScreens::PushOrTell(scene);
}
