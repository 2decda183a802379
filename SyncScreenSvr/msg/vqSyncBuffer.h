#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"

#include <cstdint>
#include <vector>

// A growable byte buffer that sync messages are encoded into.
class vqSyncBuffer : public vqRefObject {
public:
    // Appends length bytes (zeros when data is null); a pointer to them.
    uint8_t* append(const void* data, size_t length);
    const uint8_t* data() const { return bytes_.data(); }
    uint8_t* data() { return bytes_.data(); }
    size_t size() const { return bytes_.size(); }
    void reserve(size_t bytes) { bytes_.reserve(bytes); }

protected:
    ~vqSyncBuffer() override = default;
    std::vector<uint8_t> bytes_;
};
