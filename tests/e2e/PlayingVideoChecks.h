#pragma once

#include "testing/EngineHarness.h"
#include "ui/common/YUVSprite.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

namespace vqtest {

// A video whose first picture is up shows pictures of that size and plays on: a later picture takes the
// first one's place.
inline void ExpectPlaysOn(EngineHarness& harness, CLCVideo* video, int width, int height) {
    ASSERT_NE(video->frameSprite, nullptr);
    EXPECT_EQ(video->frameSprite->GetPictureWidth(), width);
    EXPECT_EQ(video->frameSprite->GetPictureHeight(), height);
    const unsigned int first = video->frameSprite->getObjectID();
    EXPECT_TRUE(
        harness.stepUntil([&] { return video->frameSprite && video->frameSprite->getObjectID() != first; }));
    EXPECT_EQ(video->playState, CLCVideo::kPlaying);
}

}  // namespace vqtest
