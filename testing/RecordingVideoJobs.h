#pragma once

#include "app/services/vqVideoJobServices.h"

#include <vector>

namespace vqtest {

// Stands in for the video-job slots: records every job result handed to them.
class RecordingVideoJobs : public vqVideoJobServices {
public:
    struct Result {
        int type;
        int code;
        int value;
        bool operator==(const Result&) const = default;
    };
    void OnJobResult(int type, int, int code, int value) override { results.push_back({type, code, value}); }
    std::vector<Result> results;
};

}  // namespace vqtest
