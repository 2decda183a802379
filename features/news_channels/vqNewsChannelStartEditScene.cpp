/*
 * Lets the user place one picture per screen ratio under a frame and stores the result as a JSON
 * text on the server. The source set before entry is either one new picture shared by all ratios
 * or a stored text whose pictures are downloaded when they are not on disk; clip views are then
 * built over the same area. A save or a deletion first uploads the pictures picked here, then
 * posts the text, and the reply updates the channel record and closes the screen. The Ratio array
 * is the shared state: ratio numbers run from 1 to 3, array indexes from 0 to 2.
 */
#include "features/news_channels/vqNewsChannelStartEditScene.h"

#include "app/public/CResourceRef.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqUploadBatchRun.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelEditScene.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsCoverUpload.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CCLayerRectangle.h"
#include "ui/scene/vqInitScreen.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"

#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsChannelStartEditScene;

namespace {

// These values travel through the handlers' user data pointer and are cast back in OnButton.
enum Button : intptr_t { kBack = 1, kSave, kPicture };
enum Send : int { kSaving = 0, kDeleting = 1 };
// Same order as kRatioNames and m_ratios, because one index is used for all three.
constexpr const char* kTemplates[Scene::kRatios] = {"Image_16x9", "Image_4x3", "Image_3x2"};
constexpr int kFrameZ = 10;
constexpr int kFrameLine = 4;
constexpr GLubyte kFrameOpacity = 100;

CCLayerRectangle* MakeOutline(const ccColor3B& color) {
    CCLayerRectangle* outline = CCLayerRectangle::create();
    outline->setColor(color);
    outline->setOpacity(kFrameOpacity);
    outline->m_nLineWidth = kFrameLine;
    return outline;
}

// A reference from the server names a cached download, never a file of ours.
std::string LocalCopy(const std::string& file, bool picked) {
    // The origin tells CResourceRef how far to believe the name: a file picked here is the
    // program's own, a name out of the stored text comes from outside.
    const CResourceRef reference(file.c_str(),
                                 picked ? CResourceRef::Origin::Program : CResourceRef::Origin::Outside);
    // An empty result means there is no usable file; ReadSource drops the picture then.
    return reference.IsEmpty() ? std::string() : reference.GetLocalPath();
}

}  // namespace

Scene* Scene::create() {
    return vqInitScreen(new vqNewsChannelStartEditScene());
}

CCScene* Scene::scene(int channelId, const std::string& source, bool newPicture, int ratio) {
    Scene* screen = create();
    if (!screen)
        return nullptr;
    // This has to happen before the scene is entered, since the first onEnter reads the source.
    screen->setSource(channelId, source, newPicture, ratio);
    return SceneHolding(screen);
}

// Downloads, uploads and requests all hold this screen as their target, so each is ended here; a
// late callback would otherwise reach a destroyed object.
Scene::~vqNewsChannelStartEditScene() {
    for (Ratio& ratio : m_ratios) {
        ReleaseDownload(ratio);
        if (ratio.view)
            ratio.view->Unregister();
    }
    DropBatch();
    vqApp::CancelRequestsOf(this);
}

void Scene::setSource(int channelId, const std::string& source, bool newPicture, int ratio) {
    m_nChannelId = channelId;
    m_strSource = source;
    m_bNewPicture = newPicture;
    // A ratio outside 1 to 3, such as 0 or 4, becomes 1, which keeps every later
    // m_ratios[m_nCurrent - 1] inside the array.
    m_nCurrent = ratio >= 1 && ratio <= kRatios ? ratio : 1;
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    for (auto [name, button] : {std::pair{"Button_back", kBack}, std::pair{"Button_22_0", kSave},
                                std::pair{"Button_19_3", kPicture}}) {
        CLCBase* control = CLCBase::AsControl(FindControl(name));
        if (!control)
            return false;
        control->event.SetHandler(this, event_selector(Scene::OnButton), reinterpret_cast<void*>(button));
    }
    for (int i = 0; i < kRatios; ++i) {
        m_templates[i] = CLCBase::AsControl(FindControl(kTemplates[i]));
        // All three templates are required, because buildClipViews and FrameBox read their sizes
        // without a null check.
        if (!m_templates[i])
            return false;
        if (auto* image = dynamic_cast<CLCImage*>(m_templates[i]))
            image->SetImageFile("");
    }
    CCNode* bar = FindControl("Image_2");
    if (!bar)
        return false;
    // The picture area runs from the bottom of the screen up to the bar's position, so this y is
    // also its height.
    m_fAreaHeight = bar->getPositionY();
    return true;
}

void Scene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // onEnter runs again when a scene pushed above this one is popped. Setting up twice would put
    // the source's files back over pictures picked since.
    if (!first)
        return;
    // Hidden templates are still in use: their content sizes give the frame sizes.
    for (CLCBase* pattern : m_templates)
        pattern->setVisible(false);
    if (m_bNewPicture) {
        // All ratios name the same file but get a view of their own, so each can be placed
        // differently. There is no saved rectangle to restore in this case.
        for (Ratio& ratio : m_ratios) {
            ratio.file = vqUploadBatchRun::CopiedFileReference(m_strSource);
            ratio.picked = true;
        }
        buildClipViews(0);
        return;
    }
    ReadSource();
    StartDownloads();
    // With nothing to wait for the views are built now; otherwise onPictureDownloaded does it
    // after the last download.
    if (!DownloadsRunning()) {
        buildClipViews(0);
        restoreClipRects();
    }
}

void Scene::ReadSource() {
    vqJson text;
    // An empty or unreadable text leaves every ratio without a file, and the user starts with no
    // picture.
    if (m_strSource.empty() || !text.parse(m_strSource.c_str()))
        return;
    for (int i = 0; i < kRatios; ++i) {
        vqJson* member = text.getObject(kRatioNames[i], false);
        if (!member)
            continue;
        m_ratios[i].file = member->getString("file", "");
        // Missing numbers are read as 0; restoreClipRects asks IsUsable before it applies the
        // rectangle.
        m_ratios[i].saved = {member->getFloat("x", 0), member->getFloat("y", 0), member->getFloat("w", 0),
                             member->getFloat("h", 0)};
        // A reference that names no download of ours is no picture.
        if (LocalCopy(m_ratios[i].file, false).empty())
            m_ratios[i].file.clear();
    }
}

void Scene::StartDownloads() {
    for (Ratio& ratio : m_ratios) {
        if (ratio.file.empty() || vq_file_exists(LocalCopy(ratio.file, false).c_str()))
            continue;
        CDownloadTask* task = CDownloadTask::create();
        if (!task || !task->Init(ratio.file.c_str())) {
            // Without a file name the ratio counts as having no picture, so the others can still
            // be shown.
            ratio.file.clear();
            continue;
        }
        // This reference is given back in ReleaseDownload.
        task->retain();
        ratio.download = task;
        // The task is its own user data, which is how onPictureDownloaded finds the ratio it
        // belongs to.
        task->SetHandler(this, event_selector(Scene::onPictureDownloaded), task);
        task->Start();
    }
}

bool Scene::DownloadsRunning() const {
    for (const Ratio& ratio : m_ratios)
        if (ratio.download)
            return true;
    return false;
}

void Scene::ReleaseDownload(Ratio& ratio) {
    if (!ratio.download)
        return;
    CDownloadTask* task = ratio.download;
    // The field is cleared first so that DownloadsRunning stops counting this ratio, and the
    // handler is taken off before Cancel so that cancelling cannot call back into the screen.
    ratio.download = nullptr;
    task->SetHandler(nullptr, nullptr, nullptr);
    task->Cancel();
    task->release();
}

// A picture that cannot come is dropped; the others are shown once every download has ended.
bool Scene::onPictureDownloaded(int id, void*, void*, void* userData) {
    // Other events, which do not end the download, are ignored.
    if (id != CBackgroundTask::kDone && id != CBackgroundTask::kFailed)
        return true;
    for (int i = 0; i < kRatios; ++i) {
        Ratio& ratio = m_ratios[i];
        if (ratio.download != userData)
            continue;
        ReleaseDownload(ratio);
        if (id == CBackgroundTask::kFailed) {
            ratio.file.clear();
            std::string text;
            FormatMsgString(&text, "@msg_news_download_type_pic_false", kRatioNames[i]);
            GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxFailIcon, nullptr, nullptr);
        }
    }
    // With two downloads, the end of the first still leaves one running and nothing is built; the
    // end of the second builds the views for both. A failed ratio has lost its file and gets no
    // view.
    if (!DownloadsRunning()) {
        buildClipViews(0);
        restoreClipRects();
    }
    return true;
}

// The argument is a ratio number from 1 to 3, or 0 for every ratio. Ratios that already have a
// view are skipped, so a picture the user has placed is not disturbed; to replace one, drop its
// view first.
void Scene::buildClipViews(int only) {
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    for (int i = 0; i < kRatios; ++i) {
        Ratio& ratio = m_ratios[i];
        if ((only && only != i + 1) || ratio.file.empty() || ratio.view)
            continue;
        vqNewsClipImageView* view = vqNewsClipImageView::create(CCSize(screen.width, m_fAreaHeight));
        if (!view)
            break;
        view->setPosition(CCPointZero);
        addChild(view, 0);
        // Noted before the picture is loaded; a view that ends up without a picture is left out of
        // the text by the GetPicture test in buildStartPictureJson.
        ratio.view = view;
        if (!view->ShowPicture(LocalCopy(ratio.file, ratio.picked), m_templates[i]->getContentSize()))
            break;
    }
    MakeFrame();
    // The views lie on top of each other, so just the current one is visible and takes touches.
    for (int i = 0; i < kRatios; ++i)
        if (vqNewsClipImageView* view = m_ratios[i].view) {
            view->setVisible(i + 1 == m_nCurrent);
            view->setTouchEnabled(i + 1 == m_nCurrent);
        }
    placeFrame(m_nCurrent);
}

void Scene::MakeFrame() {
    if (m_pFrame)
        return;
    m_pFrame = MakeOutline(ccc3(255, 255, 255));
    m_pInnerFrame = MakeOutline(ccc3(0, 0, 0));
    addChild(m_pFrame, kFrameZ);
    // As a child of the white outline, the black one moves along with it.
    m_pFrame->addChild(m_pInnerFrame, kFrameZ);
}

// The frame of the ratio, centred in the ratio's view (world box).
CCRect Scene::FrameBox(int ratio) {
    // For a view of 640 by 800 and a frame of 640 by 360 the corner is (0, 220) before it is
    // turned into world coordinates.
    const CCSize frame = m_templates[ratio - 1]->getContentSize();
    const CCSize view(CCDirector::sharedDirector()->getWinSize().width, m_fAreaHeight);
    const CCPoint corner((view.width - frame.width) / 2, (view.height - frame.height) / 2);
    return CCRect(convertToWorldSpace(corner).x, convertToWorldSpace(corner).y, frame.width, frame.height);
}

void Scene::placeFrame(int ratio) {
    if (!m_pFrame)
        return;
    if (ratio < 1 || ratio > kRatios) {
        m_pFrame->setPosition(CCPointZero);
        return;
    }
    const CCRect box = FrameBox(ratio);
    m_pFrame->setContentSize(box.size);
    // FrameBox answers in world coordinates, while a child's position is given in its parent's.
    m_pFrame->setPosition(convertToNodeSpace(box.origin));
    // The inner outline sits one line width inside: a frame of 640 by 360 with lines of 4 gives
    // 632 by 352 at (4, 4).
    m_pInnerFrame->setContentSize(CCSize(box.size.width - 2 * kFrameLine, box.size.height - 2 * kFrameLine));
    m_pInnerFrame->setPosition(ccp(kFrameLine, kFrameLine));
}

// A saved rectangle that cannot be restored leaves the default placement.
void Scene::restoreClipRects() {
    // Runs after buildClipViews, since the rectangles are applied to existing views.
    for (int i = 0; i < kRatios; ++i)
        if (m_ratios[i].view && m_ratios[i].saved.IsUsable())
            m_ratios[i].view->Restore(m_ratios[i].saved, FrameBox(i + 1));
}

vqNewsClipImageView* Scene::ViewOf(int ratio) const {
    return ratio >= 1 && ratio <= kRatios ? m_ratios[ratio - 1].view : nullptr;
}

std::string Scene::buildStartPictureJson() {
    vqJson text;
    bool any = false;
    for (int i = 0; i < kRatios; ++i) {
        Ratio& ratio = m_ratios[i];
        // Ratios without a loaded picture and deleted ones are left out, which is how a deletion
        // reaches the server.
        if (!ratio.view || !ratio.view->GetPicture() || ratio.deleted)
            continue;
        // The placement is read from the view at this moment, so two calls differ if the user
        // moved the picture in between.
        const vqNewsClipRect rect = ratio.view->Read(FrameBox(i + 1));
        vqJson* member = text.getObject(kRatioNames[i], true);
        member->setString("file", ratio.file.c_str());
        member->setFloat("x", rect.x);
        member->setFloat("y", rect.y);
        member->setFloat("w", rect.w);
        member->setFloat("h", rect.h);
        any = true;
    }
    std::string out;
    // No ratio with a picture gives an empty string, not an empty JSON object.
    return any && text.toString(&out) ? out : std::string();
}

bool Scene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (static_cast<Button>(reinterpret_cast<intptr_t>(userData))) {
        case kBack:
            vqNewsChannelScreens::Pop(this);
            break;
        case kSave:
            onSaveClicked();
            break;
        case kPicture: {
            const Ratio& current = m_ratios[m_nCurrent - 1];
            // The delete entry is offered just when the current ratio has a picture view that is
            // not deleted yet.
            m_popup.Open(this, current.view && !current.deleted ? "@news_delete_home_pic" : nullptr,
                         [this](vqAvatarChooser::Choice choice) { onPictureChoice(choice); });
            break;
        }
    }
    return true;
}

void Scene::onPictureChoice(int choice) {
    if (choice == vqAvatarChooser::kTakePhoto) {
        // The inherited handlers are called as if their own buttons had been clicked; a picked
        // file comes back through OnReturnFile.
        OnTakePhotoClicked(nullptr, vqEvents::kClicked);
    } else if (choice == vqAvatarChooser::kPickPicture) {
        OnInsertImageClicked(nullptr, vqEvents::kClicked);
    } else if (choice == vqAvatarChooser::kClear) {
        Ratio& current = m_ratios[m_nCurrent - 1];
        if (current.view)
            current.view->Unregister();
        // Must be set before sending, because the text is built from these flags. The text covers
        // all ratios, so a deletion also stores the current placement of the others.
        current.deleted = true;
        UploadThenSend(kDeleting);
    }
}

void Scene::OnReturnBuf(const vqReturnRecord& result) {
    if (vqNewsCoverUpload::RefusedAnimated(result))
        return;
    // The picture is placed under the frame here, never cropped first.
    clipRequired = false;
    CEasyScene::OnReturnBuf(result);
}

void Scene::OnReturnFile(const char* path, int, int) {
    if (!path || !*path)
        return;
    Ratio& current = m_ratios[m_nCurrent - 1];
    // The old view has to go first, or buildClipViews would skip this ratio and keep the old
    // picture.
    DropView(current);
    // The pick hands over the bare name of the program's own copy.
    current.file = vqUploadBatchRun::CopiedFileReference(path);
    current.picked = true;
    // A new pick after a deletion brings the ratio back into the saved text.
    current.deleted = false;
    buildClipViews(m_nCurrent);
}

void Scene::DropView(Ratio& ratio) {
    if (!ratio.view)
        return;
    // The pointer is cleared last, since removal from the parent can free the view.
    ratio.view->Unregister();
    ratio.view->removeFromParent();
    ratio.view = nullptr;
}

void Scene::onSaveClicked() {
    // Index 0 is 16x9, the one ratio a save insists on; the other two may be empty.
    if (m_ratios[0].file.empty() || !m_ratios[0].view || m_ratios[0].deleted) {
        GetDialogServices().ShowMsgBox("@msg_news_mast_have_pic16x9", nullptr, kMsgBoxFailIcon, nullptr,
                                       nullptr);
        return;
    }
    UploadThenSend(kSaving);
}

// Only pictures picked here go up, each file once; what came from the server is stored already.
void Scene::UploadThenSend(int userData) {
    m_pBatch = vqUploadBatchRun::RenewBatch(m_pBatch);
    bool collected = true;
    for (int i = 0; i < kRatios; ++i) {
        const Ratio& ratio = m_ratios[i];
        bool seen = false;
        // When one new picture serves all ratios, index 0 adds the file and indexes 1 and 2 find
        // it seen, so it is uploaded once.
        for (int k = 0; k < i; ++k)
            seen = seen || (m_ratios[k].picked && !m_ratios[k].deleted && m_ratios[k].file == ratio.file);
        if (ratio.picked && !ratio.deleted && ratio.view && !seen)
            collected = collected && m_pBatch->AddFile(ratio.file.c_str(), 0, 0, false, 0, 0, 0, 0, 0) ==
                                         CUploadFiles::kAdded;
    }
    // Noted before the batch starts, because onUploadEvent reads it once the uploads are done.
    m_nPendingSend = userData;
    const vqUploadBatchRun::Start started =
        vqUploadBatchRun::StartBatch(m_pBatch, collected, this, uploadbox_selector(Scene::onUploadEvent));
    // With no picture picked here there is no upload to wait for, so the text goes out at once.
    if (started == vqUploadBatchRun::Start::Nothing)
        SendText(userData);
}

void Scene::onUploadEvent(int code, void*) {
    if (vqUploadBatchRun::UploadsDone(m_pBatch, code))
        SendText(m_nPendingSend);
}

void Scene::SendText(int userData) {
    // The text is built at this point, after the uploads, so it holds the placement as it is now.
    vqNewsChannelEditScene::PostUpdate(this, m_nChannelId, "cfimg", buildStartPictureJson(),
                                       httpresponse_selector(Scene::onUpdateReply),
                                       reinterpret_cast<void*>(static_cast<intptr_t>(userData)));
}

void Scene::onUpdateReply(int status, vqHttpResponse* response, void* userData) {
    // Hidden before the result is checked, so a failed request does not leave the box up.
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    const std::string text = buildStartPictureJson();
    // The local record follows after the server has accepted the text; it may be absent, and then
    // there is nothing to update.
    if (vqNewsChannelInfo* channel = vqNewsChannelEditScene::Record(m_nChannelId))
        channel->startImage = text;
    const bool deleted = reinterpret_cast<intptr_t>(userData) == kDeleting;
    if (deleted)
        m_strSource = text;
    // The screen closes from onDoneAnswer, once the user has answered this box.
    GetDialogServices().ShowMsgBox(
        deleted ? "@msg_news_del_home_pic_success" : "@msg_news_set_home_pic_success", nullptr, kMsgBoxOk,
        this, msgbox_selector(Scene::onDoneAnswer));
}

void Scene::onDoneAnswer(int, int, void*, void*) {
    vqNewsChannelScreens::Pop(this);
}

void Scene::DropBatch() {
    if (!m_pBatch)
        return;
    // Uploads are cancelled before the reference is given up, so none goes on for a screen that is
    // leaving.
    m_pBatch->CancelAll();
    m_pBatch->release();
    m_pBatch = nullptr;
}
