/*
 * Runs the system picture picker, where a frame's opacity shows the choice and OK returns the
 * picture to the scene that was current when the picker was initialised. ChooseSelected checks
 * that the picture has a URL and a local file, leaves the screen, then delivers the reference and
 * size and reports the pick as finished. The caller is retained until the destructor; the selected
 * frame is only borrowed from a page.
 */
#include "ui/scene/edit/CSelectSysImg.h"

#include "base/vqFileSystem.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "runtime/vqResourcePlaceServices.h"
#include "ui/scene/edit/CSelectSysImgView.h"
#include "ui/widgets/content/CLCVoiceImage.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kEnded = 2;

}  // namespace

CCScene* CSelectSysImg::scene() {
    return HoldInScene(create());
}

CSelectSysImg::~CSelectSysImg() {
    if (m_pCaller)
        m_pCaller->release();
}

bool CSelectSysImg::init() {
    // Read while the opening screen is still the current one, so the picker must be created before
    // it is shown itself.
    m_pCaller = GetCurrentScene();
    if (m_pCaller)
        m_pCaller->retain();
    return vqStoredListPicker::init();
}

CCNode* CSelectSysImg::CreatePage(int, int, vqJson* param) {
    CSelectSysImgView* view = CSelectSysImgView::create();
    if (!view || !view->InitPage(mainSize, param, this))
        return nullptr;
    view->setPosition(mainPosition);
    return view;
}

void CSelectSysImg::ToggleImage(CCNode* frame) {
    auto* chosen = dynamic_cast<CCLayerColor*>(frame);
    if (!chosen)
        return;
    // The old mark is cleared before the comparison, so a second tap on the chosen frame leaves it
    // unmarked.
    if (auto* previous = dynamic_cast<CCLayerColor*>(m_pSelected))
        previous->setOpacity(0);
    if (m_pSelected == frame) {
        m_pSelected = nullptr;
        return;
    }
    chosen->setOpacity(255);
    m_pSelected = frame;
}

void CSelectSysImg::OnHeaderId(int id) {
    if (id == kOk)
        ChooseSelected();
}

bool CSelectSysImg::ChooseSelected() {
    CLCVoiceImage* image = CSelectSysImgView::ImageOf(m_pSelected);
    if (!image || image->imagePath.empty())
        return false;
    // Only a picture of the platform whose copy is already here is handed on.
    vqDownloadPlace place;
    if (!GetResourcePlaceServices().LocateDownload(image->imagePath, "", 0, &place) || place.url.empty() ||
        place.localPath.empty() || !vq_file_exists(place.localPath.c_str()))
        return false;
    // Copied before OnBackButton, because the image belongs to a page of the screen being left and
    // is not retained here.
    const std::string reference = image->imagePath;
    const int width = image->imageWidth;
    const int height = image->imageHeight;
    OnBackButton(nullptr, kEnded);
    if (m_pCaller) {
        m_pCaller->DeliverReturnFile(reference.c_str(), width, height);
        m_pCaller->OnPickFinished();
    }
    return true;
}
