/*
 * Reads one audit log object into plain fields, turning its time into a day text for display.
 */
#include "features/teaching_resources/older/history/CRscAuditHistroyInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"

namespace {

// Year, month and day joined by dashes.
constexpr int kDayParts = 0x407;

}  // namespace

CRscAuditHistroyInfo* CRscAuditHistroyInfo::create(vqJson* entry) {
    auto* info = new CRscAuditHistroyInfo();
    info->autorelease();
    // The entry is used without a test, so it must not be null.
    info->templateId = entry->getInt("template_id", 0);
    info->opUser = entry->getInt("op_user", 0);
    info->opState = entry->getInt("op_state", 0);
    const int64_t time = entry->getInt64("in_time", 0);
    char text[kVqDateTextSize] = "";
    // A missing time reads as 0 and leaves the text empty.
    if (time > 0)
        vq_format_date(text, vq_sub_local_offset(time), kDayParts);
    info->timeText = text;
    return info;
}
