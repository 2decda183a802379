#pragma once

#include "engine/core/CCObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace cocos2d {
class CCArray;
}

// One picture the platform found on the computer, from its picture list: records {id, time (4 bytes
// each, big-endian), path, name, folder (each zero-terminated)}.
class CImageInfoForPickPicture : public cocos2d::CCObject {
public:
    static CImageInfoForPickPicture* create();

    // Reads one record from [record, end); the position after it, or null when the record is cut off.
    const unsigned char* Parse(const unsigned char* record, const unsigned char* end);
    // The picture's file; asked of the platform (by the picture id) while the list gave none.
    const std::string& GetPath();
    // Whether the platform will deliver the picture later.
    bool WillArrive();

    int32_t m_nPictureId = 0;
    int32_t m_nTime = 0;
    // Compared before the time when a folder's cover is chosen.
    int32_t m_nRank = 0;
    std::string m_strPath;
    std::string m_strName;
    std::string m_strFolder;
    std::string m_strResolvedPath;
    bool m_bSelected = false;
};

// The pictures of one folder; the cover is the picture with the largest (rank, time).
class CImageFolderInfo : public cocos2d::CCObject {
public:
    static CImageFolderInfo* create(const std::string& name);
    ~CImageFolderInfo() override;

    void AddPicture(CImageInfoForPickPicture* picture);
    cocos2d::CCArray* GetPictures() { return m_pPictures; }

    std::string m_strName;
    int32_t m_nCoverTime = INT32_MIN;
    int32_t m_nCoverRank = INT32_MIN;

private:
    cocos2d::CCArray* m_pPictures = nullptr;
};

// The list buffer as pictures (autoreleased array): after a 4-byte value, one record per non-zero
// introducing byte until a zero byte or the end; a cut-off record ends the list.
cocos2d::CCArray* ParsePictureList(const unsigned char* data, size_t length);
