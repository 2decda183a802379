#pragma once

#include <string>

namespace cocos2d {
class CCImage;
}

// Writes the picture as a JPEG under fileName in the login's temporary folder and offers it through the
// platform's save dialog, then tells the user how it went: nothing when the dialog was cancelled, the
// platform's message (or failedKey) when saving failed, savedKey otherwise. Keys are MsgStrings keys with
// "@". A picture that cannot be written whole is never offered.
void vqSavePictureAs(cocos2d::CCImage* picture, const std::string& fileName, const char* savedKey,
                     const char* failedKey);
