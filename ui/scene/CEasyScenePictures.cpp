/*
 * Turns picked pictures into upload files and hands each one to DeliverReturnFile, after which
 * OnPickFinished ends the pick. A pick comes as one return record, as a block of pictures in
 * memory, or as a list of paths that a CMultiPictureThread works through, reporting back to
 * OnMultiPictureEvent. When clipRequired is set, a single picture goes to the crop screen first.
 * That screen answers through SaveReturnedImage, which only parks the result in m_pendingFile;
 * DeliverPendingFile sends it later, so a new crop has to clear that field first.
 */
#include "ui/scene/CEasyScene.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/gif/vqGifUtils.h"
#include "runtime/CPathNameMap.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqResourcePlaceServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/drawing/views/CImageEx.h"
#include "ui/drawing/views/vqPickedImages.h"
#include "ui/scene/CMultiPictureThread.h"
#include "ui/scene/viewers/CImageClipScene.h"
#include "ui/scene/viewers/CSelectMultiImage.h"
#include "ui/scene/vqPickedList.h"

#include <cstdint>
#include <cstring>

using namespace cocos2d;

namespace {

// Records of this type end as .png, both directly and after cropping; other types that carry bytes
// end as .jpg.
constexpr int kPngPixels = 15;
constexpr int kConfirmed = 1;
// Records of pictures in memory: a count, 4 reserved bytes, then 32 bytes per picture.
constexpr size_t kMemoryHeader = 8;
// Of each record only the four bytes at offset 16, the picture's length, are read here.
constexpr size_t kMemoryRecord = 32;
constexpr int32_t kMaxMemoryPictures = 1000;

void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(key, 2, 4, ccWHITE, ccBLACK);
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
}

// Copies the bytes because the offset need not be aligned for an int. The caller must have checked
// that four bytes are there.
int32_t ReadInt(const std::string& data, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, data.data() + offset, sizeof(value));
    return value;
}

// A GIF with a single frame counts as a still picture and may therefore be cropped.
bool IsAnimatedGif(const char* path) {
    vqGifInfo info;
    return vqGifUtils::isGif(path) && vqGifUtils::getGifInfo(path, &info) && info.frameCount >= 2;
}

// Both sides must be over the limit: with a limit of 1000, a picture of 3000x800 keeps its size
// and one of 3000x1200 is reduced.
bool BothSidesExceed(CCImage* image, int limit) {
    return image->getWidth() > limit && image->getHeight() > limit;
}

}  // namespace

// Types 1 and 2 carry a file path; other types carry the picture's bytes, with the width in code
// and the height in value.
void CEasyScene::OnReturnPicture(const vqReturnRecord& result) {
    const bool file = result.type == 1 || result.type == 2;
    const std::string path = file ? result.text() : "";
    vqPickedPicture pick;
    pick.kind = result.type;
    pick.width = result.code;
    pick.height = result.value;
    // The pick only borrows its data, from the local path or from the caller's record, so it must
    // not outlive this call.
    pick.data = file ? static_cast<const void*>(path.c_str()) : result.data.data();
    pick.length = static_cast<int>(file ? path.size() : result.data.size());
    if (clipRequired) {
        // Animated pictures are never cropped.
        if (file && IsAnimatedGif(path.c_str())) {
            DeliverAnimatedGif(path);
            return;
        }
        std::string key;
        CCImage* image = CreateImageFromPick(pick, &key, GetSettingsDocumentServices().GetImageLimit());
        if (!image)
            return;
        // A cancelled crop leaves m_pendingFile alone, so a file from an earlier pick would be
        // sent in place of this one if it stayed here.
        m_pendingFile.clear();
        CCSize clipSize;
        GetClipSize(&clipSize);
        OpenCropScreenWithImage(image, GetClipAspectRatio(), clipMode, clipSize, result.type == kPngPixels);
        return;
    }
    if (file) {
        // The added zero byte makes the path a list of one entry. On success the worker's events
        // deliver the picture and end the pick, so nothing more is done here.
        if (!ProcessPickedImages(path + '\0'))
            Toast("@error_pickphoto");
        return;
    }
    int width = 0, height = 0, length = pick.length;
    std::string key;
    if (!SavePickedImage(pick, &width, &height, &key, &length)) {
        Toast("@error_pickphoto");
        return;
    }
    // The key comes back without an extension, which is chosen here by the record's type.
    DeliverReturnFile((key + (result.type == kPngPixels ? ".png" : ".jpg")).c_str(), width, height);
    OnPickFinished();
}

// The file is copied without being decoded into a CCImage, which would hold one frame; the size
// delivered is the one getGifInfo read.
void CEasyScene::DeliverAnimatedGif(const std::string& path) {
    vqGifInfo info;
    std::string copy;
    if (!vqGifUtils::getGifInfo(path.c_str(), &info) || !CopyIntoUploads(path, &copy)) {
        Toast("@error_pickphoto");
        return;
    }
    DeliverReturnFile(copy.c_str(), info.width, info.height);
    OnPickFinished();
}

// The pictures' bytes follow the record table back to back, in record order. A bad record stops
// the loop, but pictures before it have already been delivered.
void CEasyScene::OnReturnPicturesInMemory(const std::string& data) {
    if (data.size() < kMemoryHeader) {
        Toast("@error_pickphoto");
        return;
    }
    const int32_t count = ReadInt(data, 0);
    // No pictures is an empty pick, not an error: it ends without a toast.
    if (count <= 0) {
        OnPickFinished();
        return;
    }
    // The whole table must be present before a record is read: three pictures need at least 8 + 32
    // * 3 = 104 bytes.
    if (count > kMaxMemoryPictures || data.size() < kMemoryHeader + kMemoryRecord * count) {
        Toast("@error_pickphoto");
        return;
    }
    size_t payload = kMemoryHeader + kMemoryRecord * count;
    for (int32_t i = 0; i < count; ++i) {
        const size_t record = kMemoryHeader + kMemoryRecord * i;
        const int32_t length = ReadInt(data, record + 16);
        // payload never passes the end of data, so the subtraction cannot wrap. With 200 bytes and
        // one picture, payload starts at 40 and the length may be at most 160.
        if (length <= 0 || static_cast<size_t>(length) > data.size() - payload) {
            Toast("@error_pickphoto");
            return;
        }
        const void* bytes = data.data() + payload;
        payload += length;
        // Only a lone picture is cropped. The pick then ends later, when DeliverPendingFile sends
        // the confirmed crop.
        if (count == 1 && clipRequired) {
            CropPictureData(bytes, length);
            return;
        }
        int width = 0, height = 0, stored = length;
        std::string key;
        if (!PrepareImageForUpload(bytes, &width, &height, &key, &stored)) {
            Toast("@error_pickphoto");
            return;
        }
        DeliverReturnFile((key + ".jpg").c_str(), width, height);
    }
    OnPickFinished();
}

void CEasyScene::CropPictureData(const void* bytes, int length) {
    CImageEx* image = CImageEx::create();
    if (!image->initWithImageData(const_cast<void*>(bytes), length))
        return;
    CCImage* shown = image;
    const int limit = GetSettingsDocumentServices().GetImageLimit();
    if (BothSidesExceed(image, limit))
        shown = CImageEx::CreateReducedCopy(image, true);
    if (!shown)
        return;
    m_pendingFile.clear();
    CCSize clipSize;
    GetClipSize(&clipSize);
    OpenCropScreenWithImage(shown, GetClipAspectRatio(), clipMode, clipSize, false);
}

// The crop screen loads the file itself and gets no aspect ratio, unlike in
// OpenCropScreenWithImage. The scene is pushed only once the picture is accepted.
void CEasyScene::OpenCropScreen(const char* path, int mode, const CCSize& clipSize) {
    CImageClipScene* crop = MakeCropScreen(false);
    if (crop && crop->SetImageFile(path, mode != 0, clipSize))
        CCDirector::sharedDirector()->pushScene(static_cast<CCScene*>(crop->getParent()));
}

void CEasyScene::OpenCropScreenWithImage(CCImage* image, float ratio, int mode, const CCSize& clipSize,
                                         bool asPng) {
    CImageClipScene* crop = MakeCropScreen(asPng);
    if (!crop)
        return;
    crop->SetAspectRatio(ratio);
    if (crop->SetImage(image, mode != 0, clipSize))
        CCDirector::sharedDirector()->pushScene(static_cast<CCScene*>(crop->getParent()));
}

// The crop layer is found through its scene's user data. asPng travels as a pointer value, null
// for false and 1 for true, and SaveReturnedImage tests it against null.
CImageClipScene* CEasyScene::MakeCropScreen(bool asPng) {
    CCScene* scene = CImageClipScene::scene();
    auto* crop = scene ? static_cast<CImageClipScene*>(scene->getUserData()) : nullptr;
    if (!crop)
        return nullptr;
    crop->event.SetHandler(this, event_selector(CEasyScene::SaveReturnedImage),
                           reinterpret_cast<void*>(static_cast<intptr_t>(asPng)));
    return crop;
}

// Called when the crop screen closes. A cancel counts as handled and changes nothing; false means
// that a confirmed picture could not be stored.
bool CEasyScene::SaveReturnedImage(int result, void* picture, void*, void* asPng) {
    auto* image = static_cast<CCImage*>(picture);
    if (result != kConfirmed || !image)
        return true;
    CCImage* saved = image;
    if (BothSidesExceed(image, GetSettingsDocumentServices().GetImageLimit()))
        saved = CImageEx::CreateReducedCopy(image, true);
    if (!saved)
        return false;
    const bool png = asPng != nullptr;
    const std::string temporary = GetAppFolderServices().MakeTempName(png ? ".png" : ".jpg");
    std::string copy;
    int size = 0;
    // The second argument of saveToFile drops the alpha channel, so it is true for JPEG and false
    // for PNG.
    const bool stored = !temporary.empty() && saved->saveToFile(temporary.c_str(), !png) &&
                        GetAppFolderServices().DupFileToDownloadDir(temporary, &copy, &size, "imfile", false);
    // The temporary file and its name are given back whether or not the copy was made.
    if (!temporary.empty()) {
        vq_remove(temporary.c_str());
        GetAppFolderServices().ReturnTempName(temporary);
    }
    if (!stored)
        return false;
    // Parked, not delivered, because the crop screen still covers this one. The size is that of
    // the saved picture, which may be the reduced copy.
    m_pendingFile = copy;
    m_nPendingWidth = saved->getWidth();
    m_nPendingHeight = saved->getHeight();
    return true;
}

// Sends an upload that is already on disk through the normal return path, as a type 2 record
// holding its path. A missing or empty file gives false.
bool CEasyScene::ReturnPathBuf(const char* reference, int, int) {
    vqUploadPlace place;
    if (!reference || !GetResourcePlaceServices().LocateUpload(reference, "", 0, &place) ||
        place.localPath.empty() || vq_file_size(place.localPath.c_str()) <= 0)
        return false;
    clipRequired = NeedClip();
    vqReturnRecord result;
    result.type = 2;
    result.hasData = true;
    result.data = place.localPath;
    OnReturnBuf(result);
    return true;
}

// The new receiver is retained before the old one is released, so setting the same object twice
// cannot destroy it. Null drops the receiver.
void CEasyScene::SetImageResultReceiver(CCObject* receiver, SEL_EventHandler callback, intptr_t userValue) {
    if (receiver)
        receiver->retain();
    if (m_pImageReceiver)
        m_pImageReceiver->release();
    m_pImageReceiver = receiver;
    m_imageCallback = callback;
    m_nImageUserValue = userValue;
}

void CEasyScene::OnImageResult(const char* path) {
    if (path && *path) {
        CImageEx* image = CImageEx::create();
        if (m_pImageReceiver && m_imageCallback && image->InitWithFile(path)) {
            (m_pImageReceiver->*m_imageCallback)(kConfirmed, image, nullptr,
                                                 reinterpret_cast<void*>(m_nImageUserValue));
            // A receiver such as SaveReturnedImage parks its file during the callback, so it can
            // be sent at once.
            DeliverPendingFile();
        }
        vq_remove(path);
    }
    if (!m_tempFileName.empty()) {
        vq_remove(m_tempFileName.c_str());
        GetAppFolderServices().ReturnTempName(m_tempFileName);
        m_tempFileName.clear();
    }
    // A receiver serves one result: it is dropped even when the path was empty or the picture
    // failed to load.
    SetImageResultReceiver(nullptr, nullptr, 0);
}

// The field is emptied before delivery, so a nested call finds nothing and the file goes out once.
void CEasyScene::DeliverPendingFile() {
    if (m_pendingFile.empty())
        return;
    const std::string file = m_pendingFile;
    m_pendingFile.clear();
    DeliverReturnFile(file.c_str(), m_nPendingWidth, m_nPendingHeight);
    OnPickFinished();
}

// What a pick left while the screen was covered: a confirmed crop, or the multi-picture picker's choice.
bool CEasyScene::DeliverPendingPicks() {
    DeliverPendingFile();
    auto* list = static_cast<std::string*>(GetGlobalParam(CSelectMultiImage::kResultParam));
    if (!list)
        return false;
    // The parameter holds a string on the heap that now belongs to this method. The entry goes
    // first, so a later call cannot find the pointer that is deleted below.
    RemoveGlobalParam(CSelectMultiImage::kResultParam);
    const std::vector<std::string> entries = SplitPickedList(*list);
    bool cropping = false;
    if (clipRequired && entries.size() == 1) {
        m_pendingFile.clear();
        CCSize clipSize;
        GetClipSize(&clipSize);
        OpenCropScreen(entries[0].c_str(), clipMode, clipSize);
        cropping = true;
    } else if (!ProcessPickedImages(*list)) {
        Toast("@error_pickphoto");
    }
    delete list;
    return cropping;
}

// The new worker must start before the old one is discarded, so a failed start leaves a running
// worker as it was. True means only that pictures will follow through OnMultiPictureEvent.
bool CEasyScene::ProcessPickedImages(const std::string& list) {
    auto* worker = new CMultiPictureThread();
    if (!worker->Start(list)) {
        worker->release();
        return false;
    }
    CMultiPictureThread::Discard(&m_pPictureWorker);
    worker->SetHandler(this, event_selector(CEasyScene::OnMultiPictureEvent), nullptr);
    m_pPictureWorker = worker;
    m_bPictureFailed = false;
    ShowWaiting();
    return true;
}

bool CEasyScene::OnMultiPictureEvent(int code, void* data, void*, void*) {
    if (code == CMultiPictureThread::kPicture) {
        CPictureInfo info;
        if (!CMultiPictureThread::TakePicture(data, &info)) {
            m_bPictureFailed = true;
            return true;
        }
        // Every showing of the box is paired with a hiding: for two pictures it is shown once at
        // the start and once after each, and hidden before each and at the end, three times both
        // ways.
        GetDialogServices().HideWaitingBox();
        DeliverReturnFile(info.uploadPath.c_str(), info.width, info.height);
        ShowWaiting();
        return true;
    }
    if (code != CMultiPictureThread::kFinished)
        return false;
    OnPickFinished();
    GetDialogServices().HideWaitingBox();
    // A picture that could not be read is skipped; the user hears about it once.
    if (m_bPictureFailed)
        Toast("@error_pickphoto");
    CMultiPictureThread::Discard(&m_pPictureWorker);
    return true;
}
