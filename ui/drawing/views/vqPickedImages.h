#pragma once

#include <string>

namespace cocos2d {
class CCImage;
}

// A picked picture as the platform hands it over: kinds 1 and 2 carry a file path, kinds 3, 4 and 15
// width x height RGBA pixels.
struct vqPickedPicture {
    int kind = 0;
    int width = 0;
    int height = 0;
    const void* data = nullptr;
    int length = 0;
};

// Pictures made ready for upload: each lands in the download folder as an "imfile" resource named by its
// key (the SHA-1 of what was picked, as 40 hex digits), shrunk first when it is larger than the
// application's picture-size settings. outWidth and outHeight get the stored picture's size, ioLength
// (in: the data's length) the stored file's, outKey the key.

// Encoded picture data (the file is stored as ".jpg").
bool PrepareImageForUpload(const void* data, int* outWidth, int* outHeight, std::string* outKey, int* ioLength);
// The picked picture, keyed by the file's content (kinds 1, 2) or by its pixels (kinds 3, 4, 15, whose
// pixels are first shrunk by the settings when maxSize is below both sides; 0 means the settings' maximum).
// Autoreleased; null for other kinds, missing data and pictures that cannot be read.
cocos2d::CCImage* CreateImageFromPick(const vqPickedPicture& pick, std::string* outKey, int maxSize);
// The picked picture stored: as ".png" for kind 15, else as ".jpg".
bool SavePickedImage(const vqPickedPicture& pick, int* outWidth, int* outHeight, std::string* outKey,
                     int* ioLength);
