/*
 * Opens the micro-lecture editor on a prepared record, changes its widgets directly and checks
 * what it shows, refuses or sends. A lecture is filed either under a textbook or under a category,
 * and the course on the record decides which pickers the form lists. Sending runs the form checks,
 * then the video's length check and upload, and then the modify request; a stop at any of these
 * shows one message and leaves the server without a modify request. After a successful save the
 * sent values are also written back to the record, so tests compare the request and the record
 * with each other.
 */
#include "features/teaching_resources/older/weike/CWeiKeEdit.h"

#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Widget.h"
#include "features/teaching_resources/edit/vqRscItemEditor.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "tests/features/teaching_resources/OlderTemplateEditorFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Most keys map to themselves, so a shown message can be compared with its key. The two length
// messages keep a %d so that the limit itself is visible in the result.
constexpr const char* kTexts =
    R"({"MsgStrings":{"test_edit_nokp":"test_edit_nokp","weike_edit_noname":"weike_edit_noname",)"
    R"("weike_edit_novideo":"weike_edit_novideo","error_emptyhw_content":"error_emptyhw_content",)"
    R"("rsc_edit_nograde":"rsc_edit_nograde","weike_edit_success":"weike_edit_success",)"
    R"("weike_modify_success":"weike_modify_success","msg_aborthw":"msg_aborthw",)"
    R"("msg_uploadingrscfail":"msg_uploadingrscfail","video_min_length":"at least %d s",)"
    R"("video_max_length":"at most %d s"}})";
// This one has the outer "video" object because it is stored as a record's summary. kOtherVideo
// below is the bare inner object, the form handed to the video widget.
constexpr const char* kVideo =
    R"({"video":{"type":30,"rsc":"lesson-71","w":640,"h":360,"d":8000,"state":200}})";
constexpr const char* kOtherVideo = R"({"type":30,"rsc":"lesson-72","w":320,"h":240,"d":9000,"state":200})";

class MicroLectureEditor : public vqtest::OlderTemplateEditorFixture<CWeiKeEdit> {
protected:
    void SetUp() override {
        // A failure in here leaves SetUp at once, before the record is touched. The 71 comes back
        // as template_id in the modify request.
        ASSERT_NO_FATAL_FAILURE(startEditing(kTexts, 71));
        record->template_sub_type = 4;
        record->course = CWeiKeEdit::kCategoryCourse;
        record->book_version = 801;
        // Grades are stored as bits: 0x10003 has bits 0, 1 and 16 set. Bits 0 and 1 are the grades
        // with values 1 and 2.
        record->grade_code = 0x10003;
        record->tag_open = 1;
        record->title = "Fractions";
        record->summary = kVideo;
        record->content = R"({"note":"Five minutes"})";
    }
    void close() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    // Takes positions in the switch list, not grade values: position 4 is the grade with value 1.
    // Each switch is set one way or the other, so an earlier choice does not survive, and the
    // editor is told once after the last one.
    static void selectGrades(CWeiKeEdit* editor, const std::vector<int>& indexes) {
        CLCSwitchs* grades = editor->GetGrades();
        for (int i = 0; i < grades->GetItemCount(); ++i)
            grades->SetItemSelected(i, std::find(indexes.begin(), indexes.end(), i) != indexes.end());
        editor->OnGradeChanged(CLCSwitchs::kEventChanged, nullptr, nullptr, nullptr);
    }
};

// Values in list order. The first four positions hold 101 to 104, so grade 1 comes at position 4
// and grade 12 at position 15.
const std::vector<int> kSixteen = {101, 102, 103, 104, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

TEST_F(MicroLectureEditor, IsMadeOnlyWithTheOpenersFlagAndForAMicroLecture) {
    // The second argument withholds the opener's flag. The later calls leave it at its default, so
    // there the record's type alone decides.
    EXPECT_EQ(open(nullptr, false), nullptr);
    record->template_type = 3;
    EXPECT_EQ(open(record), nullptr);
    record->template_type = CWeiKeEdit::kType;
    EXPECT_NE(open(record), nullptr);
}

TEST_F(MicroLectureEditor, TheFormFollowsTheRecord) {
    struct Case {
        const char* name;
        bool edit;
        int course;
        bool textbook;
        std::vector<int> kinds;
        std::vector<int> scopes;
        bool video;
    };
    // The new lecture is opened without a record and shows the form's own defaults, kind 2 and
    // scope 3. The other two take kind 4 from template_sub_type and scope 1 from tag_open, and
    // differ just in the course.
    const Case cases[] = {
        {"a new lecture", false, 0, true, {2}, {3}, false},
        {"a category lecture", true, CWeiKeEdit::kCategoryCourse, false, {4}, {1}, true},
        {"a textbook lecture", true, 10002, true, {4}, {1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->course = c.course;
        CWeiKeEdit* editor = open(c.edit ? record : nullptr);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->IsTextbookFiling(), c.textbook);
        // The textbook filing lists the knowledge point picker and the kinds, the category filing
        // the extended picker instead. Grades are listed in both.
        EXPECT_EQ(listed(editor, editor->GetKpPicker()), c.textbook);
        EXPECT_EQ(listed(editor, editor->GetKinds()), c.textbook);
        EXPECT_EQ(listed(editor, editor->GetKpExtPicker()), !c.textbook);
        EXPECT_TRUE(listed(editor, editor->GetGrades()));
        // The kinds are read even when they are not in the list: a category lecture still holds
        // kind 4 in the hidden widget.
        EXPECT_EQ(selectedValues(editor->GetKinds()), c.kinds);
        EXPECT_EQ(selectedValues(editor->GetScopes()), c.scopes);
        EXPECT_EQ(!editor->GetVideo()->IsEmpty(), c.video);
        close();
    }
}

TEST_F(MicroLectureEditor, EachFilingKeepsItsOwnGrades) {
    // 0x3 sets bits 0 and 1, which are grades 1 and 2. SetUp's course makes this a category
    // lecture, so these grades belong to the category filing.
    record->grade_code = 0x3;
    CWeiKeEdit* editor = open(record);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(selectedValues(editor->GetGrades()), (std::vector<int>{1, 2}));
    // The textbook filing's grades were never set: it shows the first sixteen.
    editor->ShowTextbookFiling(true);
    EXPECT_EQ(selectedValues(editor->GetGrades()), kSixteen);
    // Positions 4 and 24 are the values 1 and 209. The choice is made in the textbook filing, must
    // not show in the category one, and has to be back after switching twice.
    selectGrades(editor, {4, 24});
    editor->ShowTextbookFiling(false);
    EXPECT_EQ(selectedValues(editor->GetGrades()), (std::vector<int>{1, 2}));
    editor->ShowTextbookFiling(true);
    EXPECT_EQ(selectedValues(editor->GetGrades()), (std::vector<int>{1, 209}));
}

TEST_F(MicroLectureEditor, SendChecksTheFormInOrderAndSendsNothingUntilItPasses) {
    // An empty summary leaves the editor without a video, and the course on the next line selects
    // the textbook filing.
    record->summary.clear();
    record->course = 10002;
    CWeiKeEdit* editor = open(record);
    ASSERT_NE(editor, nullptr);
    editor->GetTitleEdit()->SetText("");
    struct Step {
        std::function<void()> change;
        const char* message;
    };
    // Changes add up from step to step. At first both name and video are missing and the name is
    // reported. In the last step the video is still missing, but the grade message comes up, so
    // the grades are checked before the video.
    const Step steps[] = {
        {[] {}, "weike_edit_noname"},
        {[&] { editor->GetTitleEdit()->SetPlainText("Fractions"); }, "weike_edit_novideo"},
        {[&] { selectGrades(editor, {}); }, "rsc_edit_nograde"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        step.change();
        send(editor);
        EXPECT_EQ(vqtest::ShownMessage(), step.message);
        harness.tap(cocos2d::CCPoint(10, 10));
        harness.step();
    }
    EXPECT_TRUE(server.requestsTo(kModify).empty());
}

TEST_F(MicroLectureEditor, AnEmptyItemStopsTheSendButNoItemsAreAccepted) {
    CWeiKeEdit* editor = open(record);
    ASSERT_NE(editor, nullptr);
    // The rest of the record passes the checks, so the blank item is the one thing that can stop
    // this send. A lecture without items does go out, as the next test shows.
    ASSERT_TRUE(editor->AddItem(4));
    send(editor);
    EXPECT_EQ(vqtest::ShownMessage(), "error_emptyhw_content");
    EXPECT_TRUE(server.requestsTo(kModify).empty());
}

TEST_F(MicroLectureEditor, AModifiedLectureIsSentWithItsVideoAndScopeAndTheRecordKeepsThem) {
    CWeiKeEdit* editor = open(record);
    ASSERT_NE(editor, nullptr);
    vqJson other;
    ASSERT_TRUE(other.parse(kOtherVideo));
    ASSERT_TRUE(editor->GetVideo()->InitFromJson(&other, 600));
    // Selecting position 1 changes tag_open from the record's 1 to 3.
    editor->GetScopes()->SetItemSelected(1, true);
    // Positions 4 and 16 become bits 0 and 16, so 0x10001 is sent as the decimal 65537. Bit 1 of
    // the old 0x10003 has to disappear.
    selectGrades(editor, {4, 16});
    send(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::ShownMessage() == "weike_modify_success"; }));
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(kModify);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("template_id"), "71");
    EXPECT_EQ(sent[0].formValue("grade_code"), std::to_string(0x10001));
    EXPECT_EQ(sent[0].formValue("course"), std::to_string(CWeiKeEdit::kCategoryCourse));
    EXPECT_EQ(sent[0].formValue("template_type"), "4");
    // The record's sub type is 4, but a category lecture is sent with 0.
    EXPECT_EQ(sent[0].formValue("template_sub_type"), "0");
    EXPECT_EQ(sent[0].formValue("video_id"), "lesson-72");
    EXPECT_EQ(sent[0].formValue("tag_open"), "3");
    // Counts the raw form fields, so a problem_cnt sent with an empty value would fail too.
    EXPECT_EQ(std::count_if(sent[0].form.begin(), sent[0].form.end(),
                            [](const auto& field) { return field.first == "problem_cnt"; }),
              0);
    vqJson content;
    ASSERT_TRUE(content.parse(sent[0].formValue("content").c_str()));
    EXPECT_EQ(std::string(content.getString("note", "")), "Five minutes");
    // Without items the key is left out altogether; an empty array would not be null here.
    EXPECT_EQ(content.getArray("item_array"), nullptr);
    vqJson summary;
    ASSERT_TRUE(summary.parse(sent[0].formValue("summary").c_str()));
    ASSERT_NE(summary.getObject("video", false), nullptr);
    EXPECT_EQ(std::string(summary.getObject("video", false)->getString("rsc", "")), "lesson-72");
    // A second edit starts from what was saved, not from the video and scope the viewer opened with.
    EXPECT_EQ(record->video_id, "lesson-72");
    EXPECT_EQ(record->tag_open, 3);
    EXPECT_EQ(record->summary, sent[0].formValue("summary"));
    EXPECT_EQ(record->grade_code, 0x10001);
    EXPECT_EQ(forceUpdate, 1);
}

TEST_F(MicroLectureEditor, AVideoThatCannotBeSentIsToldOnceAndNothingIsSaved) {
    struct Case {
        const char* name;
        const char* video;
        bool picked;
        bool batchRefuses;
        const char* message;
    };
    // Lengths are in milliseconds: 3000 is 3 s, under the minimum of 5, and 7300000 is 7300 s,
    // over the maximum of 7200. The third video lasts an acceptable 9 s and has a local path, so
    // it gets as far as the upload batch, which refuses it.
    const Case cases[] = {
        {"too short", R"({"type":30,"rsc":"lesson-73","w":640,"h":360,"d":3000})", false, false,
         "at least 5 s"},
        {"too long", R"({"type":30,"rsc":"lesson-74","w":640,"h":360,"d":7300000})", false, false,
         "at most 7200 s"},
        {"not queued", R"({"type":30,"rsc":"lesson-75","w":640,"h":360,"d":9000,"local":"/tmp/none.mp4"})",
         true, true, "msg_uploadingrscfail"},
    };
    vqtest::RefusingUploads refusing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWeiKeEdit* editor = open(record);
        ASSERT_NE(editor, nullptr);
        vqJson video;
        ASSERT_TRUE(video.parse(c.video));
        {
            // The origin applies to content created inside this block, so it covers loading the
            // video and has ended before the send.
            CLCContentOriginScope origin(c.picked ? vqContentOrigin::Own : vqContentOrigin::Outside);
            ASSERT_TRUE(editor->GetVideo()->InitFromJson(&video, 600));
        }
        {
            // The cast gives both branches of the conditional the same type. The chosen service is
            // registered for the send alone.
            vqUploadBatchServices& batches =
                c.batchRefuses ? static_cast<vqUploadBatchServices&>(refusing) : uploads;
            vqtest::ScopedService<vqUploadBatchServices> batch{batches};
            send(editor);
        }
        // Compares the whole list, so a second message, or the same one twice, would fail.
        EXPECT_EQ(vqtest::ShownMessages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(server.requestsTo(kModify).empty());
        EXPECT_EQ(forceUpdate, 0);
        close();
    }
}

}  // namespace
