#pragma once

#include "ui/drawing/views/CIDFList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The Exif block of a JPEG: the tags of IFD0 (and the IFDs chained after it), of the Exif IFD and of the
// GPS IFD. Pictures come from chat, servers and the user's files, so the block is read defensively: every
// offset and count x element size is checked against the APP1 segment in 64 bits, an IFD is visited at
// most once, sub-IFDs nest at most three deep and at most sixteen IFDs are read. A bad block gives no tags.
class CIDF {
public:
    static constexpr uint16_t kOrientationTag = 274;

    // Parses a whole JPEG file's data; false (and no tags) when it holds no readable Exif block.
    bool Parse(const unsigned char* data, size_t length);
    // The first value of IFD0's orientation tag; false when there is none.
    bool FindOrientation(int* orientation) const;

    const CIDFList& Ifd0() const { return m_ifd0; }
    const CIDFList& ExifIfd() const { return m_exif; }
    const CIDFList& GpsIfd() const { return m_gps; }

private:
    bool FindApp1(const unsigned char* data, size_t length);
    bool ParseTiff();
    bool ParseIfdChain(uint32_t offset, CIDFList* list, int depth);
    bool ParseIfd(uint32_t offset, CIDFList* list, int depth, uint32_t* next);
    bool StoreEntry(const unsigned char* entry, CIDFList* list, int depth);
    uint16_t Read16(size_t at) const;
    uint32_t Read32(size_t at) const;
    void Clear();

    CIDFList m_ifd0;
    CIDFList m_exif;
    CIDFList m_gps;
    const unsigned char* m_pTiff = nullptr;  // the TIFF header inside the file data
    size_t m_nTiffLength = 0;                // from the TIFF header to the end of the APP1 segment
    const unsigned char* m_pApp1 = nullptr;
    size_t m_nApp1Length = 0;
    bool m_bSwap = false;  // the file's byte order differs from the host's
    std::vector<uint32_t> m_visited;
};
