#include "features/training/editors/CTrainingEditLesson.h"
#include "features/training/editors/vqTrainingPrice.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCMultiEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kTexts =
    R"({"RscStrings":{"tr_el_title":"Course"},)"
    R"("MsgStrings":{"msg_cmn_empty":"empty","tr_noposter":"no poster","tr_invalidprice":"bad price",)"
    R"("tr_noteacher":"no teacher"}})";

TEST(TrainingPrice, TypedPricesAreExactDecimalsCutToHundredthsWithinRange) {
    struct Case {
        const char* text;
        std::optional<int> hundredths;
    } const cases[] = {
        {"12.5", 1250},        {"0.29", 29},           {"10", 1000},          {" 7 ", 700},
        {"1.999", 199},        {"0", 0},               {"007.05", 705},       {"", -5},
        {"   ", -5},           {"21474836.47", INT_MAX}, {"21474836.48", {}},   {"99999999999999999999", {}},
        {"1e12", {}},          {"-1", {}},             {"+1", {}},            {"abc", {}},
        {".", {}},             {"1.2.3", {}},          {"12,5", {}},          {"5.", 500},
        {".5", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadTrainingPrice(c.text, -5), c.hundredths);
    }
}

class TrainingEditLessonTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(1001), kTexts));
        for (auto [order, name] : {std::pair{1, "Ann"}, std::pair{2, "Bob"}, std::pair{3, "Cid"}}) {
            CTrainingTeacherInfo* teacher = CTrainingTeacherInfo::create();
            teacher->order = order;
            teacher->name = name;
            teacher->portrait = std::string("http://127.0.0.1/") + name + ".png";
            teacher->portraitWidth = teacher->portraitHeight = 96;
            institution->teachers.append(teacher);
        }
        lesson->name = "Starter";
        lesson->price = 12000;
        lesson->discountPrice = 9900;
        lesson->tag = 0;
        lesson->teachers = {1};
    }
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
    }
    CTrainingEditLesson* open() {
        changed = 0;
        CTrainingEditLesson* screen = CTrainingEditLesson::create(institution.get(), lesson.get(), &changed);
        EXPECT_NE(screen, nullptr);
        shown = CEasyScene::SceneHolding(screen);
        harness.director().pushScene(shown);
        harness.steps(2);
        return screen;
    }
    static void choose(CLCSwitchs* group, int value, bool selected = true) {
        for (int i = 0; i < group->GetItemCount(); ++i)
            if (group->GetItemValue(i) == value && group->GetItem(i)->selected != selected)
                group->OnItemChosen(group->GetItem(i), nullptr);
    }
    static void addPoster(CTrainingEditLesson* screen) {
        screen->GetPosters()->AddImage("http://127.0.0.1/poster.png", 320, 180, nullptr, nullptr);
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCScene* shown = nullptr;
    int changed = 0;
    cocos2d::CCRetained<CTrainingInfo> institution{CTrainingInfo::create()};
    cocos2d::CCRetained<CTrainingLessonInfo> lesson{CTrainingLessonInfo::create()};
};

TEST_F(TrainingEditLessonTest, PricesKindsAndRefundsAreStoredOnlyWhenTheyAddUp) {
    using Kind = CTrainingEditLesson::Kind;
    struct Case {
        const char* name;
        Kind kind;
        bool anytime, expiry;
        const char* price;
        const char* discount;
        bool saved;
        int storedPrice, storedDiscount, flags;
    } const cases[] = {
        {"an empty discount is the price", Kind::kRegular, false, false, "12.5", "", true, 1250, 1250, 0},
        {"a discount above the price", Kind::kRegular, false, false, "10", "12", false, 0, 0, 0},
        {"a discount equal to the price", Kind::kRegular, false, false, "10", "10", true, 1000, 1000, 0},
        {"cut, not rounded down below", Kind::kRegular, false, false, "0.29", "", true, 29, 29, 0},
        {"a free audition drops prices and refunds", Kind::kAudition, true, true, "50", "40", true, 0, 0, 1},
        {"a trial with both refunds", Kind::kTrial, true, true, "30", "20", true, 3000, 2000, 14},
        {"refund at any time", Kind::kRegular, true, false, "8", "", true, 800, 800, 4},
        {"a negative discount", Kind::kRegular, false, false, "10", "-1", false, 0, 0, 0},
        {"an exponent", Kind::kRegular, false, false, "1e12", "", false, 0, 0, 0},
        {"beyond the range", Kind::kRegular, false, false, "99999999999", "", false, 0, 0, 0},
        {"not a number", Kind::kRegular, false, false, "ten", "", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lesson->price = 12000;
        lesson->discountPrice = 9900;
        lesson->tag = 0;
        lesson->posters.reset();
        dialogs.boxes.clear();
        CTrainingEditLesson* screen = open();
        addPoster(screen);
        choose(screen->GetKinds(), c.kind);
        choose(screen->GetRefunds(), CTrainingEditLesson::kRefundAnytime, c.anytime);
        choose(screen->GetRefunds(), CTrainingEditLesson::kRefundExpiry, c.expiry);
        screen->GetPrices()->SetItemText(CTrainingEditLesson::kPrice, c.price);
        screen->GetPrices()->SetItemText(CTrainingEditLesson::kDiscount, c.discount);
        EXPECT_EQ(screen->Save(), c.saved);
        if (c.saved) {
            EXPECT_EQ(lesson->price, c.storedPrice);
            EXPECT_EQ(lesson->discountPrice, c.storedDiscount);
            EXPECT_EQ(lesson->tag, c.flags);
            EXPECT_EQ(changed, 1);
            ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != shown; }));
        } else {
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"bad price"});
            EXPECT_EQ(lesson->price, 12000) << "nothing is written";
            EXPECT_EQ(lesson->tag, 0);
            EXPECT_EQ(lesson->posters, nullptr);
            EXPECT_EQ(changed, 0);
            harness.director().popToRootScene();
            harness.steps(2);
        }
    }
}

TEST_F(TrainingEditLessonTest, APriceShowsExactlySoThatSavingAgainKeepsIt) {
    struct Case {
        int price, discount;
        const char* priceText;
        const char* discountText;
    } const cases[] = {
        {1999999999, 1999999901, "19999999.99", "19999999.01"},
        {1250, 1205, "12.5", "12.05"},
        {100, 0, "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priceText);
        lesson->price = c.price;
        lesson->discountPrice = c.discount;
        CTrainingEditLesson* screen = open();
        EXPECT_EQ(screen->GetPrices()->GetItemText(CTrainingEditLesson::kPrice), c.priceText);
        EXPECT_EQ(screen->GetPrices()->GetItemText(CTrainingEditLesson::kDiscount), c.discountText);
        addPoster(screen);
        if (c.discount == 0)
            screen->GetPrices()->SetItemText(CTrainingEditLesson::kDiscount, "0");
        ASSERT_TRUE(screen->Save());
        EXPECT_EQ(lesson->price, c.price);
        EXPECT_EQ(lesson->discountPrice, c.discount);
        ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != shown; }));
    }
}

TEST_F(TrainingEditLessonTest, ANamelessOrPosterlessLessonIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* name;
        const char* typedName;
        bool poster;
        const char* box;
    } const cases[] = {
        {"no name", "", true, "empty"},
        {"no poster", "Starter plus", false, "no poster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        CTrainingEditLesson* screen = open();
        screen->GetEdit(CTrainingEditLesson::kName)->SetText(c.typedName);
        screen->GetEdit(CTrainingEditLesson::kDuration)->SetText("90 minutes");
        if (c.poster)
            addPoster(screen);
        EXPECT_FALSE(screen->Save());
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(lesson->name, "Starter");
        EXPECT_EQ(lesson->duration, "");
        EXPECT_EQ(changed, 0);
        harness.director().popToRootScene();
        harness.steps(2);
    }
}

TEST_F(TrainingEditLessonTest, ASavedLessonTakesItsTextsPostersAndTeachersInOrder) {
    CTrainingEditLesson* screen = open();
    EXPECT_EQ(screen->GetPrices()->GetItemText(CTrainingEditLesson::kPrice), "120");
    EXPECT_EQ(screen->GetPrices()->GetItemText(CTrainingEditLesson::kDiscount), "99");
    const char* typed[] = {"Starter plus", "Twice a week", "Group", "Beginners", "45 minutes", "8", "Ages 6 to 9"};
    for (int text = 0; text < CTrainingEditLesson::kTextCount; ++text)
        screen->GetEdit(text)->SetText(typed[text]);
    screen->GetPrices()->SetItemText(CTrainingEditLesson::kNote, "Books included");
    addPoster(screen);
    screen->ChooseTeacher(institution->teachers[2]);
    ASSERT_TRUE(screen->Save());
    EXPECT_EQ(lesson->name, "Starter plus");
    EXPECT_EQ(lesson->abstract, "Twice a week");
    EXPECT_EQ(lesson->type, "Group");
    EXPECT_EQ(lesson->base, "Beginners");
    EXPECT_EQ(lesson->duration, "45 minutes");
    EXPECT_EQ(lesson->classSize, "8");
    EXPECT_EQ(lesson->targetGroup, "Ages 6 to 9");
    EXPECT_EQ(lesson->priceNote, "Books included");
    EXPECT_EQ(lesson->teachers, (std::vector<int>{1, 3}));
    ASSERT_NE(lesson->posters, nullptr);
    std::string posters;
    lesson->posters->toString(&posters);
    EXPECT_NE(posters.find("poster.png"), std::string::npos) << posters;
}

TEST_F(TrainingEditLessonTest, OnlyTheInstitutionsTeachersNotYetChosenAreOffered) {
    lesson->teachers = {1, 9};
    institution->teachers.removeAt(1);  // Bob has left the institution
    CTrainingEditLesson* screen = open();
    ASSERT_EQ(screen->GetChosenTeachers().size(), 1u) << "no teacher has number 9";
    EXPECT_EQ(screen->GetTeacherPictures()->GetImageCount(), 1);
    ASSERT_TRUE(screen->OfferTeachers());
    ASSERT_EQ(screen->GetOffered().size(), 1u);
    EXPECT_EQ(screen->GetOffered()[0]->name, "Cid");
    screen->ChooseTeacher(screen->GetOffered()[0]);
    EXPECT_FALSE(screen->OfferTeachers()) << "every teacher gives the lesson";
    EXPECT_EQ(dialogs.toastTexts(), std::vector<std::string>{"no teacher"});
    EXPECT_EQ(screen->GetTeacherPictures()->GetImageCount(), 2);
}

TEST_F(TrainingEditLessonTest, AFreeAuditionHidesThePriceAndRefundRowsUntilAnotherKindIsChosen) {
    lesson->tag = CTrainingEditLesson::kFlagAudition;
    CTrainingEditLesson* screen = open();
    EXPECT_FALSE(screen->ShowsPriceRows());
    choose(screen->GetKinds(), CTrainingEditLesson::kTrial);
    EXPECT_TRUE(screen->ShowsPriceRows());
    choose(screen->GetKinds(), CTrainingEditLesson::kAudition);
    EXPECT_FALSE(screen->ShowsPriceRows());
}

TEST_F(TrainingEditLessonTest, LeavingWithBackChangesNothing) {
    CTrainingEditLesson* screen = open();
    screen->GetEdit(CTrainingEditLesson::kName)->SetText("Other");
    addPoster(screen);
    screen->OnBackButton(nullptr, 2);
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != shown; }));
    EXPECT_EQ(lesson->name, "Starter");
    EXPECT_EQ(lesson->posters, nullptr);
    EXPECT_EQ(changed, 0);
}

}  // namespace
