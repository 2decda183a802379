#pragma once

#include <cstdint>

struct VQFILE;

// Size of a leading ID3v2 tag including its 10-byte header, read at the current position; 0 without a
// tag, -1 when 10 bytes cannot be read or the tag is not smaller than the file.
int vq_mp3_skip_id3(VQFILE* file, int64_t fileSize);

// Length of an MPEG audio file in milliseconds from its frame headers; -1 when the file cannot be opened
// or uses free-format frames.
int vq_mp3_duration(const char* path);
