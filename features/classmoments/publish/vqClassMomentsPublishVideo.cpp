/*
 * Turns one picked video, the written text and a category into a class feed post. init binds the
 * layout and copies the video's edit record, and the first onEnter arranges the rows and builds
 * the video control. OK then runs OnConfirm, startUpload, onUploadStep and publish in turn. The
 * form and the member row work on the same m_post through its address, so the class id and
 * category must be set before the first onEnter. A running batch or a sending post counts as busy,
 * which blocks OK and the video choices.
 */
#include "features/classmoments/publish/vqClassMomentsPublishVideo.h"

#include "app/public/CResourceRef.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/classmoments/publish/vqClassMomentsChoicePanel.h"
#include "features/classmoments/publish/vqClassMomentsPostForm.h"
#include "features/classmoments/publish/vqClassMomentsPostSender.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kForceUpdate = "ForceUpdate";
// Steps reported to onUploadStep; another value, such as 1, lands in its default case and changes
// nothing.
enum UploadStep : int { kCancelled = 0, kFailed = 2, kFinished = 3 };

void ShowOkBox(const char* text) {
    vqClassMomentsPostForm::ShowOkBox(text);
}

}  // namespace

vqClassMomentsPublishVideo* vqClassMomentsPublishVideo::create() {
    auto* screen = new vqClassMomentsPublishVideo();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqClassMomentsPublishVideo::~vqClassMomentsPublishVideo() {
    // The flag is true wherever the batch may not have run to its end, and false once it has
    // reported failure or finish.
    vqDropUploadBatch(&m_pBatch, true);
    // The null checks matter because a failed init destroys the screen before the sender and
    // choices exist, and the video may never have been built.
    for (CCObject* kept : std::initializer_list<CCObject*>{m_pVideo, m_pSender, m_pChoices}) {
        if (kept)
            kept->release();
    }
}

bool vqClassMomentsPublishVideo::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!bindWidgets()) {
        CCLog("class moments: %s lacks its widgets", kLayout);
        return false;
    }
    // Kept as a pointer, not a value: publish writes 1 through it, so the opener's flag has to
    // outlive this screen. When null, that write is skipped.
    m_pRefresh = static_cast<char*>(GetGlobalParam(kForceUpdate));
    auto* run = static_cast<CCommonEditParamInfo*>(GetGlobalParam(CCommonEditParamInfo::kParamName));
    // The record is cloned because it is shown only at the first onEnter, when the global value
    // may no longer be there.
    if (run && run->resultJson)
        m_content.reset(run->resultJson->clone());
    m_pSender = vqClassMomentsPostSender::create();
    m_pSender->retain();
    m_pChoices = vqClassMomentsChoicePanel::create();
    m_pChoices->retain();
    return true;
}

// Fails when the video panel is missing or when the form or member row cannot bind; init then
// fails too, so later code uses m_pVideoPanel without a null check.
bool vqClassMomentsPublishVideo::bindWidgets() {
    m_pText = dynamic_cast<CLCEdit*>(FindControl("TextField_content"));
    m_pVideoPanel = CLCBase::AsControl(FindControl("Panel_video"));
    if (!m_pVideoPanel ||
        !m_form.Bind(this, m_pText, CLCBase::AsControl(FindControl("Button_choose_biaoqian")), &m_post) ||
        !m_members.Bind(CLCBase::AsControl(FindControl("Panel_record")),
                        CLCBase::AsControl(FindControl("Panel_more"))))
        return false;
    // The return button shares the back key's path, so it also closes an open panel before it
    // leaves the screen.
    m_form.BindButtons(
        CLCBase::AsControl(FindControl("return")), CLCBase::AsControl(FindControl("determine")),
        [this] { keyBackClicked(); }, [this] { OnConfirm(); });
    return true;
}

void vqClassMomentsPublishVideo::onEnter() {
    CEasyScene::onEnter();
    // onEnter runs again when the scene comes back to the front. A second showCategory would shift
    // the rows up once more.
    if (!m_bFirstEntry)
        return;
    m_bFirstEntry = false;
    showCategory();
    buildVideo();
}

void vqClassMomentsPublishVideo::showCategory() {
    const bool growth = m_post.IsGrowthRecord();
    const char* title = growth ? "@classspace_publish_title_growup" : "@classspace_publish_video_title";
    const char* hint = growth ? "@classspace_publish_text_growup" : "@classspace_publish_text_video";
    m_form.ShowTexts(dynamic_cast<CLCText*>(FindControl("Label_zi")), title, hint);
    if (growth) {
        m_form.ChooseLabel(0);
        m_members.Setup(m_post.classId, &m_post);
        return;
    }
    // Without the label and member rows the text and the video move up into their place.
    float height = 0;
    // The heights of the hidden rows add up: rows of 80 and 100 give 180, the distance the nodes
    // below move up and the height the video panel gains.
    for (const char* name : {"Button_choose_biaoqian", "Panel_record"}) {
        if (CCNode* row = FindControl(name)) {
            height += row->getContentSize().height;
            row->setVisible(false);
        }
    }
    if (CCNode* more = FindControl("Panel_more"))
        more->setVisible(false);
    for (const char* name : {"Panel_27", "TextField_content", "Panel_108"}) {
        if (CCNode* node = FindControl(name))
            node->setPositionY(node->getPositionY() + height);
    }
    // The panel grows here instead of moving. placeVideo measures from the panel's top, so this
    // must come before buildVideo.
    const CCSize panel = m_pVideoPanel->getContentSize();
    m_pVideoPanel->setContentSize(CCSize(panel.width, panel.height + height));
}

// With no record, or when no control comes out of it, m_pVideo stays null and OnConfirm refuses to
// post.
void vqClassMomentsPublishVideo::buildVideo() {
    if (!m_content)
        return;
    // The video was picked here: its local files are the user's own and go up with the post.
    CLCContentOriginScope own(vqContentOrigin::Own);
    m_pVideo = CLCBase::CreateFromJson(m_content.get(), m_pVideoPanel->getContentSize().width);
    m_content.reset();
    if (!m_pVideo)
        return;
    // The screen's own reference, given back in OnReturnVideoFile or the destructor.
    m_pVideo->retain();
    placeVideo(m_pVideo);
    m_pVideo->event.SetHandler(this, event_selector(vqClassMomentsPublishVideo::onVideoEvent), nullptr);
    m_pVideoPanel->addChild(m_pVideo);
    // A video of this computer shows its first frame, as the editor did; its name is kept.
    auto* video = dynamic_cast<CLCVideo*>(m_pVideo);
    if (video && video->localFile && !video->url.empty())
        video->InsertVideo(video->url.c_str());
}

// For a panel of 640 by 960, a 1920x1080 video gets a height of 360, while a 1080x1920 one would
// get about 1137 and is cut to 480.
void vqClassMomentsPublishVideo::placeVideo(CLCBase* control) {
    // The picture takes the panel's width at the video's proportions, at most half the panel high.
    const CCSize panel = m_pVideoPanel->getContentSize();
    auto* video = dynamic_cast<CLCVideo*>(control);
    // 16:9 stands in while the video's size is unknown, which also keeps a zero width out of the
    // division.
    float height = panel.width * 9 / 16;
    if (video && video->videoWidth > 0 && video->videoHeight > 0)
        height = panel.width * static_cast<float>(video->videoHeight) / static_cast<float>(video->videoWidth);
    height = std::min(height, panel.height / 2);
    if (video)
        video->maxHeight = height;
    control->BuildContent();
    // The time bar goes under the picture: the control is that much higher.
    const float shown = std::max(height, control->getContentSize().height);
    control->setContentSize(CCSize(panel.width, shown));
    // y counts from the bottom: with a panel height of 960 and 400 shown, the control sits at 560
    // and its top edge meets the panel's.
    control->setPosition(CCPoint(0, panel.height - shown));
}

bool vqClassMomentsPublishVideo::onVideoEvent(int id, void*, void*, void*) {
    switch (id) {
        case CLCBase::kEventItemTouch:
        case CLCVideo::kEventVideoTouch:
            OpenVideoChoices();
            return true;
        case CLCVideo::kEventFirstFrame:
            // The file's own size is known now.
            if (m_pVideo)
                placeVideo(m_pVideo);
            return false;
        default:
            return false;
    }
}

// The path chosen here decides the menu: until a video is picked on this screen only another pick
// is offered, afterwards also the cover from the current frame.
void vqClassMomentsPublishVideo::OpenVideoChoices() {
    if (IsBusy())
        return;
    vqDetachActiveEditor();
    const auto answer = [this](int choice) { OnVideoChoice(choice); };
    if (m_chosenVideoPath.empty()) {
        // Recording takes a camera this computer may not have: only the choice from its files is offered.
        if (m_pChoices->Open(this, kChoicesLayout, "Panel_17",
                             {{"Button_cancel", kKeep}, {"Button_select", kPickVideo}}, answer)) {
            if (CLCBase* record = m_pChoices->GetPanel()->FindByName("Button_photograph"))
                record->setVisible(false);
        }
        return;
    }
    if (m_pChoices->Open(
            this, kChoicesLayout, "Panel_18",
            {{"Button_yuandi", kPickVideo}, {"Button_preview", kCoverFromFrame}, {"Button_now", kKeep}},
            answer)) {
        if (auto* cover = dynamic_cast<CLCButton*>(m_pChoices->GetPanel()->FindByName("Button_preview")))
            cover->SetText(GetRscString("@classspace_setvideo_title", ""));
    }
}

// kKeep matches neither test, so the video stays as it is.
void vqClassMomentsPublishVideo::OnVideoChoice(int choice) {
    if (choice == kPickVideo) {
        // The pick asks for the storage permission itself.
        OnPickLocalVideoClicked(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        return;
    }
    auto* video = dynamic_cast<CLCVideo*>(m_pVideo);
    // The capture sits last in the condition so that it runs only for the cover choice; the
    // message appears when it yields no frame.
    if (choice == kCoverFromFrame && video && !video->CaptureCover(true))
        ShowOkBox(GetMsgString("@msg_classmoments_noframe"));
}

void vqClassMomentsPublishVideo::OnReturnVideoFile(const char* path) {
    // An empty result leaves the current video in place.
    if (!path || !*path)
        return;
    m_pChoices->Close();
    if (m_pVideo) {
        m_pVideo->removeFromParent();
        m_pVideo->release();
    }
    auto* video = CLCVideo::create();
    video->retain();
    video->contentOrigin = vqContentOrigin::Own;
    video->layoutWidth = m_pVideoPanel->getContentSize().width;
    video->editable = true;
    m_pVideo = video;
    video->InsertVideo(path);
    placeVideo(video);
    video->event.SetHandler(this, event_selector(vqClassMomentsPublishVideo::onVideoEvent), nullptr);
    m_pVideoPanel->addChild(video);
    // From here on OpenVideoChoices shows the fuller menu and OnConfirm accepts an empty text.
    m_chosenVideoPath = path;
}

CLCBase* vqClassMomentsPublishVideo::GetVideoChoices() const {
    return m_pChoices->GetPanel();
}

bool vqClassMomentsPublishVideo::IsBusy() const {
    return m_pBatch || m_pSender->IsSending();
}

void vqClassMomentsPublishVideo::keyBackClicked() {
    // Each press closes one layer: the video choices first, then the label pop-up, and the screen
    // only when neither was open.
    if (!m_pChoices->Close() && !m_form.CloseLabels())
        closeScreen();
}

void vqClassMomentsPublishVideo::closeScreen() {
    vqDropUploadBatch(&m_pBatch, true);
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only while this screen's scene is the running one; otherwise a late reply would take
    // another scene off the stack.
    if (director->getRunningScene() == getParent())
        director->popScene();
}

void vqClassMomentsPublishVideo::ChooseLabel(int label) {
    m_form.ChooseLabel(label);
}

void vqClassMomentsPublishVideo::OnConfirm() {
    if (IsBusy())
        return;
    vqDetachActiveEditor();
    // TakeText comes before the emptiness check because that check reads the text from m_post.
    if (!m_form.TakeText())
        return;
    // A video chosen here may go without words.
    if (m_post.text.empty() && m_chosenVideoPath.empty()) {
        ShowOkBox(vqClassMomentsPostForm::RscMessage("@moment_publish_empty"));
        return;
    }
    if (!m_pVideo) {
        ShowOkBox(GetMsgString("@msg_classmoments_novideo"));
        return;
    }
    // When the sender asks first, the upload continues from the callback. Time has passed by then,
    // so busy is tested again.
    if (m_pSender->AskBeforeResending([this] {
            if (!IsBusy())
                startUpload();
        }))
        return;
    startUpload();
}

// An empty cover is accepted but an empty "rsc" is not: the loop skips empty values, so the last
// line has to reject that case.
bool vqClassMomentsPublishVideo::NamesServerFilesOnly(vqJson* video) {
    for (const char* key : {"rsc", "preview"}) {
        const std::string text = video->getString(key, "");
        CResourceRef reference;
        if (!text.empty() &&
            (text.find("?local=") != std::string::npos ||
             !reference.Parse(text.c_str(), CResourceRef::Origin::Outside) || reference.GetId().empty()))
            return false;
    }
    return !std::string(video->getString("rsc", "")).empty();
}

void vqClassMomentsPublishVideo::startUpload() {
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    vqDropUploadBatch(&m_pBatch, true);
    CCObject* batch = uploads.CreateBatch();
    if (!batch)
        return;
    // m_pBatch is not set yet, so this early exit releases the batch itself and the screen does
    // not become busy.
    if (!m_pVideo->AddUploadFiles(batch)) {
        batch->release();
        return;
    }
    // A video already on the server needs no upload.
    if (uploads.GetFileCount(batch) == 0) {
        batch->release();
        publish();
        return;
    }
    // Stored before the start, so a step reported during the start already finds the batch and
    // IsBusy is true.
    m_pBatch = batch;
    uploads.StartWithWaitingBox(batch, this, (SEL_vqUploadStep)(&vqClassMomentsPublishVideo::onUploadStep));
}

void vqClassMomentsPublishVideo::onUploadStep(int step, void*) {
    switch (step) {
        case kCancelled:
            vqDropUploadBatch(&m_pBatch, true);
            break;
        case kFailed:
            vqDropUploadBatch(&m_pBatch, false);
            ShowOkBox(GetMsgString("@msg_uploadingrscfail"));
            break;
        case kFinished:
            // The batch goes before publishing; from then on the sender alone keeps the screen
            // busy.
            vqDropUploadBatch(&m_pBatch, false);
            publish();
            break;
        default:
            break;
    }
}

void vqClassMomentsPublishVideo::publish() {
    // m_post.video is a plain pointer into this object, so it lives in a member and lasts beyond
    // this call.
    m_savedVideo = std::make_unique<vqJson>();
    // A post never names a file only this computer holds.
    if (!m_pVideo->SaveToJson(m_savedVideo.get(), nullptr) || !NamesServerFilesOnly(m_savedVideo.get())) {
        ShowOkBox(GetMsgString("@msg_uploadingrscfail"));
        return;
    }
    m_post.video = m_savedVideo.get();
    m_pSender->Send(m_post, [this](vqClassMomentsPostSender::Outcome outcome) {
        // A refused post leaves the screen open for another try. Every other outcome sets the
        // feed's flag, but only Published closes the screen.
        if (outcome == vqClassMomentsPostSender::Outcome::Refused)
            return;
        if (m_pRefresh)
            *m_pRefresh = 1;
        if (outcome == vqClassMomentsPostSender::Outcome::Published)
            closeScreen();
    });
}
