/*
 * Turns the platform's packed picture list into picture objects and collects pictures into folders
 * that keep track of their cover. ParsePictureList walks the buffer and lets each picture read its
 * own record; the small readers move the shared cursor forward only when they succeed. A picture's
 * path is settled lazily, by the first GetPath that gets one.
 */
#include "ui/drawing/views/CImageInfoForPickPicture.h"

#include "engine/core/CCArray.h"
#include "runtime/CPlatformInterface.h"

#include <cstring>

using namespace cocos2d;

namespace {

// Bytes 00 00 01 02 give 258. Each byte is widened to unsigned first, because a top byte of 0x80
// or more would overflow a signed shift.
bool ReadBigEndian32(const unsigned char** at, const unsigned char* end, int32_t* out) {
    if (end - *at < 4)
        return false;
    const unsigned char* p = *at;
    *out = static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
    *at += 4;
    return true;
}

bool ReadText(const unsigned char** at, const unsigned char* end, std::string* out) {
    // The search is bounded by end, so text without its zero inside the buffer fails instead of
    // reading on.
    const void* zero = std::memchr(*at, 0, static_cast<size_t>(end - *at));
    if (!zero)
        return false;
    const auto* stop = static_cast<const unsigned char*>(zero);
    out->assign(reinterpret_cast<const char*>(*at), static_cast<size_t>(stop - *at));
    *at = stop + 1;
    return true;
}

}  // namespace

CImageInfoForPickPicture* CImageInfoForPickPicture::create() {
    auto* picture = new CImageInfoForPickPicture();
    picture->autorelease();
    return picture;
}

const unsigned char* CImageInfoForPickPicture::Parse(const unsigned char* record, const unsigned char* end) {
    const unsigned char* at = record;
    m_nRank = 0;
    // The reads follow the record's order and stop at the first failure, so a null result can
    // leave the earlier fields already overwritten.
    if (!record || !ReadBigEndian32(&at, end, &m_nPictureId) || !ReadBigEndian32(&at, end, &m_nTime) ||
        !ReadText(&at, end, &m_strPath) || !ReadText(&at, end, &m_strName) || !ReadText(&at, end, &m_strFolder)) {
        return nullptr;
    }
    return at;
}

const std::string& CImageInfoForPickPicture::GetPath() {
    // An empty answer from the platform is not kept: the next call asks again until a path comes,
    // and from then on that path stays.
    if (m_strResolvedPath.empty())
        m_strResolvedPath = m_strPath.empty() ? GetPlatformInterface().GetResourcePath(0, m_nPictureId) : m_strPath;
    return m_strResolvedPath;
}

bool CImageInfoForPickPicture::WillArrive() {
    return GetPlatformInterface().WillPictureArrive(m_nPictureId);
}

CImageFolderInfo* CImageFolderInfo::create(const std::string& name) {
    auto* folder = new CImageFolderInfo();
    folder->m_strName = name;
    folder->m_pPictures = CCArray::create();
    folder->m_pPictures->retain();
    folder->autorelease();
    return folder;
}

CImageFolderInfo::~CImageFolderInfo() {
    if (m_pPictures)
        m_pPictures->release();
}

void CImageFolderInfo::AddPicture(CImageInfoForPickPicture* picture) {
    if (!picture)
        return;
    m_pPictures->addObject(picture);
    // With a cover of rank 0 and time 50, another picture of rank 0 and time 50 changes nothing,
    // while rank 1 and time 10 takes over.
    if (picture->m_nRank > m_nCoverRank || (picture->m_nRank == m_nCoverRank && picture->m_nTime > m_nCoverTime)) {
        m_nCoverRank = picture->m_nRank;
        m_nCoverTime = picture->m_nTime;
    }
}

CCArray* ParsePictureList(const unsigned char* data, size_t length) {
    CCArray* pictures = CCArray::create();
    if (!data || length < 4)
        return pictures;
    const unsigned char* end = data + length;
    const unsigned char* at = data + 4;
    while (at < end && *at != 0) {
        CImageInfoForPickPicture* picture = CImageInfoForPickPicture::create();
        // Stepping over the introducing byte may land on end; Parse then fails on its first read,
        // and the pictures gathered so far are still returned.
        at = picture->Parse(at + 1, end);
        if (!at)
            break;
        pictures->addObject(picture);
    }
    return pictures;
}
