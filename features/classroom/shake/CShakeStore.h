#pragma once

#include "features/classroom/shake/CShakePicker.h"

#include <cstdint>
#include <vector>

class vqJson;

// The batches of each class kept in the user's settings ("shake" → class id → {"list", "time"}), so
// that the random pick finds them again when it is opened within 45 minutes of leaving.
class CShakeStore {
public:
    static constexpr int64_t kKeepSeconds = 2700;
    // What is read back is bounded: at most this many batches of at most this many ids.
    static constexpr size_t kMaxRead = 1000;

    // The class's batches when saved less than 45 minutes before now (seconds since 1970), else none.
    static std::vector<CShakePicker::Batch> Load(vqJson& settings, int classId, int64_t now);
    // Replaces the class's batches (ids above 0; batches left empty are not kept).
    static void Save(vqJson& settings, int classId, const std::vector<CShakePicker::Batch>& batches,
                     int64_t now);
};
