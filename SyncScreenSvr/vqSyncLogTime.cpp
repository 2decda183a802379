#include "SyncScreenSvr/vqSyncLogTime.h"

#include "base/vqDateTime.h"

namespace vqSyncLogTime {

std::string now() {
    char text[kVqDateTextSize] = {};
    vq_format_date_time(text, nullptr, true);
    return text;
}

}  // namespace vqSyncLogTime
