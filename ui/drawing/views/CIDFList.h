#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The tags of one kind of Exif IFD: entries with their values in host byte order, kept in one data buffer.
class CIDFList {
public:
    struct Entry {
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        uint32_t valuePos;  // offset of the value in the list's data
    };

    // Bytes per element of a TIFF type; 0 for types that are not stored.
    static int ElementSize(uint16_t type);

    // Stores count elements (already in host order), replacing an entry of the same tag, so that a later
    // IFD's value wins. False for a type of size 0.
    bool Add(uint16_t tag, uint16_t type, uint32_t count, const unsigned char* value);
    const Entry* Find(uint16_t tag) const;
    // The value's bytes: count x the type's element size of them.
    const unsigned char* ValueOf(const Entry& entry) const { return m_data.data() + entry.valuePos; }
    size_t Size() const { return m_entries.size(); }
    void Clear();

private:
    std::vector<Entry> m_entries;
    std::vector<unsigned char> m_data;
};
