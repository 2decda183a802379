#pragma once

#include "features/live/legacy/vqLiveData.h"
#include "tests/features/live/LiveFixture.h"

namespace live_test {

// The signed-in teacher of the live tests against the first design's lesson path.
class LegacyLiveFixture : public LiveFixture {
protected:
    const char* lessonPath() const override { return ::vqLiveData::kPath; }
};

}  // namespace live_test
