/*
 * Checks the parts behind composing a homework without opening a screen: the grades a school
 * offers, the remembered choices, the draft file, the fields of the form, the user's class rights
 * and the checks before sending. Most tests run a table of cases, building what they test anew for
 * each row. Choices are kept in a vqJson settings object and drafts in a temporary home, while the
 * form is written to vqHttpParams and read back as name and value pairs in order. The rights are
 * asked through vqApp, so their fixture registers a fake session service first.
 */
#include "features/homework_v1/composing/vqHWComposeChoices.h"
#include "features/homework_v1/composing/vqHWDraftFile.h"
#include "features/homework_v1/composing/vqHWGradeCodes.h"
#include "features/homework_v1/composing/vqHWNewHomeworkForm.h"
#include "features/homework_v1/composing/vqHWSendChecks.h"

#include "app/public/vqHomeworkRights.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Both ends are included: 6 to 9 gives four codes. A last code below the first gives an empty
// list.
std::vector<int> Codes(int first, int last) {
    std::vector<int> codes;
    for (int code = first; code <= last; ++code)
        codes.push_back(code);
    return codes;
}

std::vector<int> Join(std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(HWGradeCodes, ASchoolOffersTheGradesOfItsStagesAndAnAreaEveryGrade) {
    // The flags are bits that add up. 1 gives 101 to 104, 2 gives 1 up to the primary years, 4
    // gives the grades after those up to 9, 16 gives 10 to 12 and 32 gives 201 to 204. The years
    // thus only move the border between 2 and 4: with both set the result is 1 to 9 for five years
    // as for six. Bits such as 8 or 64 add nothing, and -1 sets every bit.
    struct Case {
        int flags;
        int primaryYears;
        std::vector<int> codes;
    } cases[] = {
        {0, 5, {}},
        {1, 5, Codes(101, 104)},
        {2, 5, Codes(1, 5)},
        {2, 6, Codes(1, 6)},
        {4, 5, Codes(6, 9)},
        {4, 6, Codes(7, 9)},
        {2 | 4, 5, Codes(1, 9)},
        {2 | 4, 6, Codes(1, 9)},
        {16, 5, Codes(10, 12)},
        {32, 5, Codes(201, 204)},
        {8 | 64 | 128 | 1024, 5, {}},
        {-1, 6, Join({Codes(101, 104), Codes(1, 12), Codes(201, 204)})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqHWGradeCodes::School(c.flags, c.primaryYears), c.codes) << c.flags << "/" << c.primaryYears;
    EXPECT_EQ(vqHWGradeCodes::Area(), Join({Codes(101, 104), Codes(1, 12), Codes(201, 204)}));
}

TEST(HWComposeChoices, StoredChoicesOfTheWrongTypeOrRangeReadAsTheDefaults) {
    // The first row shows the defaults: class and grade selected, confirm 0, reply 3 and reminder
    // 120. The second shows stored values being used. The others fall back to the defaults value
    // by value, for texts such as "1", numbers out of range such as a reminder of 0 or -1, and
    // sections that are no objects.
    struct Case {
        // Class ids share the "hwnew" object with the options, so "21" there is class 21. Grades
        // have an object of their own.
        const char* stored;
        bool class21;
        bool grade7;
        int confirm;
        int reply;
        int autoSms;
    } cases[] = {
        {"{}", true, true, 0, 3, 120},
        {R"({"hwnew":{"21":0,"confirm_mode":1,"reply_mode":9,"auto_smstime":300},"hwnew_grade":{"7":0}})", false,
         false, 1, 9, 300},
        {R"({"hwnew":{"21":"0","confirm_mode":"1","reply_mode":[9],"auto_smstime":"x"},"hwnew_grade":{"7":{}}})",
         true, true, 0, 3, 120},
        {R"({"hwnew":{"confirm_mode":7,"reply_mode":4,"auto_smstime":-1},"hwnew_grade":[]})", true, true, 0, 3, 120},
        {R"({"hwnew":{"auto_smstime":0,"reply_mode":1e30}})", true, true, 0, 3, 120},
        {R"({"hwnew":5,"hwnew_grade":"7"})", true, true, 0, 3, 120},
    };
    for (const Case& c : cases) {
        vqJson settings;
        ASSERT_TRUE(settings.parse(c.stored)) << c.stored;
        vqHWComposeChoices choices(&settings);
        EXPECT_EQ(choices.IsClassSelected(21), c.class21) << c.stored;
        EXPECT_EQ(choices.IsGradeSelected(7), c.grade7) << c.stored;
        EXPECT_EQ(choices.ConfirmMode(), c.confirm) << c.stored;
        EXPECT_EQ(choices.ReplyMode(), c.reply) << c.stored;
        EXPECT_EQ(choices.AutoSms(), c.autoSms) << c.stored;
    }
    // Without settings to read from, the defaults hold too.
    EXPECT_TRUE(vqHWComposeChoices(nullptr).IsClassSelected(21));
}

TEST(HWComposeChoices, ASendIsRememberedButTheReminderAlwaysComesBack) {
    vqJson settings;
    vqHWComposeChoices choices(&settings);
    // Class 21 is stored as left out and 22 as chosen, followed by the confirm mode, the reply
    // mode and the reminder.
    choices.RememberClasses({{21, false}, {22, true}}, 1, 0, vqHWNewHomeworkForm::kUrgent);
    choices.RememberGrades({{7, true}, {8, false}});
    EXPECT_FALSE(choices.IsClassSelected(21));
    EXPECT_TRUE(choices.IsClassSelected(22));
    EXPECT_TRUE(choices.IsClassSelected(23)) << "a class not yet sent to starts selected";
    EXPECT_TRUE(choices.IsGradeSelected(7));
    EXPECT_FALSE(choices.IsGradeSelected(8));
    EXPECT_EQ(choices.ConfirmMode(), 1);
    EXPECT_EQ(choices.ReplyMode(), 0);
    EXPECT_EQ(choices.AutoSms(), 120);
    // The reminder was urgent in the first send and is off in this one, and both times the next
    // homework starts with 120.
    choices.RememberClasses({}, 0, 3, 0);
    EXPECT_EQ(choices.AutoSms(), 120);
}

class HWDraftFile : public ::testing::Test {
protected:
    std::string path() const { return (home.root() / "tmp" / "hwtmp.json").string(); }
    // Tells a refused draft, which has no value, from one that was read and holds 0 items. Each
    // call reads through a new vqHWDraftFile, so nothing is carried over from the text before.
    std::optional<size_t> itemsRead(const std::string& text) {
        home.writeFile("tmp/hwtmp.json", text);
        auto items = vqHWDraftFile(path()).Read();
        return items ? std::optional<size_t>(items->size()) : std::nullopt;
    }
    static std::string ManyItems(size_t count) {
        std::string text = R"({"item_array":[)";
        for (size_t i = 0; i < count; ++i)
            text += (i ? "," : "") + std::string(R"({"item_type":1,"priority":)") + std::to_string(i) + "}";
        return text + "]}";
    }

    vqtest::TempHome home;
};

TEST_F(HWDraftFile, OnlyADraftOfItsShapeIsReadAndAtMostAThousandItems) {
    // Elements that are no objects are dropped while an empty object counts, so two of the six
    // remain. Too many items are cut to kMaxItems and the rest of the draft is kept, but a text of
    // ten megabytes is refused even with a single item in it.
    struct Case {
        const char* what;
        std::string text;
        std::optional<size_t> items;
    } cases[] = {
        {"not JSON", "{\"item_array\":[", std::nullopt},
        {"another shape", R"({"item_array":{"item_type":1}})", std::nullopt},
        {"an array", R"([{"item_type":1}])", std::nullopt},
        {"no items", R"({"item_array":[]})", 0},
        {"elements that are not items", R"({"item_array":[1,"x",null,{"item_type":1},[],{}]})", 2},
        {"ten thousand items", ManyItems(10000), vqHWDraftFile::kMaxItems},
        {"ten megabytes", R"({"item_array":[{"item_type":1,"pad":")" + std::string(10 << 20, 'a') + "\"}]}",
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemsRead(c.text), c.items) << c.what;
    // A file that does not exist reads as no draft, not as an empty one.
    EXPECT_EQ(vqHWDraftFile((home.root() / "none.json").string()).Read(), std::nullopt);
}

TEST_F(HWDraftFile, ADraftIsWrittenForItsUserOnlyAndOnlyWhenItChanged) {
    vqHWDraftFile draft(path());
    const std::string text = R"({"item_array":[{"item_type":1}]})";
    ASSERT_TRUE(draft.WriteIfChanged(text));
    struct stat info {};
    ASSERT_EQ(::stat(path().c_str(), &info), 0);
    // The mask leaves only the permission bits; 0600 lets the owner read and write and gives
    // nobody else access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Written once: the same text again leaves the file as it is now.
    home.writeFile("tmp/hwtmp.json", "changed elsewhere");
    // The text is compared with what this object last wrote and not with the file, so a change
    // made elsewhere goes unnoticed and is left alone. An empty text is not written either.
    EXPECT_FALSE(draft.WriteIfChanged(text));
    EXPECT_FALSE(draft.WriteIfChanged(""));
    EXPECT_EQ(home.readFile("tmp/hwtmp.json"), "changed elsewhere");
    EXPECT_TRUE(draft.Remove());
    EXPECT_EQ(vqHWDraftFile(path()).Read(), std::nullopt);
    // After its removal the same text is a new draft.
    EXPECT_TRUE(draft.WriteIfChanged(text));
    // A read that fails must stop the test here, as the next line uses its result unasked.
    ASSERT_TRUE(vqHWDraftFile(path()).Read());
    EXPECT_EQ(vqHWDraftFile(path()).Read()->size(), 1u);
}

std::vector<std::pair<std::string, std::string>> Fields(const vqHWNewHomeworkForm& form) {
    vqHttpParams params;
    // ASSERT macros work only in functions returning void, so a refused form is reported here and
    // the comparison then goes on with whatever was written.
    EXPECT_TRUE(form.Write(&params));
    std::vector<std::pair<std::string, std::string>> fields;
    for (int i = 0; i < params.count(); ++i)
        fields.push_back(params.at(i));
    return fields;
}

// Gives the first value under the name, or "(none)" for a field that is absent, which an empty
// value could not be told from otherwise.
std::string Field(const vqHWNewHomeworkForm& form, const std::string& name) {
    for (const auto& [key, value] : Fields(form))
        if (key == name)
            return value;
    return "(none)";
}

// A fixed clock handed to the forms, so that "past" and "later" do not depend on when the tests
// run.
constexpr int64_t kNow = 1800000000;

TEST(HWNewHomeworkForm, TheFormFollowsTheRangeOptionsAndItems) {
    vqHWNewHomeworkForm classes;
    classes.classIds = {21, 22};
    classes.replyMode = 3;
    classes.confirmMode = 1;
    classes.autoSms = vqHWNewHomeworkForm::kUrgent;
    classes.now = kNow;
    using Fields_ = std::vector<std::pair<std::string, std::string>>;
    // Comparing the whole list also pins the order and what is left out: no hw_name without a
    // title, no grade for classes and no sms_notify for an urgent reminder.
    EXPECT_EQ(Fields(classes), (Fields_{{"hw_type", "1"},
                                        {"tag_share", "2"},
                                        {"tag_comment", "3"},
                                        {"tag_behf", "71"},
                                        {"check_score_max", "5"},
                                        {"recv_range", "2"},
                                        {"to", "[21,22]"},
                                        {"item_array", "[]"}}));
    classes.anyQuestion = true;
    // Having a question among the items adds 8 to the 71 from before.
    EXPECT_EQ(Field(classes, "tag_behf"), "79");

    // The confirm mode, the urgent reminder and the text message are all set here, yet none of
    // them may show in a school's form: there is no sms_text, tag_comment is 0 and tag_behf stays
    // at 6.
    vqHWNewHomeworkForm school;
    school.rangeKind = vqHWNewHomeworkForm::kSchool;
    school.selectionKind = vqHWNewHomeworkForm::kGrades;
    school.placeId = 300;
    school.grades = {7, 8};
    school.confirmMode = 1;
    school.autoSms = vqHWNewHomeworkForm::kUrgent;
    school.smsChosen = true;
    school.smsText = "Read";
    // The title ends in a control character and a byte that is not valid UTF-8; the form must pass
    // both on unchanged.
    school.title = "Reading\x01\xff";
    school.now = kNow;
    EXPECT_EQ(Fields(school), (Fields_{{"hw_name", "Reading\x01\xff"},
                                       {"hw_type", "1"},
                                       {"tag_share", "2"},
                                       {"tag_comment", "0"},
                                       {"tag_behf", "6"},
                                       {"check_score_max", "5"},
                                       {"recv_range", "4"},
                                       {"to", "[300]"},
                                       {"grade", "7,8"},
                                       {"item_array", "[]"}}));
    school.rangeKind = vqHWNewHomeworkForm::kArea;
    EXPECT_EQ(Field(school, "recv_range"), "100");
}

TEST(HWNewHomeworkForm, OptionsSmsResourceAndStartEachAddTheirFields) {
    struct Case {
        const char* what;
        // A lambda turns into this plain function pointer only as long as it captures nothing, so
        // the cases can use constants such as kNow but no locals.
        void (*change)(vqHWNewHomeworkForm&);
        // Each row looks at one field only; a change that adds two fields has a row for each. A
        // start counts only when later than now: kNow itself sets no delay, while kNow + 3600 sets
        // delay to 1 and sends the time with the local offset added. A resource whose first number
        // is -1 adds no fields.
        const char* field;
        std::string value;
    } cases[] = {
        {"reminder", [](vqHWNewHomeworkForm& f) { f.autoSms = 120; }, "sms_notify", "120"},
        {"no reminder", [](vqHWNewHomeworkForm& f) { f.autoSms = 0; }, "sms_notify", "(none)"},
        {"text message", [](vqHWNewHomeworkForm& f) { f.smsChosen = true, f.smsText = "Hi"; }, "sms_text", "Hi"},
        {"text message flag", [](vqHWNewHomeworkForm& f) { f.smsChosen = true, f.smsText = "Hi"; }, "tag_behf",
         "134"},
        {"empty text message", [](vqHWNewHomeworkForm& f) { f.smsChosen = true; }, "sms_text", "(none)"},
        {"text message switched off", [](vqHWNewHomeworkForm& f) { f.smsText = "Hi"; }, "sms_text", "(none)"},
        {"resource", [](vqHWNewHomeworkForm& f) { f.resource = {{3, 4, 5, 6, 7}}; }, "section", "7"},
        {"resource without course", [](vqHWNewHomeworkForm& f) { f.resource = {{-1, 4, 5, 6, 7}}; }, "bv",
         "(none)"},
        {"start in the past", [](vqHWNewHomeworkForm& f) { f.startTime = kNow - 60; }, "delay", "(none)"},
        {"start in the past", [](vqHWNewHomeworkForm& f) { f.startTime = kNow - 60; }, "start_time", "(none)"},
        {"start now", [](vqHWNewHomeworkForm& f) { f.startTime = kNow; }, "delay", "(none)"},
        {"start later", [](vqHWNewHomeworkForm& f) { f.startTime = kNow + 3600; }, "delay", "1"},
        {"start later", [](vqHWNewHomeworkForm& f) { f.startTime = kNow + 3600; }, "start_time",
         std::to_string(vq_add_local_offset(kNow + 3600))},
    };
    for (const Case& c : cases) {
        vqHWNewHomeworkForm form;
        form.classIds = {21};
        // The reminder is switched off before the change is applied, so the 120 in the first row
        // can come only from that row.
        form.autoSms = 0;
        form.now = kNow;
        c.change(form);
        EXPECT_EQ(Field(form, c.field), c.value) << c.what;
    }
}

TEST(HWNewHomeworkForm, ItemsAreNumberedInOrderAndAStartBeyondTheFormIsRefused) {
    vqJson first, second;
    ASSERT_TRUE(first.parse(R"({"item_type":1,"priority":9})"));
    ASSERT_TRUE(second.parse(R"({"item_type":4,"options_count":4})"));
    vqHWNewHomeworkForm form;
    // The form holds pointers to the items, so both must live until it has been written.
    form.items = {&first, &second};
    // The stored priority of 9 gives way to the item's place, 0, and the item without one gets 1.
    EXPECT_EQ(Field(form, "item_array"),
              R"([{"item_type":1,"priority":0},{"item_type":4,"options_count":4,"priority":1}])");
    // 2 to the power of 40 seconds is far past what 32 bits hold. Write then returns false, which
    // is why this form does not go through Field.
    form.startTime = int64_t{1} << 40;
    vqHttpParams params;
    EXPECT_FALSE(form.Write(&params));
}

class HWRightsFace : public ::testing::Test {
protected:
    vqtest::FakeSessionData session;
    // Declared after the session, so that it is built later and destroyed earlier: the service is
    // never registered without a living session behind it.
    vqtest::ScopedService<vqSessionDataServices> registered{session};
};

TEST_F(HWRightsFace, OwnClassesAreClassZonesOrZonesOfKind320AndTheSchoolGivesItsPrimaryYears) {
    EXPECT_FALSE(vqApp::UserHasClassZones());
    EXPECT_EQ(vqApp::GetPrimaryYears(), 0);
    // Having some zone is not enough, as kind 202 gives no class of one's own; the zone of kind
    // 320 below does.
    session.addZone(5, 202);
    EXPECT_FALSE(vqApp::UserHasClassZones());
    session.addZone(9, 320, 7);
    EXPECT_TRUE(vqApp::UserHasClassZones());
    CGroupInfo* school = session.addZone(300, 101);
    // The years stay 0 until the session names its school. They are 5 by default and 6 once the
    // school's flag is set, and setting it afterwards is enough because the value is asked for
    // anew.
    session.schoolZoneId = 300;
    EXPECT_EQ(vqApp::GetPrimaryYears(), 5);
    school->m_bSixYearPrimary = true;
    EXPECT_EQ(vqApp::GetPrimaryYears(), 6);
}

}  // namespace

namespace {

// The receiver comes first, then a homework with no items or with the first flag set on all of
// them. Next is the first flag on just some items, and last an item whose second flag is false. In
// the fifth row the first item would also fail that last check, but the flag on the second item is
// told before it.
TEST(HWSendChecks, TheFirstFailingCheckIsTold) {
    using Items = std::vector<vqHWSendChecks::Item>;
    struct Case {
        bool receiver;
        Items items;
        const char* problem;
    } cases[] = {
        {false, {{false, true}}, "@error_noreceiver"},
        {false, {}, "@error_noreceiver"},
        {true, {}, "@error_emptyhw"},
        {true, {{true, true}, {true, false}}, "@error_emptyhw"},
        {true, {{false, false}, {true, true}}, "@error_emptyhw_content"},
        {true, {{false, true}, {false, false}}, "@error_hw_invalidparam"},
        {true, {{false, true}}, nullptr},
    };
    for (const Case& c : cases) {
        const char* problem = vqHWSendChecks::Problem(c.receiver, c.items);
        // STREQ compares the texts and not the pointers, and "(none)" stands for no problem on
        // both sides.
        EXPECT_STREQ(problem ? problem : "(none)", c.problem ? c.problem : "(none)") << c.items.size();
    }
}

TEST(HWSendChecks, ATextMessageHoldsAtMost120Characters) {
    // One character of three bytes, repeated 120 times: 360 bytes that must still pass, so the
    // limit counts characters and not bytes.
    std::string cjk;
    for (int i = 0; i < 120; ++i)
        cjk += "\xe4\xbd\x9c";
    // 120 characters pass and 121 do not, also when 120 wide ones are followed by a single "a". In
    // the last row a control character makes up the 120th and is accepted.
    struct Case {
        std::string text;
        const char* problem;
    } cases[] = {
        {"", "hw_textsms_empty"},
        {std::string(120, 'a'), nullptr},
        {std::string(121, 'a'), "hw_textsms_exceed"},
        {cjk, nullptr},
        {cjk + "a", "hw_textsms_exceed"},
        {std::string(119, 'a') + "\x01", nullptr},
    };
    for (const Case& c : cases) {
        const char* problem = vqHWSendChecks::SmsTextProblem(c.text);
        EXPECT_STREQ(problem ? problem : "(none)", c.problem ? c.problem : "(none)") << c.text.size();
    }
}

}  // namespace
