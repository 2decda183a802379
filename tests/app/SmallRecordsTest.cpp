/*
 * Checks small records on their own: the callback records that fire once and are then gone, the
 * return buffer that copies its data, and the mapping from a grade to its stage bit. The callback
 * records hold a reference to their target, and the tests use the retain counts to tell a target
 * held elsewhere from one nobody else holds. Requester plays that target and notes what arrived.
 */
#include "app/public/CReturnBuf.h"
#include "app/public/vqCallBackParam.h"
#include "app/common/vqGradeStage.h"
#include "runtime/vqDialogServices.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedService.h"
#include "testing/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

class Requester : public cocos2d::CCObject {
public:
    void OnDone(int result, int userData) {
        ++calls;
        lastResult = result;
        lastUserData = userData;
    }
    void OnDone2(int status, void* userData, int value) {
        ++calls;
        lastResult = status;
        lastUserData = value;
        lastPointer = userData;
    }
    int calls = 0;
    int lastResult = 0;
    int lastUserData = 0;
    void* lastPointer = nullptr;
};

TEST(CallBackParam, FiresOnceWhileTheTargetIsHeldElsewhere) {
    auto* target = new Requester();
    auto* record = new _vqCallBackParam();
    record->Set(target, static_cast<SEL_vqCallBack>(&Requester::OnDone), 7, false);
    record->SetExtraText(strdup("extra"));
    // One reference is from new, the other from Set.
    EXPECT_EQ(target->retainCount(), 2u);
    record->Fire(3);  // deletes the record and its hold
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(target->lastResult, 3);
    EXPECT_EQ(target->lastUserData, 7);
    EXPECT_EQ(target->retainCount(), 1u);
    target->release();
}

TEST(CallBackParam, SkipsATargetNobodyElseHolds) {
    auto* target = new Requester();
    int marker = 5;
    auto* record = new _vqCallBackParam2();
    record->Set(target, static_cast<SEL_vqCallBack2>(&Requester::OnDone2), &marker, 1);
    // The screen that asked went away: the record now holds the only reference.
    target->release();
    EXPECT_EQ(target->retainCount(), 1u);
    record->Fire(200, 9);  // must not call back, and frees the target with the record

    auto* kept = new Requester();
    auto* second = new _vqCallBackParam2();
    second->Set(kept, static_cast<SEL_vqCallBack2>(&Requester::OnDone2), &marker, 1);
    // The 1 given to Set is not what arrives: the 9 passed to Fire reaches lastUserData, while the
    // marker pointer comes from Set.
    second->Fire(200, 9);
    EXPECT_EQ(kept->calls, 1);
    EXPECT_EQ(kept->lastPointer, &marker);
    EXPECT_EQ(kept->lastUserData, 9);
    kept->release();
}

TEST(CallBackParam, WaitingBoxShownForARequestGoesWhenItFiresEvenForAGoneTarget) {
    vqtest::RecordingDialogs box;
    vqtest::ScopedService<vqDialogServices> boxRegistered(box);
    auto* target = new Requester();
    auto* record = new _vqCallBackParam();
    // The last argument makes Set itself show the waiting box, before the record fires.
    record->Set(target, static_cast<SEL_vqCallBack>(&Requester::OnDone), 1, true);
    EXPECT_EQ(box.waitingShows, 1);
    target->release();  // the screen closed while the request ran
    record->Fire(0);
    EXPECT_EQ(box.waitingHides, 1);

    // With no target and no waiting box, firing must leave both counts at 1.
    auto* quiet = new _vqCallBackParam();
    quiet->Set(nullptr, nullptr, 0, false);
    quiet->Fire(0);
    EXPECT_EQ(box.waitingShows, 1);
    EXPECT_EQ(box.waitingHides, 1);
}

TEST(ReturnBuf, CopiesTheDataWithATerminatorAndReplacesEarlierData) {
    vqtest::EngineHarness harness;
    CReturnBuf* buf = CReturnBuf::create();
    // The length of 5 cuts the text to "hello", and comparing it as a C string relies on the added
    // terminator.
    ASSERT_TRUE(buf->Set(41, 2, 3, 4, 5, "hello world"));
    EXPECT_EQ(buf->m_nLength, 5);
    EXPECT_STREQ(buf->m_pData, "hello");
    ASSERT_TRUE(buf->Set(8, 0, 0, 0, 0, "ignored"));
    EXPECT_EQ(buf->m_nType, 8);
    EXPECT_EQ(buf->m_nLength, 0);
    EXPECT_EQ(buf->m_pData, nullptr);
    // A negative length counts as no data: Set still succeeds and the pointer stays null.
    ASSERT_TRUE(buf->Set(8, 0, 0, 0, -3, "bad length"));
    EXPECT_EQ(buf->m_pData, nullptr);
}

TEST(GradeStage, MapsGradesToStageBits) {
    struct {
        int grade;
        // Decides grade 6 in this table: with false it gives the bit 4, with true the bit 2.
        bool sixYears;
        // Grades outside the known ranges give 0, such as 13, 100, 105 and 210.
        int mask;
    } cases[] = {
        {0, true, 0},   {-1, false, 0}, {1, false, 2},    {5, false, 2},   {6, false, 4},  {6, true, 2},
        {9, true, 4},   {10, true, 16}, {12, false, 16},  {13, false, 0},  {100, true, 0}, {101, false, 1},
        {104, true, 1}, {105, true, 0}, {201, false, 32}, {209, true, 32}, {210, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetGradeStageMask(c.grade, c.sixYears), c.mask) << c.grade << " six=" << c.sixYears;
    }
}

}  // namespace
