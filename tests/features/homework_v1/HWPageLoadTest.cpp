/*
 * Checks that a page load takes only the reply carrying its current ticket, and that the waiting
 * box follows the load. The test bodies play the caller by hand, without a server: they take a
 * ticket, start the load, then give it up, finish it or destroy it.
 */
#include "features/homework_v1/lists/HWPageLoad.h"
#include "runtime/vqDialogServices.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

namespace {

class HWPageLoadTest : public ::testing::Test {
protected:
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
};

TEST_F(HWPageLoadTest, OnlyTheCurrentLoadsReplyIsTakenAndItEndsTheWaitingBox) {
    HWPageLoad load;
    void* first = load.Ticket(true);
    load.Started(true);
    EXPECT_TRUE(load.IsLoading());
    EXPECT_TRUE(dialogs.waitingShown);
    load.GiveUp();
    EXPECT_FALSE(load.IsLoading());
    EXPECT_FALSE(dialogs.waitingShown) << "a load given up leaves no waiting box behind";
    bool firstPage = false;
    EXPECT_FALSE(load.Finished(first, &firstPage)) << "the reply of a load given up is dropped";

    void* next = load.Ticket(false);
    load.Started(false);
    EXPECT_FALSE(dialogs.waitingShown) << "a list that shows rows keeps them in view";
    firstPage = true;
    ASSERT_TRUE(load.Finished(next, &firstPage));
    EXPECT_FALSE(firstPage);
    EXPECT_FALSE(load.IsLoading());
}

TEST_F(HWPageLoadTest, AListGoneWhileItsPageIsOnItsWayHidesTheWaitingBox) {
    {
        // The inner scope destroys the load while it is still loading, so its destructor is what
        // has to hide the box.
        HWPageLoad load;
        load.Started(true);
        ASSERT_TRUE(dialogs.waitingShown);
    }
    EXPECT_FALSE(dialogs.waitingShown);
}

}  // namespace
