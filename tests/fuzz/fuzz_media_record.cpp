// Bytes a media peer sent as one record: made into a record by the factory (by their own kind and by each
// kind asked for), and a record that was made serialises back to a valid record of the same kind.
#include "SyncScreenSvr/media/vqSyncMediaData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void checkRoundTrip(vqSyncMediaData* record) {
    auto* base = static_cast<vqSyncMediaBaseData*>(record);
    if (!base->serialize()) {
        return;
    }
    vqSyncMediaData* again = vqSyncMediaData::create(0, record->getData(), record->getSize());
    if (!again || again->getKind() != record->getKind() || again->getSize() != record->getSize() ||
        std::memcmp(again->getData(), record->getData(), static_cast<size_t>(record->getSize())) != 0) {
        std::abort();
    }
    again->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4u << 20)) {
        return 0;
    }
    auto length = static_cast<int32_t>(size);
    for (int32_t kind : {0, 1, 2, 3, 4, 100}) {
        if (vqSyncMediaData* record = vqSyncMediaData::create(kind, data, length)) {
            checkRoundTrip(record);
            record->release();
        }
    }
    return 0;
}
