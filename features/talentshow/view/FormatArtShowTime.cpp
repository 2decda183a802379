/*
 * Shortens a date text by comparing it with the program's current time.
 */
#include "features/talentshow/view/FormatArtShowTime.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"

std::string FormatArtShowTime(std::string dateTime) {
    return vq_format_post_time(dateTime, vq_now());
}
