#include "ui/scene/CEasyScene.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqWebViewServices.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/scene/viewers/CSelectMultiImage.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <strings.h>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = ui::TOUCH_EVENT_ENDED;
constexpr int kCameraAnswerNotAllowed = -2;
constexpr ccColor3B kMenuColor{255, 228, 196};
constexpr float kMenuButtonGap = 40;

// Storage picks by what they take.
enum : int { kStoragePicture = 0, kStorageVideo = 1, kStorageMp3 = 2, kStorageDocument = 3, kStorageCutPicture = 10 };

struct MenuEntry {
    int bit;
    const char* text;
    ui::SEL_TouchEvent operation;
};

// In the order the menu shows them.
const MenuEntry kMenuEntries[] = {
    {CEasyScene::kPickTakePhoto, "@takephoto", toucheventselector(CEasyScene::OnTakePhotoClicked)},
    {CEasyScene::kPickPhoto, "@pickphoto", toucheventselector(CEasyScene::OnInsertImageClicked)},
    {CEasyScene::kPickScreenCopy, "@copyfromscreen", toucheventselector(CEasyScene::OnPickImageClicked)},
    {CEasyScene::kPickTakePhotoCut, "@takephotocut", toucheventselector(CEasyScene::OnTakePhotoAltClicked)},
    {CEasyScene::kPickPhotoCut, "@pickphotocut", toucheventselector(CEasyScene::OnPickFileStorageClicked)},
    {CEasyScene::kPickScreenCopyOwned, "@copyfromscreen", toucheventselector(CEasyScene::OnPickImageForwarder)},
    {CEasyScene::kPickVoice, "@voicerecord", toucheventselector(CEasyScene::OnRecordVoiceClicked)},
    {CEasyScene::kPickVideo, "@pickvideo", toucheventselector(CEasyScene::OnPickLocalVideoClicked)},
    {CEasyScene::kPickDocument, "@docfile", toucheventselector(CEasyScene::OnPickAnyFileClicked)},
    {CEasyScene::kPickShareLink, "@sharelink", nullptr},
};

void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(key, 2, 4, ccWHITE, ccBLACK);
}

}  // namespace

void CEasyScene::OnAddContentClicked(CCObject*, int event) {
    if (event != kTouchEnded)
        return;
    vqDetachActiveEditor();
    scheduleOnce(schedule_selector(CEasyScene::ShowAddContentMenu), kMenuDelaySeconds);
}

void CEasyScene::ShowAddContentMenu(float) {
    CButtonSelectView* menu = CButtonSelectView::create();
    if (!menu)
        return;
    menu->setColor(kMenuColor);
    menu->setOpacity(255);
    menu->titleColor = ccBLACK;
    screenCopyAsked = false;
    for (const MenuEntry& entry : kMenuEntries)
        if (pickFlags & entry.bit)
            menu->AddButton(entry.text, this,
                            entry.operation ? entry.operation : toucheventselector(CEasyScene::OnShareLinkEntry),
                            kMenuButtonGap, nullptr);
    menu->AddButton("@cancel", this, toucheventselector(CEasyScene::OnDelegateAction), 0, nullptr);
    menu->ShowOnScene();
}

void CEasyScene::OnShareLinkEntry(CCObject* sender, int event) {
    OnShareLinkClicked(sender, event);
}

void CEasyScene::OnInsertAction(Action action, CCObject* sender, CLCBase*) {
    switch (action) {
        case Action::TakePhoto: OnTakePhotoClicked(sender, kTouchEnded); break;
        case Action::InsertImage: OnInsertImageClicked(sender, kTouchEnded); break;
        case Action::PickImage: OnPickImageClicked(sender, kTouchEnded); break;
        case Action::RecordVoice: OnRecordVoiceClicked(sender, kTouchEnded); break;
        case Action::PickMp3: OnPickMp3Clicked(sender, kTouchEnded); break;
        case Action::PickAnyFile: OnPickAnyFileClicked(sender, kTouchEnded); break;
        case Action::ShareLink: OnShareLinkClicked(sender, kTouchEnded); break;
        case Action::TakePhotoAlt: OnTakePhotoAltClicked(sender, kTouchEnded); break;
        case Action::PickFileStorage: OnPickFileStorageClicked(sender, kTouchEnded); break;
        case Action::PickImageForwarder: OnPickImageForwarder(sender, kTouchEnded); break;
        case Action::DelegateAction: OnDelegateAction(sender, kTouchEnded); break;
    }
}

void CEasyScene::SetInsertDelegate(CInsertObjectDelegate* delegate) {
    m_delegate = delegate ? delegate->GetWeakRef() : std::weak_ptr<CInsertObjectDelegate*>();
}

CInsertObjectDelegate* CEasyScene::GetInsertDelegate() const {
    const std::shared_ptr<CInsertObjectDelegate*> held = m_delegate.lock();
    return held ? *held : nullptr;
}

void CEasyScene::AskPermission(const char* permission, void (CEasyScene::*granted)(int), int userValue) {
    std::weak_ptr<CEasyScene*> self = m_self;
    GetWebViewServices().RequestPermission(permission, [self, granted, userValue](bool yes) {
        if (const std::shared_ptr<CEasyScene*> screen = self.lock(); screen && yes)
            ((*screen)->*granted)(userValue);
    });
}

void CEasyScene::OnTakePhotoClicked(CCObject*, int event) {
    if (event == kTouchEnded)
        AskPermission("camera", &CEasyScene::OnCameraPermission, 0);
}

void CEasyScene::OnTakePhotoAltClicked(CCObject*, int event) {
    if (event == kTouchEnded)
        AskPermission("camera", &CEasyScene::OnCameraPermission, 1);
}

void CEasyScene::OnPickVideoClicked(CCObject*, int event) {
    if (event == kTouchEnded)
        AskPermission("video", &CEasyScene::OnVideoPermission, 0);
}

void CEasyScene::OnRecordVideoClicked(CCObject*, int event) {
    if (event == kTouchEnded)
        AskPermission("video", &CEasyScene::OnVideoPermission, 1);
}

void CEasyScene::OnPickLocalVideoClicked(CCObject*, int event) {
    if (event == kTouchEnded)
        AskPermission("write_external_storage", &CEasyScene::OnStoragePermission, kStorageVideo);
}

void CEasyScene::OnPickImageStorageClicked2(CCObject* sender, int event) {
    OnPickLocalVideoClicked(sender, event);
}

void CEasyScene::OnPickFileStorageClicked(CCObject*, int event) {
    if (event == kTouchEnded)
        AskPermission("write_external_storage", &CEasyScene::OnStoragePermission, kStorageCutPicture);
}

void CEasyScene::OnPickImageClicked(CCObject*, int event) {
    if (event == kTouchEnded)
        CopyFromScreen(1);
}

void CEasyScene::OnPickImageForwarder(CCObject* sender, int event) {
    if (event == kTouchEnded)
        OnPickImageClicked(sender, 2);
}

void CEasyScene::OnPickMp3Clicked(CCObject*, int event) {
    if (event == kTouchEnded)
        PickFile(".mp3");
}

void CEasyScene::OnPickAnyFileClicked(CCObject*, int event) {
    if (event == kTouchEnded)
        PickFile(nullptr);
}

bool CEasyScene::OnPickFileClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    SetInsertDelegate(nullptr);
    pickCount = 1;
    PickFile(nullptr);
    return true;
}

void CEasyScene::OnDelegateAction(CCObject*, int event) {
    if (event != kTouchEnded)
        return;
    if (CInsertObjectDelegate* delegate = GetInsertDelegate(); delegate && delegate->Has(CInsertObjectDelegate::kCapAction))
        delegate->OnAction();
}

void CEasyScene::OnInsertImageClicked(CCObject*, int event) {
    if (event != kTouchEnded)
        return;
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    if (settings && settings->getInt("MultiImageSelect", 1) == 0)
        pickCount = 1;
    if (pickCount > 1) {
        if (void* buffer = GetPlatformInterface().GetSystemPickedImages()) {
            OpenMultiImagePicker(buffer);
            return;
        }
    }
    AskPermission("write_external_storage", &CEasyScene::OnStoragePermission, kStoragePicture);
}

void CEasyScene::OpenMultiImagePicker(void* buffer) {
    if (!buffer)
        return;
    clipRequired = NeedClip();
    SetGlobalParam(CSelectMultiImage::kListParam, buffer);
    SetGlobalParam(CSelectMultiImage::kMaxParam, &pickCount);
    CCScene* scene = CSelectMultiImage::scene();
    RemoveGlobalParam(CSelectMultiImage::kListParam);
    RemoveGlobalParam(CSelectMultiImage::kMaxParam);
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    else
        GetPlatformInterface().FreePlatformObject(buffer);
}

void CEasyScene::OnCameraPermission(int forceClip) {
    const int id = GetPlatformInterface().OpenCamera();
    if (id >= 1) {
        clipRequired = forceClip != 0 || NeedClip();
        WaitForPickResult(id);
    } else if (id == kCameraAnswerNotAllowed) {
        Toast("@error_takephotoneedprovilege");
    } else if (id < 0) {
        Toast("@error_unsupporttakephoto");
    }
}

void CEasyScene::OnVideoPermission(int) {
    // The desktop has no video capture: its platform answers every capture as unsupported.
    Toast("@error_unsupporttakevideo");
}

void CEasyScene::OnStoragePermission(int mode) {
    CPlatformInterface& platform = GetPlatformInterface();
    int id = 0;
    const char* failure = nullptr;
    switch (mode) {
        case kStoragePicture:
        case kStorageCutPicture:
            id = platform.PickImages(pickCount, 0);
            failure = "@error_pickphoto";
            if (id >= 1)
                clipRequired = mode == kStorageCutPicture || NeedClip();
            break;
        case kStorageVideo:
            id = platform.PickVideo();
            failure = "@error_pickvideo";
            break;
        case kStorageMp3:
            id = platform.PickMp3(pickCount);
            failure = "@error_pickaudio";
            break;
        case kStorageDocument:
            id = platform.PickDocuments(pickCount, fileFilter);
            failure = "@error_pickfile";
            break;
        default:
            return;
    }
    if (id >= 1)
        WaitForPickResult(id);
    else if (id < 0)
        Toast(failure);
}

void CEasyScene::CopyFromScreen(int attach) {
    const int id = GetPlatformInterface().StartScreenSnapshot(GetClipAspectRatio(), attach != 0);
    if (id < 1)
        return;
    screenCopyAsked = true;
    clipRequired = NeedClip();
    WaitForPickResult(id);
}

void CEasyScene::PickFile(const char* extension) {
    const std::string chosen = extension && *extension ? extension : fileFilter;
    CPlatformInterface& platform = GetPlatformInterface();
    const int id = ::strcasecmp(chosen.c_str(), ".mp3") == 0 ? platform.PickMp3(pickCount)
                                                           : platform.PickDocuments(pickCount, chosen);
    if (id >= 1)
        WaitForPickResult(id);
}

bool CEasyScene::NeedClip() {
    const CInsertObjectDelegate* delegate = GetInsertDelegate();
    const int flags = delegate ? delegate->caps : pickFlags;
    if (flags & kPickNeverClip)
        return false;
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    return settings && settings->getInt("ClipImage", 0) != 0;
}

float CEasyScene::GetClipAspectRatio() {
    CInsertObjectDelegate* delegate = GetInsertDelegate();
    return delegate && delegate->Has(CInsertObjectDelegate::kCapClipRatio) ? delegate->GetClipRatio() : 0.0f;
}
