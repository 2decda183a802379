/*
 * Turns picked files, raw pixels or encoded bytes into pictures and stores them in the download
 * folder. PrepareImageForUpload writes the bytes to a temporary file and may store that file
 * unchanged, while SavePickedImage first builds a picture through CreateImageFromPick and writes
 * the file from it. Both end in StoreAsImfile, which removes the temporary file and returns its
 * name whether or not storing worked. The key is computed from the input before any shrinking, so
 * it does not depend on the picture-size settings.
 */
#include "ui/drawing/views/vqPickedImages.h"

#include "base/vqDigest.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "runtime/vqAppFolderServices.h"
#include "ui/common/vqImagePixels.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/drawing/views/CImageEx.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

bool IsFileKind(int kind) {
    return kind == 1 || kind == 2;
}

bool IsPixelKind(int kind) {
    return kind == 3 || kind == 4 || kind == 15;
}

// Too large by the settings, judged by the size the picture had before any reduced-scale decoding.
bool IsTooLarge(cocos2d::CCImage* image) {
    // A JPEG decoded at a reduced scale may look small enough by its pixels, so the recorded file
    // size decides; a plain engine picture has just its own size.
    auto* ex = dynamic_cast<CImageEx*>(image);
    const int width = ex ? ex->GetFileWidth() : image->getWidth();
    const int height = ex ? ex->GetFileHeight() : image->getHeight();
    return GetSettingsDocumentServices().NeedsImageShrink(width, height);
}

// Writes the picture over the temporary file (shrunk when too large, or when keepFile is false and
// it is not), copies the file into the download folder under the key and gives the temporary file back.
bool StoreAsImfile(cocos2d::CCImage* image, const std::string& temporary, bool keepFile, const std::string& key,
                   int* outWidth, int* outHeight, int* ioLength) {
    cocos2d::CCImage* stored = image;
    if (IsTooLarge(image)) {
        stored = CImageEx::CreateReducedCopy(image, true);
        // The temporary file may hold the picture at full size, so it has to be overwritten with
        // the reduced one.
        keepFile = false;
    }
    std::string name = key;
    // The order matters: the file must be written before it is copied. A failed reduction, save or
    // copy leaves the outputs alone and still reaches the cleanup below.
    const bool done = stored && (keepFile || stored->saveToFile(temporary.c_str())) &&
                      GetAppFolderServices().DupFileToDownloadDir(temporary, &name, nullptr, "imfile", true);
    if (done) {
        *outWidth = stored->getWidth();
        *outHeight = stored->getHeight();
        // The size has to be read before the removal below, and it replaces the input length the
        // caller passed in.
        if (ioLength)
            *ioLength = static_cast<int>(vq_file_size(temporary.c_str()));
    }
    vq_remove(temporary.c_str());
    GetAppFolderServices().ReturnTempName(temporary);
    return done;
}

cocos2d::CCImage* ImageFromPixels(const vqPickedPicture& pick, std::string* outKey, int maxSize) {
    // The products are taken in 64 bits, since 30000 x 30000 x 4 is 3.6 billion and would overflow
    // an int. The upper limit then keeps the plain int product below in range.
    if (pick.width < 1 || pick.height < 1 ||
        static_cast<int64_t>(pick.length) < static_cast<int64_t>(pick.width) * pick.height * 4 ||
        static_cast<int64_t>(pick.width) * pick.height * 4 > INT32_MAX) {
        return nullptr;
    }
    const auto* pixels = static_cast<const unsigned char*>(pick.data);
    char digest[41] = {0};
    // Just width x height x 4 bytes are hashed, so spare bytes at the end of the buffer do not
    // change the key.
    vq_sha1_hex(pixels, pick.width * pick.height * 4, digest);
    *outKey = digest;
    // One side within the limit keeps the picture whole: with maxSize 2000, 3000 x 1500 stays and
    // 3000 x 2500 is shrunk.
    if (maxSize >= pick.width || maxSize >= pick.height)
        return CImageEx::createWithRGBA(pixels, pick.width, pick.height);
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, FreeDeleter> shrunk(
        ShrinkImagePixels(pixels, pick.width, pick.height, &width, &height, true));
    return shrunk ? CImageEx::createWithRGBA(shrunk.get(), width, height) : nullptr;
}

cocos2d::CCImage* ImageFromFile(const vqPickedPicture& pick, std::string* outKey) {
    // The path is built from its length, so the data needs no terminating zero.
    const std::string path(static_cast<const char*>(pick.data), static_cast<size_t>(pick.length));
    char digest[41] = {0};
    if (!vq_sha1_file_hex(path.c_str(), digest))
        return nullptr;
    CImageEx* image = CImageEx::create();
    // The key is handed out after this check, so a file that cannot be decoded leaves the caller's
    // key untouched.
    if (!image->InitWithFile(path.c_str()))
        return nullptr;
    *outKey = digest;
    return image;
}

}  // namespace

bool PrepareImageForUpload(const void* data, int* outWidth, int* outHeight, std::string* outKey, int* ioLength) {
    if (!data || !ioLength || *ioLength <= 0)
        return false;
    const std::string temporary = GetAppFolderServices().MakeTempName(".jpg");
    if (temporary.empty())
        return false;
    char digest[41] = {0};
    // The hash needs the input's length, which StoreAsImfile later overwrites in *ioLength.
    vq_sha1_hex(data, *ioLength, digest);
    CImageEx* image = CImageEx::create();
    // StoreAsImfile is not reached when writing or decoding fails, so this branch has to clean up
    // the temporary file itself.
    if (!vq_write_file(temporary.c_str(), data, *ioLength) || !image->InitWithFile(temporary.c_str())) {
        vq_remove(temporary.c_str());
        GetAppFolderServices().ReturnTempName(temporary);
        return false;
    }
    *outKey = digest;
    return StoreAsImfile(image, temporary, true, digest, outWidth, outHeight, ioLength);
}

cocos2d::CCImage* CreateImageFromPick(const vqPickedPicture& pick, std::string* outKey, int maxSize) {
    if (!pick.data || pick.length <= 0)
        return nullptr;
    // The limit is used for pixel kinds alone; ImageFromFile takes none.
    if (maxSize == 0)
        maxSize = GetSettingsDocumentServices().GetImageLimit();
    if (IsFileKind(pick.kind))
        return ImageFromFile(pick, outKey);
    if (IsPixelKind(pick.kind))
        return ImageFromPixels(pick, outKey, maxSize);
    return nullptr;
}

bool SavePickedImage(const vqPickedPicture& pick, int* outWidth, int* outHeight, std::string* outKey,
                     int* ioLength) {
    cocos2d::CCImage* image = CreateImageFromPick(pick, outKey, 0);
    if (!image)
        return false;
    const std::string temporary = GetAppFolderServices().MakeTempName(pick.kind == 15 ? ".png" : ".jpg");
    if (temporary.empty())
        return false;
    // keepFile is false because nothing has been written under the temporary name yet, so the
    // picture must be saved even when it is small enough.
    return StoreAsImfile(image, temporary, false, *outKey, outWidth, outHeight, ioLength);
}
