/*
 * Finds the first APP1 segment of a JPEG, reads the TIFF structure in it and files the tags into
 * three lists. Parse runs FindApp1 and ParseTiff; from there ParseIfdChain, ParseIfd and
 * StoreEntry work downwards, and StoreEntry re-enters ParseIfdChain for a sub-IFD. Read16 and
 * Read32 depend on m_pTiff and m_bSwap being set and check no bounds, so their callers must. The
 * lists hold copies of the values, so lookups do not need the file data after parsing.
 */
#include "ui/drawing/views/CIDF.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr uint16_t kExifIfdTag = 34665;
constexpr uint16_t kGpsIfdTag = 34853;
constexpr int kMaxEntries = 100;
constexpr int kMaxDepth = 3;
constexpr size_t kMaxIfds = 16;
constexpr size_t kEntrySize = 12;
constexpr unsigned char kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};

// Brings each element of a value to host order.
void SwapElements(unsigned char* value, uint16_t type, uint32_t count) {
    const int size = CIDFList::ElementSize(type);
    for (uint32_t i = 0; i < count; ++i) {
        unsigned char* element = value + static_cast<size_t>(i) * size;
        // These types are pairs of 32-bit numbers. Reversing all eight bytes at once would also
        // exchange numerator and denominator.
        if (type == 5 || type == 10) {
            std::reverse(element, element + 4);
            std::reverse(element + 4, element + 8);
        } else if (size > 1) {
            std::reverse(element, element + size);
        }
    }
}

}  // namespace

bool CIDF::Parse(const unsigned char* data, size_t length) {
    Clear();
    if (data && FindApp1(data, length) && ParseTiff())
        return true;
    // Drops the tags that were stored before the error was met.
    Clear();
    return false;
}

bool CIDF::ParseTiff() {
    // The 8 extra bytes are the TIFF header, which makes the reads at offsets 2 and 4 below
    // possible. Five bytes of the Exif header are compared, so the sixth may have any value.
    if (m_nApp1Length < sizeof kExifHeader + 8 || std::memcmp(m_pApp1, kExifHeader, 5) != 0)
        return false;
    m_pTiff = m_pApp1 + sizeof kExifHeader;
    m_nTiffLength = m_nApp1Length - sizeof kExifHeader;
    const bool little = m_pTiff[0] == 'I' && m_pTiff[1] == 'I';
    // Must be set before the first Read16, since the check for 42 already depends on the byte
    // order.
    m_bSwap = little != (std::endian::native == std::endian::little);
    if (Read16(2) != 42)
        return false;
    const uint32_t ifd0 = Read32(4);
    return ifd0 < m_nTiffLength && ParseIfdChain(ifd0, &m_ifd0, 0);
}

bool CIDF::FindOrientation(int* orientation) const {
    const CIDFList::Entry* entry = m_ifd0.Find(kOrientationTag);
    // An entry with count 0 is stored without bytes, so the count is tested before the value is
    // read.
    if (!entry || entry->type != 3 || entry->count < 1)
        return false;
    uint16_t value = 0;
    std::memcpy(&value, m_ifd0.ValueOf(*entry), sizeof value);
    *orientation = value;
    return true;
}

// Segments before APP1 must all be APPn-or-higher markers with lengths inside the data.
bool CIDF::FindApp1(const unsigned char* data, size_t length) {
    // Skips the two-byte marker that opens a JPEG.
    size_t at = 2;
    while (at + 4 <= length) {
        if (data[at] != 0xFF || data[at + 1] < 0xE0)
            return false;
        // Segment lengths are big-endian whatever the TIFF block uses, and they include their own
        // two bytes: 00 10 means 16, so 14 bytes of content. Below 2 the subtraction for
        // m_nApp1Length would wrap.
        const size_t segment = (static_cast<size_t>(data[at + 2]) << 8) | data[at + 3];
        if (segment < 2 || at + 2 + segment > length)
            return false;
        if (data[at + 1] == 0xE1) {
            m_pApp1 = data + at + 4;
            m_nApp1Length = segment - 2;
            return true;
        }
        at += segment + 2;
    }
    return false;
}

bool CIDF::ParseIfdChain(uint32_t offset, CIDFList* list, int depth) {
    // Chained IFDs are walked in a loop, so depth counts nesting alone. They share one list, where
    // a later tag replaces an earlier one.
    while (true) {
        uint32_t next = 0;
        if (!ParseIfd(offset, list, depth, &next))
            return false;
        if (next < 2)
            return true;
        offset = next;
    }
}

bool CIDF::ParseIfd(uint32_t offset, CIDFList* list, int depth, uint32_t* next) {
    // m_visited covers the whole parse, sub-IFDs included. An offset met twice fails the block,
    // which is what stops a chain that points back to itself.
    if (m_visited.size() >= kMaxIfds ||
        std::find(m_visited.begin(), m_visited.end(), offset) != m_visited.end())
        return false;
    m_visited.push_back(offset);
    // In 64 bits an offset close to 4 GB cannot wrap round in the checks below.
    const uint64_t start = offset;
    if (start + 2 > m_nTiffLength)
        return false;
    const int count = Read16(offset);
    if (count > kMaxEntries || start + 2 + count * kEntrySize > m_nTiffLength)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!StoreEntry(m_pTiff + start + 2 + i * kEntrySize, list, depth))
            return false;
    }
    // The chain ends at an FF byte, or where no next offset fits.
    const uint64_t after = start + 2 + count * kEntrySize;
    *next = after + 4 <= m_nTiffLength && m_pTiff[after] != 0xFF ? Read32(after) : 0;
    if (*next >= 2 && *next >= m_nTiffLength)
        return false;
    return true;
}

bool CIDF::StoreEntry(const unsigned char* entry, CIDFList* list, int depth) {
    const size_t at = static_cast<size_t>(entry - m_pTiff);
    const uint16_t tag = Read16(at);
    const uint16_t type = Read16(at + 2);
    const uint32_t count = Read32(at + 4);
    if (tag == kExifIfdTag || tag == kGpsIfdTag) {
        // IFD0 has depth 0, so pointers are followed at depths 0 and 1 and refused at 2.
        if (depth + 1 >= kMaxDepth)
            return false;
        return ParseIfdChain(Read32(at + 8), tag == kExifIfdTag ? &m_exif : &m_gps, depth + 1);
    }
    const int size = CIDFList::ElementSize(type);
    // An entry of unknown type is skipped and parsing goes on.
    if (size == 0)
        return true;
    const uint64_t bytes = static_cast<uint64_t>(count) * static_cast<uint64_t>(size);
    uint64_t source = at + 8;
    // Values of up to four bytes sit in the entry itself: two 16-bit elements do, three take 6
    // bytes and are found through an offset.
    if (bytes > 4)
        source = Read32(at + 8);
    if (source + bytes > m_nTiffLength)
        return false;
    // Copied after the bounds check, which also limits the allocation to the segment's size, and
    // because swapping must not touch the file data.
    std::vector<unsigned char> value(m_pTiff + source, m_pTiff + source + bytes);
    if (m_bSwap)
        SwapElements(value.data(), type, count);
    list->Add(tag, type, count, value.data());
    return true;
}

uint16_t CIDF::Read16(size_t at) const {
    uint16_t value = 0;
    std::memcpy(&value, m_pTiff + at, sizeof value);
    return m_bSwap ? static_cast<uint16_t>((value >> 8) | (value << 8)) : value;
}

uint32_t CIDF::Read32(size_t at) const {
    uint32_t value = 0;
    std::memcpy(&value, m_pTiff + at, sizeof value);
    return m_bSwap ? __builtin_bswap32(value) : value;
}

void CIDF::Clear() {
    m_ifd0.Clear();
    m_exif.Clear();
    m_gps.Clear();
    m_pTiff = nullptr;
    m_nTiffLength = 0;
    m_pApp1 = nullptr;
    m_nApp1Length = 0;
    m_bSwap = false;
    m_visited.clear();
}
