#pragma once

#include "runtime/vqServiceSlot.h"

// The video jobs' services: the transcode-and-mix, merge and cut jobs report through return buffers (types
// 5000, 5001 and 5002) and each job's slot calls its owner back. The video-job runner registers them; until
// then no job runs and such results only reach their waiters.
class vqVideoJobServices {
public:
    static constexpr const char* kServiceName = "vqVideoJobServices";
    virtual ~vqVideoJobServices() = default;

    // code 0 finished, 1 running (value: the progress), 2 failed; a merge also reports 100 (merged, its cut
    // follows).
    virtual void OnJobResult(int /*type*/, int /*code*/, int /*value*/) {}
};

inline vqVideoJobServices& GetVideoJobServices() {
    return vqServiceSlot<vqVideoJobServices>::get();
}
