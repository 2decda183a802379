#pragma once

// Whether a zip archive on disk names the member in its directory (the exact name, '/' between folders);
// false when the archive cannot be read. Nothing is unpacked.
bool vq_zip_has_member(const char* zipPath, const char* memberName);
