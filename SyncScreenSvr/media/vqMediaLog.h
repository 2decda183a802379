#pragma once

// The log of all media code. Lines go to FFmpeg's log (level 0 fatal, 1 error, 2 warning, else info) and
// only while the media-log switch is on: it is off unless the library settings' "media_log" turns it on.
// True when the line was written.
bool sync_media_log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

namespace vqMediaLog {
void setEnabled(bool enabled);
bool isEnabled();
}  // namespace vqMediaLog
