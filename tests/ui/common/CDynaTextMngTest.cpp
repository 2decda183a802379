#include "ui/common/CDynaTextMng.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCString.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Label.h"
#include "runtime/CVQEvent.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCLabelTTF;

namespace {

// A name that never shows as a code: the word joiner breaks "#(" up.
const std::string kJoinedHash = "#\xE2\x81\xA0(";

class NicknameTexts : public ::testing::Test {
protected:
    // Ann and Class 7 are the names known from the start; the tests use other ids where a fetch
    // has to happen.
    NicknameTexts() {
        names.names[12] = "Ann";
        names.names[vqtest::RecordingNames::Key(7, true)] = "Class 7";
    }

    std::string Replace(const std::string& text, std::vector<int>* pending) {
        return ReplaceNicknameCodes(text, pending);
    }

    CCLabelTTF* Label(const char* text) { return CCLabelTTF::create(text, "Arial", 20); }

    vqtest::EngineHarness harness;
    vqtest::RecordingNames names;
    CDynaTextMng manager;
    // Declared last, so it is destroyed first and the registration ends while the manager still
    // exists.
    vqtest::ScopedService<vqDynaTextServices> registered{&manager};
};

TEST_F(NicknameTexts, ReplacesCodesAndCollectsTheMissingIds) {
    names.names[99] = "#(U12)";
    // A code ends where its digits end, and a closing bracket is taken along if it is there:
    // "#(U12 tail" gives "Ann tail". A space, a sign, id 0, an unknown letter or a number too
    // large for an int leaves the text as it is. A group id is reported as pending with a minus
    // sign, so group 8 becomes -8.
    struct Case {
        const char* text;
        const char* expected;
        std::vector<int> pending;
    } cases[] = {
        {"hi #(U12)!", "hi Ann!", {}},
        {"#(U13) and #(U13)", "#(U13) and #(U13)", {13}},
        {"#(G7) #(G8)", "Class 7 #(G8)", {-8}},
        {"#(U-5)", "#(U-5)", {}},
        {"#(U12 tail", "Ann tail", {}},
        {"#(U12", "Ann", {}},
        {"#(U 12)", "#(U 12)", {}},
        {"#(U+12)", "#(U+12)", {}},
        {"#(U99999999999)", "#(U99999999999)", {}},
        {"#(X12) #( #", "#(X12) #( #", {}},
        {"#(U0)", "#(U0)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> pending;
        EXPECT_EQ(Replace(c.text, &pending), c.expected);
        EXPECT_EQ(pending, c.pending);
    }
    // Name 99 itself reads "#(U12)". It must come out with the joiner inside and not turn into
    // Ann.
    std::vector<int> pending;
    EXPECT_EQ(Replace("#(U99)", &pending), kJoinedHash + "U12)") << "a name is never read as a code";
}

TEST_F(NicknameTexts, AHugeTextIsScannedOnceWithEachPendingIdOnce) {
    // The ids run from 100 to 149, so 20000 codes leave 50 pending ids. The "#(" after each code
    // is an opening without a letter, which must neither be lost nor upset the code that follows.
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "#(U" + std::to_string(100 + i % 50) + ")#(";
    std::vector<int> pending;
    EXPECT_EQ(Replace(text, &pending), text);
    EXPECT_EQ(pending.size(), 50u);
}

TEST_F(NicknameTexts, TwoLabelsWaitingForOneIdShareOneFetchAndAreBothRewritten) {
    CCLabelTTF* first = Label("by #(U13)");
    CCLabelTTF* second = Label("#(U13), #(U13) and #(U12)");
    // The test needs its own references, because the manager lets go of the labels once the fetch
    // has reported and their text is read after that.
    first->retain();
    second->retain();
    EXPECT_TRUE(manager.BindLabelTTF(first));
    EXPECT_TRUE(manager.BindLabelTTF(second));
    // The known id 12 is filled in during binding; just the codes of id 13 wait for the answer.
    EXPECT_STREQ(second->getString(), "#(U13), #(U13) and Ann");
    ASSERT_EQ(names.fetches.size(), 1u);
    EXPECT_EQ(names.fetches[0].id, 13);
    names.AnswerFetch(true, "Bo");
    EXPECT_STREQ(first->getString(), "by Bo");
    EXPECT_STREQ(second->getString(), "Bo, Bo and Ann");
    EXPECT_TRUE(manager.GetPendingIds().empty());

    names.stale[13] = true;
    EXPECT_TRUE(manager.BindLabelTTF(Label("#(U14)")));
    EXPECT_EQ(names.fetches.size(), 1u) << "a text bound after the answer starts a new fetch";
    first->release();
    second->release();
}

TEST_F(NicknameTexts, AFailedFetchDropsTheWaitingTextsWhichKeepTheirCodes) {
    CCLabelTTF* label = Label("#(G9)");
    label->retain();
    manager.BindLabelTTF(label);
    ASSERT_EQ(names.fetches.size(), 1u);
    EXPECT_TRUE(names.fetches[0].isGroup);
    // The minus sign keeps group 9 apart from a user with id 9.
    EXPECT_EQ(manager.GetPendingIds(), std::vector<int>{-9});
    names.AnswerFetch(false);
    EXPECT_STREQ(label->getString(), "#(G9)");
    EXPECT_TRUE(manager.GetPendingIds().empty());
    label->release();
}

TEST_F(NicknameTexts, EachKindOfTargetIsReadAndRewritten) {
    auto* guiLabel = cocos2d::ui::Label::create();
    guiLabel->setText("to #(U20)");
    auto* button = cocos2d::ui::Button::create();
    button->setTitleText("#(U20)?");
    auto* owner = cocos2d::CCString::create("owner");
    std::string plain = "dear #(U20)";
    auto* engineText = cocos2d::CCString::create("from #(U20)");
    for (cocos2d::CCObject* held :
         std::initializer_list<cocos2d::CCObject*>{guiLabel, button, owner, engineText})
        held->retain();
    EXPECT_TRUE(manager.BindGuiLabel(guiLabel));
    EXPECT_TRUE(manager.BindGuiButton(button));
    // This owner is a plain CCString without the vqDynaTextOwner interface, so the string must be
    // rewritten even though there is nobody to mark.
    EXPECT_TRUE(manager.BindString(3, owner, &plain, true));
    EXPECT_TRUE(manager.BindCCString(owner, engineText));
    // Four targets wait for id 20, and one fetch serves them all.
    ASSERT_EQ(names.fetches.size(), 1u);
    names.AnswerFetch(true, "Cy");
    EXPECT_STREQ(guiLabel->getStringValue(), "to Cy");
    EXPECT_STREQ(button->getTitleText(), "Cy?");
    EXPECT_EQ(plain, "dear Cy");
    EXPECT_STREQ(engineText->getCString(), "from Cy");
    for (cocos2d::CCObject* held :
         std::initializer_list<cocos2d::CCObject*>{guiLabel, button, owner, engineText})
        held->release();
}

// An owner that counts how often it is marked for rebuilding.
class RebuildingOwner : public cocos2d::CCObject, public vqDynaTextOwner {
public:
    void MarkDynaTextChanged() override { ++marks; }
    int marks = 0;
};

// Three strings wait under one owner. Both strings of kind 3 are rewritten, but the quiet one
// leaves no mark, and the string of kind 1 is neither rewritten nor counted, which makes one mark
// in total.
TEST_F(NicknameTexts, AStringOwnerIsMarkedOnlyWhenNotifyIsSet) {
    auto* owner = new RebuildingOwner();
    std::string quiet = "#(U21)";
    std::string loud = "#(U21)!";
    manager.BindString(3, owner, &quiet, false);
    manager.BindString(3, owner, &loud, true);
    std::string otherKind = "#(U21)";
    manager.BindString(1, owner, &otherKind, true);
    names.AnswerFetch(true, "Di");
    EXPECT_EQ(quiet, "Di");
    EXPECT_EQ(loud, "Di!");
    EXPECT_EQ(owner->marks, 1);
    EXPECT_EQ(otherKind, "#(U21)") << "only kind 3 binds a plain string";
    owner->release();
}

// Hears the events of a callback text.
class Listener : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* sender, void*, void*) {
        ids.push_back(id);
        senders.push_back(sender);
        return true;
    }
    std::vector<int> ids;
    std::vector<void*> senders;
};

TEST_F(NicknameTexts, ACallbackTextHearsTheArrivalAndAForgottenStringIsNotWritten) {
    auto* listener = new Listener();
    CVQEvent event;
    event.SetHandler(listener, event_selector(Listener::OnEvent), nullptr);
    auto* owner = cocos2d::CCString::create("owner");
    owner->retain();
    EXPECT_TRUE(manager.BindCallback(owner, &event, "#(U22)"));
    std::string gone = "#(U22)";
    int changes = 0;
    manager.BindText(&gone, [&] { ++changes; });
    // The manager writes through the address it was given, so a string has to be forgotten before
    // it goes away. Its change callback is dropped with it: the count ends at 1, from the kept
    // string.
    manager.Forget(&gone);
    std::string kept = "#(U22)";
    manager.BindText(&kept, [&] { ++changes; });
    // Binding a text without codes also reports true, although nothing has to wait.
    EXPECT_TRUE(manager.BindLabelTTF(Label("no codes")));
    names.AnswerFetch(true, "Ed");
    EXPECT_EQ(listener->ids, std::vector<int>{3001});
    EXPECT_NE(listener->senders[0], nullptr);
    EXPECT_EQ(gone, "#(U22)");
    EXPECT_EQ(kept, "Ed");
    EXPECT_EQ(changes, 1);
    owner->release();
    listener->release();
}

// Counts its instances, so that a test sees a dropped owner freed.
class CountedLabel : public CCLabelTTF {
public:
    CountedLabel() { ++alive; }
    ~CountedLabel() override { --alive; }
    static inline int alive = 0;
};

// The label starts with the one reference from new, and binding adds the manager's. After the
// release the waiting record is the last holder, so the answer must bring the count of living
// labels back to 0.
TEST_F(NicknameTexts, AnOwnerTheScreenDroppedIsNotRewrittenAndIsFreedWhenTheFetchReports) {
    auto* label = new CountedLabel();
    label->initWithString("#(U23)", "Arial", 20);
    manager.BindLabelTTF(label);
    label->release();
    EXPECT_EQ(CountedLabel::alive, 1) << "the waiting record holds it";
    names.AnswerFetch(true, "Flo");
    EXPECT_EQ(CountedLabel::alive, 0);
}

TEST_F(NicknameTexts, ASubstitutedNameIsNeverReadAsAnotherCode) {
    names.names[5] = "Teacher";
    CCLabelTTF* label = Label("#(U24) says hi");
    label->retain();
    manager.BindLabelTTF(label);
    names.AnswerFetch(true, "#(U5)");
    EXPECT_EQ(label->getString(), kJoinedHash + "U5) says hi");
    // Binding again scans the text already on the label. Without the joiner the fetched name would
    // now be taken for id 5 and become Teacher.
    manager.BindLabelTTF(label);
    EXPECT_EQ(label->getString(), kJoinedHash + "U5) says hi");
    label->release();
}

}  // namespace
