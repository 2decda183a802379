#pragma once

#include <string>

// Chooses the reduced copy of a picture that the file server keeps beside the full-size file: half,
// quarter or eighth size (levels 3, 2 and 1), as small as still fills nine tenths of the box. Only
// pictures with a side of at least 1024 that are larger than a box of at most 1024 x 1024 are reduced.
// outName is name with "_<level>" before its last '.' (appended without one). False, with every output
// 0 or empty, when no reduced copy fits.
bool ComputeReducedSize(const std::string& name, int width, int height, int maxWidth, int maxHeight,
                        int* outWidth, int* outHeight, std::string* outName, int* outLevel);
