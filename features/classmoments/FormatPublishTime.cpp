/*
 * Leaves the choice of form to vq_format_post_time and adds nothing.
 */
#include "features/classmoments/FormatPublishTime.h"

#include "base/vqDateTime.h"

std::string FormatPublishTime(const std::string& text, long long now) {
    return vq_format_post_time(text, now);
}
