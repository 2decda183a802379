/*
 * Runs the page on which one picture is chosen, shown, cropped and saved. SetImage only stores the
 * path and size of the choice; ShowImage turns them into the retained picture control or, without
 * a usable picture, a placeholder with a caption. A returned pick and a confirmed crop both go
 * through OnReturnFile, which stores the new file and redraws. Confirm saves the control and not
 * the path, so the page has to have built one for there to be a picture to save.
 */
#include "ui/scene/edit/CCommonEditImageScene.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/layers/CTouchLayer.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/viewers/CImageClipScene.h"
#include "ui/scene/vqNoGapSwitch.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kPlaceholderTextColor{166, 166, 166};
constexpr float kCaptionGap = 20;
// A clip ratio has to exceed this to count as set, so zero needs no exact float comparison.
constexpr float kNoClip = 0.01f;
const char* const kPlaceholder = "images/addimage.png";

// Height as seen on the page: the content size leaves out the node's own scale, so a node 100 high
// at scale 1.5 takes 150.
float HeightOf(CCNode* node) {
    return node->getContentSize().height * node->getScaleY();
}

}  // namespace

CCScene* CCommonEditImageScene::scene() {
    return HoldInScene(create());
}

// Gives back the reference MakeShownNode took; the one the area holds on its child is separate.
CCommonEditImageScene::~CCommonEditImageScene() {
    if (m_pImage)
        m_pImage->release();
}

// Only the first picked picture is used. With none picked the path stays empty, which later leads
// to the placeholder.
bool CCommonEditImageScene::PrepareEdit() {
    CCArray* picked = GetRecord()->image.images;
    if (picked->count() > 0) {
        auto* first = static_cast<CImageRscInfo*>(picked->objectAtIndex(0));
        SetImage(first->rsc.c_str(), first->width, first->height);
    }
    return true;
}

// The base class's buttons go between the two added here, so the order of these calls is the order
// in the row.
void CCommonEditImageScene::AddButtons(CLCMultiNodeButton* row) {
    AddButton(row, "@common_edit_image_reselect", 0, kReselect);
    CCommonEditFrameScene::AddButtons(row);
    AddButton(row, "@common_edit_image_clip", 0, kClip);
}

// The rows under the picture are made first, because the picture area gets the height they leave.
// The area is still the first node added to the list.
void CCommonEditImageScene::BuildPage() {
    SetKindTitle("@lc_uploadtype_image");
    CCommonEditParamInfo* record = GetRecord();
    vqJson* input = record->inputJson;
    CListView* list = GetListView();
    const float width = list->getViewSize().width;
    if (record->withNote)
        MakeNoteEdit("@hints_note");
    if (record->allowLink)
        MakeLinkEdit();
    CCArray* below = CCArray::create();
    AppendMade(below);
    below->addObject(MakeSeparator());
    // An input item decides by its own value, and one without the key counts as off; only a new
    // item starts from the remembered choice.
    const bool noGapOn = input ? input->getInt("nogap", 0) != 0 : RememberedNoGap();
    CLCSwitchs* noGap = CreateNoGapSwitch(noGapOn, m_fFontSize);
    noGap->InitSwitchs(false, width);
    noGap->Build();
    SetNoGapSwitch(noGap);
    below->addObject(noGap);
    // What remains for the picture: a view 1000 high with rows of 120, 2 and 80 leaves 798. Rows
    // taller than the view would make this negative, hence the floor of zero below.
    float height = list->getViewSize().height;
    for (unsigned i = 0; i < below->count(); ++i)
        height -= HeightOf(static_cast<CCNode*>(below->objectAtIndex(i)));

    m_pArea = CTouchLayer::create();
    m_pArea->setContentSize(CCSize(width, std::max(0.0f, height)));
    // The input item's picture replaces whatever SetImage stored earlier; an item without one
    // clears the path.
    if (input) {
        const char* image = input->getString("image", nullptr);
        SetImage(image ? image : "", input->getInt("w", 0), input->getInt("h", 0));
    }
    // Has to follow the sizing of the area, whose width and height decide the picture's layout and
    // scale.
    ShowImage();
    list->AddNode(m_pArea);
    for (unsigned i = 0; i < below->count(); ++i)
        list->AddNode(static_cast<CCNode*>(below->objectAtIndex(i)));
    list->Reload();
}

// A null path becomes an empty one, which MakeShownNode takes as no picture. The control keeps the
// old picture until ShowImage runs.
void CCommonEditImageScene::SetImage(const char* path, int width, int height) {
    m_path = path ? path : "";
    m_nWidth = width;
    m_nHeight = height;
}

// Chooses the node for the area and its starting scale. A picture is laid out to the area's width
// and starts at 1; the placeholder is a plain sprite and starts at the screen's scale. Once a
// control exists it is set up again for the new path instead of being replaced, so its other
// settings carry over.
CCNode* CCommonEditImageScene::MakeShownNode(float* baseScale) {
    *baseScale = 1;
    const float width = m_pArea->getContentSize().width;
    if (m_pImage) {
        m_pImage->Setup(nullptr, m_pImage->duration, m_path.c_str(), nullptr, m_nWidth, m_nHeight, width);
        m_pImage->Build();
        return m_pImage;
    }
    if (!m_path.empty()) {
        CLCVoiceImage* image = CLCVoiceImage::create();
        // What the user edits is the user's own: a picture just picked is a file of this computer.
        image->contentOrigin = vqContentOrigin::Own;
        image->gap = image->borderGap = image->lrBorderGap = image->tbBorderGap = 0;
        vqJson* input = GetRecord()->inputJson;
        // The voice of the item stays with its picture, and so does its link when there is no link edit.
        const char* voice = input ? input->getString("rsc", nullptr) : nullptr;
        // The item stores milliseconds: 2500 becomes 2.5 seconds.
        const float seconds = input ? static_cast<float>(input->getInt("d", 0)) / 1000 : 0;
        const char* link = input && !GetLinkEdit() ? input->getString("url", nullptr) : nullptr;
        // A picture without a usable size is no picture: the placeholder offers to add one.
        if (image->Setup(voice, seconds, m_path.c_str(), link, m_nWidth, m_nHeight, width)) {
            // This reference keeps the control alive when ShowImage empties the area, so the next
            // call can use it again.
            image->retain();
            m_pImage = image;
            m_pImage->Build();
            return m_pImage;
        }
    }
    *baseScale = m_fScale;
    return CCSprite::create(kPlaceholder);
}

// Without an area there is nothing to draw on yet; the stored picture is then shown when BuildPage
// calls this.
void CCommonEditImageScene::ShowImage() {
    if (!m_pArea)
        return;
    // Takes out the old placeholder and caption too; the picture control survives through its own
    // reference.
    m_pArea->removeAllChildren();
    float baseScale = 1;
    CCNode* node = MakeShownNode(&baseScale);
    if (!node)
        return;
    const CCSize area = m_pArea->getContentSize();
    const CCSize size = node->getContentSize();
    float scale = baseScale;
    if (size.width > area.width || size.height > area.height) {
        // Shrinks to nine tenths of the tighter side and never enlarges. In an area of 600 by 400
        // a node of 600 by 800 gives 0.9 and 0.45, so it is drawn at 0.45, 360 high.
        const float fit = std::min(kFitShare * area.width / size.width, kFitShare * area.height / size.height);
        scale = std::min(fit, baseScale);
    }
    node->setScale(scale);
    // A node that ignores its anchor would be placed by its lower left corner and not by its
    // middle.
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(CCPoint(area.width / 2, area.height / 2));
    m_pArea->addChild(node);
    if (node == m_pImage)
        return;
    CCLabelTTF* caption = CCLabelTTF::create(GetRscString("@common_edit_image_add"), CLCBase::kControlFont,
                                             m_fFontSize, false, false, CLCBase::kControlFontWeight);
    caption->setColor(kPlaceholderTextColor);
    // Distance from the middle of the area to the middle of the caption. With a caption 40 high, a
    // sprite 200 high and both scales 0.5 it is 20 + 50 + 10 = 80, which leaves 10 between the
    // two. It is subtracted below because y grows upwards.
    const float below = caption->getContentSize().height / 2 + size.height * scale / 2 + kCaptionGap * m_fScale;
    caption->setPosition(CCPoint(area.width / 2, area.height / 2 - below));
    m_pArea->addChild(caption);
}

bool CCommonEditImageScene::Clips() const {
    return GetRecord()->image.clipRatio > kNoClip;
}

// Every source is run for a single picture and told whether the record sets a clip ratio. Ids not
// listed here belong to the base class.
bool CCommonEditImageScene::OnButton(int id) {
    switch (id) {
        case kEditSourcePhoto:
        case kEditSourceAlbum:
        case kEditSourceCapture:
        case kSystemImagesSource:
            RunSource(id, Clips(), 1);
            return true;
        case kReselect:
            ShowSourceMenu();
            return true;
        case kClip:
            StartClip();
            return true;
        default:
            return CCommonEditFrameScene::OnButton(id);
    }
}

CLCBase* CCommonEditImageScene::GetEditedControl() {
    return m_pImage;
}

// The control is null as long as no picture has been built, and SaveItem is then handed that null.
bool CCommonEditImageScene::Confirm() {
    return SaveItem(m_pImage);
}

float CCommonEditImageScene::GetClipAspectRatio() {
    return GetRecord()->image.clipRatio;
}

// An empty path leaves the present picture as it is.
void CCommonEditImageScene::OnReturnFile(const char* path, int width, int height) {
    if (!path || !*path)
        return;
    SetImage(path, width, height);
    ShowImage();
}

// Looks for a local file in three steps: the path itself, its upload place, then its download
// place. Each later step runs only while no existing file has been found. The crop screen is
// pushed only after it has accepted the file, so a failure leaves this page in front.
bool CCommonEditImageScene::StartClip() {
    if (!m_pImage || m_path.empty())
        return false;
    // The picture's file: a picked one in the upload folder, a published one in the download cache.
    vqResourcePlaceServices& app = GetResourcePlaceServices();
    std::string local = m_path;
    vqUploadPlace upload;
    vqDownloadPlace download;
    if (!vq_file_exists(local.c_str()) && app.LocateUpload(m_path, "", 0, &upload))
        local = upload.localPath;
    if (!vq_file_exists(local.c_str()) && app.LocateDownload(m_path, "", 0, &download))
        local = download.localPath;
    if (local.empty() || !vq_file_exists(local.c_str()))
        return false;
    CCScene* holder = CImageClipScene::scene();
    // The holder scene carries its screen as user data.
    auto* clip = holder ? static_cast<CImageClipScene*>(holder->getUserData()) : nullptr;
    if (!clip)
        return false;
    clip->SetAspectRatio(GetRecord()->image.clipRatio);
    if (!clip->SetImageFile(local.c_str(), false, CCSize(0, 0)))
        return false;
    // Connected before the push, so the outcome of the crop comes back to OnClipped.
    clip->event.SetHandler(this, event_selector(CCommonEditImageScene::OnClipped), nullptr);
    CCDirector::sharedDirector()->pushScene(holder);
    return true;
}

// Handles the end of the crop, confirmed or not. Anything but a confirmed picture that could be
// written and copied leaves the present one in place.
bool CCommonEditImageScene::OnClipped(int event, void* image, void* screen, void*) {
    if (screen)
        static_cast<CImageClipScene*>(screen)->event.ClearHandler();
    auto* cropped = static_cast<CCImage*>(image);
    if (event != CImageClipScene::kEventConfirmed || !cropped)
        return true;
    vqAppFolderServices& app = GetAppFolderServices();
    const std::string file = app.MakeTempName(".png");
    std::string copy;
    int size = 0;
    // The cropped picture becomes a picked file like any other, uploaded with the item.
    if (file.empty() || !cropped->saveToFile(file.c_str(), false) ||
        !app.DupFileToDownloadDir(file, &copy, &size, "imfile", false))
        return true;
    // The temporary file goes only once the copy exists; from here on the copy's path is the
    // picture.
    vq_remove(file.c_str());
    OnReturnFile(copy.c_str(), cropped->getWidth(), cropped->getHeight());
    return true;
}
