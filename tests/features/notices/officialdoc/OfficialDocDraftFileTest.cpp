#include "features/notices/officialdoc/vqOfficialDocDraftFile.h"

#include <gtest/gtest.h>

namespace {

// Without a user folder there is nowhere to keep drafts: the caller hears the write failed.
TEST(OfficialDocDraftFile, WithoutAPathNothingIsWrittenAndTheWriteSaysSo) {
    vqOfficialDocDraftFile file("");
    EXPECT_FALSE(file.write({}));
}

}  // namespace
