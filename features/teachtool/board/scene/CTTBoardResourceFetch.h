#pragma once

#include "runtime/vqDownloadBatch.h"

#include <string>
#include <vector>

class vqJson;

// The pictures a whiteboard file names in "rsclist", fetched before its boards are read: one download per
// distinct reference.
class CTTBoardResourceFetch : public vqDownloadBatch {
public:
    // A file from elsewhere names at most this many references; the rest are left out.
    static constexpr size_t kMaxReferences = 1000;

    static CTTBoardResourceFetch* create();

    // The distinct references of the file's "rsclist" that hold as references from outside.
    static std::vector<std::string> References(vqJson* file);

private:
    CTTBoardResourceFetch() = default;
};
