/*
 * Manages one header picture: shows the stored one, lets the user choose another, and uploads and
 * stores the choice. Choose() either starts a pick on the screen, whose picture comes back through
 * SavePicked(), or stores an empty value for the default. An upload runs from SavePicked() to
 * onTaskEvent(), which stores the reference, and onValueStored() then changes the picture.
 * m_strReference carries the choice across these steps, and m_pTask marks the one task whose
 * events count.
 */
#include "features/moments/screens/vqMomentsBackground.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqKeyValueStore.h"
#include "app/public/vqUploadBatchRun.h"
#include "base/vqJson.h"
#include "engine/core/CCImage.h"
#include "engine/core/ui/Widget.h"
#include "features/moments/records/vqMomentsViewer.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

namespace {

// The base's pick actions act on a touch that ended, not on a click event.
constexpr int kTapEnded = ui::TOUCH_EVENT_ENDED;

}  // namespace

// The object is returned autoreleased, so a caller that keeps it must retain it.
vqMomentsBackground* vqMomentsBackground::create(CEasyScene* screen, CLCBase* header, int uploadAppId) {
    auto* image = header ? FindChildAs<CLCImage>(header, "Image_background") : nullptr;
    if (!screen || !image)
        return nullptr;
    auto* background = new vqMomentsBackground();
    background->m_pScreen = screen;
    background->m_pImage = image;
    background->m_nAppId = uploadAppId;
    // The layout's path is noted before Read() can replace the picture; it is the only way back to
    // the default.
    background->m_strDefault = image->path;
    background->autorelease();
    return background;
}

vqMomentsBackground::~vqMomentsBackground() {
    Drop();
    ClosePopup();
}

// The key is built from the viewer at the time of each call, so reading and storing use the same
// entry as long as the user stays the same.
std::string vqMomentsBackground::Key() const {
    return vqKeyValueStore::LobbyLogoKey(static_cast<unsigned>(vqMomentsViewer::Id()), 2);
}

void vqMomentsBackground::Read() {
    vqApp::GetServerValue(Key().c_str(), this, kvcallback_selector(vqMomentsBackground::onValueRead), nullptr);
}

void vqMomentsBackground::onValueRead(int result, void*, const char* text) {
    // A failed read or an empty value leaves the layout's picture. Empty is also what the default
    // choice stores, so that choice holds the next time the screen opens.
    if (result == 0 && text && *text)
        m_pImage->SetImageURL(text);
}

void vqMomentsBackground::ShowChoices() {
    if (m_popup.Get())
        return;
    if (vqJson* settings = vqApp::GetUserSettings()) {
        // The setting is saved before the pop-up opens, so it is in place before a choice can
        // start a pick.
        settings->setInt("MultiImageSelect", 0);
        vqApp::SaveUserSettings();
    }
    m_popup.Open(m_pScreen, kPopupLayout,
                 {"Button_ default", "Button_cancel", "Button_Select", "Button_photograph", "Button_screenshot"},
                 this, event_selector(vqMomentsBackground::onPopupEvent));
}

bool vqMomentsBackground::ClosePopup() {
    return m_popup.Close();
}

bool vqMomentsBackground::onPopupEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string name = vqMomentsPopup::NameOf(sender);
    // The space in "Button_ default" is part of the widget's name and has to match the list given
    // to Open().
    if (name == "Button_ default")
        Choose(kDefault);
    else if (name == "Button_Select")
        Choose(kSelect);
    else if (name == "Button_photograph")
        Choose(kPhotograph);
    else if (name == "Button_screenshot")
        Choose(kScreenshot);
    else
        ClosePopup();
    return true;
}

void vqMomentsBackground::Choose(int choice) {
    ClosePopup();
    // A new choice replaces whatever upload still runs.
    Drop();
    switch (choice) {
        case kSelect:
        case kScreenshot:
            m_pScreen->OnPickImageClicked(nullptr, kTapEnded);
            break;
        case kPhotograph:
            m_pScreen->OnTakePhotoClicked(nullptr, kTapEnded);
            break;
        case kDefault:
            // The empty reference tells onValueStored() to put the default picture back; a
            // reference left from an earlier upload would show that picture instead.
            m_strReference.clear();
            store("");
            break;
        default:
            break;
    }
}

void vqMomentsBackground::store(const std::string& value) {
    GetApiServerServices().PutServerValue(
        Key().c_str(), value.c_str(), this,
        static_cast<vqApiServerServices::SEL_ServerValue>(&vqMomentsBackground::onValueStored), nullptr);
}

void vqMomentsBackground::onValueStored(int, void*, const char*) {
    // The picture changes here and not when the upload ends, so it follows the answer to the store
    // request.
    if (m_strReference.empty())
        m_pImage->SetImageFile(m_strDefault.c_str());
    else
        m_pImage->SetImageURL(m_strReference.c_str());
}

void vqMomentsBackground::TellFailed() {
    GetDialogServices().ShowMsgBox("@msg_mysetup_upload_toppic_false", nullptr, kMsgBoxFailIcon, nullptr,
                                   nullptr);
}

// Takes the picture through three places: a temporary JPEG, a copy in the download folder, and an
// upload task named by the copy's reference. Any earlier upload is dropped first, even if this one
// then fails.
bool vqMomentsBackground::SavePicked(void* image) {
    Drop();
    auto* picture = static_cast<CCImage*>(image);
    const std::string path = GetAppFolderServices().MakeTempName(".jpg");
    if (!picture || path.empty() || !picture->saveToFile(path.c_str()))
        return false;
    std::string name;
    int size = 0;
    if (!GetAppFolderServices().DupFileToDownloadDir(path, &name, &size, "imfile", false)) {
        TellFailed();
        return false;
    }
    const std::string reference = vqUploadBatchRun::CopiedFileReference(name);
    CUploadTask* task = CUploadTask::create();
    if (!task || !task->Init(reference.c_str(), m_nAppId, 0, "", 1, 0, 0)) {
        TellFailed();
        return false;
    }
    // This reference belongs to m_pTask and is given back by Drop(); without it the task could go
    // while its upload runs.
    task->retain();
    m_pTask = task;
    // The reference and handler are set before Start(), because the task may report its end during
    // that call.
    m_strReference = reference;
    task->SetHandler(this, event_selector(vqMomentsBackground::onTaskEvent), nullptr);
    // A start that fails may have reported it already, which dropped the task.
    if (!task->Start() && m_pTask == task) {
        Drop();
        TellFailed();
        return false;
    }
    return true;
}

bool vqMomentsBackground::onTaskEvent(int id, void*, void* task, void*) {
    // Only the running task's end counts: a cancelled one stores nothing.
    if (task != m_pTask || (id != CBackgroundTask::kDone && id != CBackgroundTask::kFailed))
        return true;
    // Drop() clears the task but not m_strReference, which is still needed below for the store.
    Drop();
    if (id == CBackgroundTask::kFailed) {
        TellFailed();
        return true;
    }
    store(m_strReference);
    return true;
}

void vqMomentsBackground::Drop() {
    if (!m_pTask)
        return;
    // The order matters: the member is cleared and the handler removed before Cancel(), so an
    // event raised by the cancelling finds no listener, and the release comes last because the
    // task is used until then.
    CUploadTask* task = m_pTask;
    m_pTask = nullptr;
    task->SetHandler(nullptr, nullptr, nullptr);
    task->Cancel();
    task->release();
}

CCSize vqMomentsBackground::ClipSize() const {
    const CCSize size = m_pImage->getContentSize();
    // The clip area is 80 percent of the picture's sides: 500 by 300 gives 400 by 240, with the
    // aspect ratio unchanged.
    return CCSize(0.8f * size.width, 0.8f * size.height);
}

float vqMomentsBackground::ClipAspectRatio() const {
    const CCSize size = m_pImage->getContentSize();
    // A picture without height gives the ratio 1 instead of a division by zero.
    return size.height > 0 ? size.width / size.height : 1;
}
