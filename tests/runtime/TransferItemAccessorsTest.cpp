/*
 * Checks two getters of the transfer items: a download item's reference reads as an empty string
 * when its info has no url, and an upload item counts as converting while compressProgress is 0 to
 * 99.
 */
#include "runtime/CUploadTask.h"
#include "runtime/vqResourceFileItem.h"
#include "runtime/vqUploadResourceFileItem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(TransferItemAccessors, AReferenceIsNeverNullAndConvertingMeansZeroToNinetyNine) {
    CDownloadResourceFileInfo unset;
    EXPECT_STREQ(vqResourceFileItem(1, unset).GetReference(), "");
    CDownloadResourceFileInfo first;
    first.url = "image:42";
    EXPECT_STREQ(vqResourceFileItem(2, first).GetReference(), "image:42");

    auto* task = new CUploadTask();
    vqUploadResourceFileItem item(1, {}, *task);
    // Both edges are probed from each side: -1 and 100 are out, 0 and 99 are in.
    struct Case {
        int progress;
        bool converting;
    } cases[] = {{-1, false}, {0, true}, {50, true}, {99, true}, {100, false}};
    for (const Case& c : cases) {
        item.compressProgress = c.progress;
        EXPECT_EQ(item.IsConverting(), c.converting) << c.progress;
    }
    task->release();
}

}  // namespace
