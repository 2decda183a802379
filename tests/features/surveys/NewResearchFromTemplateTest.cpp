/*
 * Checks how a question template in the older library format becomes a survey in the current
 * editor. Most of the path runs through the library: a record goes in as a global parameter, the
 * library looks up the template's content, and the editor that opens is inspected for title,
 * questions and leftover parameters. The last test calls the reader directly, to look at markup
 * and the option limit without a screen. Template content can be changed between calls, which is
 * how the failing cases reuse one fixture.
 */
#include "features/surveys/NewResearchFromTemplate.h"

#include "app/public/vqOlderResourceServices.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "engine/core/CCDirector.h"
#include "features/surveys/NewResearchEdit.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/first/vqSurveyQuestionLibrary.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/scene/CMultiContentEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace surveytest;

// One question of each first-design kind the current design takes over, and one of an unknown kind.
constexpr const char* kQuestions = R"({"note":"Ask at noon","list":[
 {"question_id":1,"question_type":1,"content":"Colour?","tag":1,
  "options_body":[{"option_id":1,"option_text":"red"},{"option_id":2,"option_text":"blue"}]},
 {"question_id":2,"question_type":2,"content":"Fruit?","options":[{"option_id":1,"option_text":"apple"}]},
 {"question_id":3,"question_type":9,"content":"Lost?"},
 {"question_id":4,"question_type":3,"content":"Why?","tag":3,"options_body":[{"option_id":1,"answer_len":3}]},
 {"question_id":5,"question_type":3,"content":"Anything else?","options_body":[{"option_id":1,"answer_len":4}]},
 {"question_id":6,"question_type":1,"content_type":2,"content":"Sex?","tag":1,
  "options_body":[{"option_id":1,"option_text":"male"},{"option_id":2,"option_text":"female"}]}]})";

// Puts its own template and upload services in place for the test, so the library reads the
// content set here.
class SurveyFromLibraryTemplate : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        server.on("GET", "/questionnaire/common/getcoverimagelist",
                  vqtest::jsonReply(R"({"result":0,"data":{"image":[]}})"));
        startAsTeacher();
        // The title, the note and the question JSON, in that order; tests replace the content
        // alone when they need another one.
        templates.shared = {"Lunch break", "Ask at noon", kQuestions};
    }
    void TearDown() override {
        RemoveGlobalParam("RscInfo");
        SurveyFixture::TearDown();
    }
    // The current design's editor the library opens on the template of the record, or null.
    NewResearchEdit* openFrom(void* record) {
        SetGlobalParam("RscInfo", record);
        cocos2d::CCScene* before = harness.director().getRunningScene();
        opened = library.OpenEditorFromTemplate(true, &forceUpdate);
        RemoveGlobalParam("RscInfo");
        // The new scene has to become the running one before it can be compared.
        harness.step();
        cocos2d::CCScene* running = harness.director().getRunningScene();
        if (running == before)
            return nullptr;
        return dynamic_cast<NewResearchEdit*>(static_cast<cocos2d::CCObject*>(running->getUserObject()));
    }

    RecordingTemplates templates;
    // Each slot refers to the service declared just above it. Members are destroyed in reverse
    // order, so the slot goes first; keep this order.
    vqtest::ScopedService<vqOlderResourceServices> templatesSlot{templates};
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqSurveyQuestionLibrary library;
    unsigned char forceUpdate = 0;
    bool opened = false;
};

// Six questions go in and five come out: the one of type 9 is dropped and the rest are numbered 1
// to 5 without a gap.
TEST_F(SurveyFromLibraryTemplate, TheCurrentEditorStartsWithTheTemplatesTitleNoteAndQuestions) {
    NewResearchEdit* editor = openFrom(&templates.record);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(opened);
    NewResearchInfo* survey = editor->GetSurvey();
    EXPECT_EQ(survey->name, "Lunch break");
    EXPECT_FALSE(editor->GetDescription()->IsEmpty());
    // A survey started from a library template is no template of this design: it sends no template id.
    EXPECT_EQ(editor->GetTemplateId(), "");
    struct Expected {
        int number;
        int type;
        const char* describe;
        bool required;
        int minimum;
        std::vector<std::string> options;
    };
    // Here the questions with a tag come out required and those without one optional. An optional
    // fill-in loses its length: "Anything else?" has answer_len 4 but a minimum of 0. Options are
    // taken from "options_body" or, as for "Fruit?", from "options".
    const Expected expected[] = {
        {1, NewResearchProblemInfo::kSingleChoice, "Colour?", true, 1, {"red", "blue"}},
        {2, NewResearchProblemInfo::kMultipleChoice, "Fruit?", false, 0, {"apple"}},
        {3, NewResearchProblemInfo::kFillIn, "Why?", true, 3, {}},
        {4, NewResearchProblemInfo::kFillIn, "Anything else?", false, 0, {}},
        {5, NewResearchProblemInfo::kSingleChoice, "Sex?", true, 1, {"male", "female"}},
    };
    // Has to stop the test on a mismatch, since the loop below indexes the questions by the
    // table's size.
    ASSERT_EQ(survey->questions.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].describe);
        const NewResearchProblemInfo& question = *survey->questions[i];
        EXPECT_EQ(question.number, expected[i].number);
        EXPECT_EQ(question.type, expected[i].type);
        EXPECT_EQ(question.describe, expected[i].describe);
        EXPECT_EQ(question.required, expected[i].required);
        EXPECT_EQ(question.minimum, expected[i].minimum);
        std::vector<std::string> options;
        for (const auto& option : question.options)
            options.push_back(option->text);
        EXPECT_EQ(options, expected[i].options);
    }
    EXPECT_EQ(editor->GetQuestionRows().size(), std::size(expected));
    // The hand-over parameters are gone once the editor is made.
    EXPECT_EQ(GetGlobalParam("NewResearchInfo"), nullptr);
    EXPECT_EQ(GetGlobalParam("ForceUpdate"), nullptr);
}

// The failure may come from the record, from the JSON or from its structure. In each case no scene
// opens, the call returns false and no survey is left in the global parameters.
TEST_F(SurveyFromLibraryTemplate, NothingOpensWithoutATemplateThatHoldsQuestions) {
    struct Case {
        const char* name;
        bool ofTheLibrary;
        const char* content;
    };
    const Case cases[] = {
        {"a record that is no template", false, kQuestions},
        {"content that is not JSON", true, "{\"list\":["},
        {"content without a question list", true, R"({"note":"Ask at noon"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        templates.shared.content = c.content;
        // Its address is a valid pointer, but not to the template's record, so the library has to
        // turn it down.
        int other = 0;
        EXPECT_EQ(openFrom(c.ofTheLibrary ? static_cast<void*>(&templates.record) : &other), nullptr);
        EXPECT_FALSE(opened);
        EXPECT_EQ(GetGlobalParam("NewResearchInfo"), nullptr);
    }
}

TEST_F(SurveyFromLibraryTemplate, AQuestionTextLosesItsMarkupAndAnOverlongOptionListIsCut) {
    std::string options;
    // Makes five options more than the limit, with a comma before each but the first. The
    // std::string is needed because two character pointers cannot be added.
    for (size_t i = 0; i < NewResearchProblemInfo::kMaxOptions + 5; ++i)
        options += (i ? "," : "") + std::string(R"({"option_text":"o)") + std::to_string(i) + "\"}";
    // The content has a text tag, "See", an image tag, another text tag and "!". Dropping the tags
    // and joining the rest gives "See!". The inner quotes are escaped for JSON, as the raw string
    // passes the backslashes on unchanged.
    const vqSurveyTemplate shared{
        "T", "",
        R"({"list":[{"question_type":1,"content":"<type=\"text\",size=3>See<type=\"dlimage\",width=9,)"
        R"(height=9,name=\"a.png\"><type=\"text\",size=1>!","options_body":[)" +
            options + "]}]}"};
    auto* survey = new NewResearchInfo();
    ASSERT_TRUE(NewResearchFromTemplate::Read(shared, survey));
    ASSERT_EQ(survey->questions.size(), 1u);
    EXPECT_EQ(survey->questions[0]->describe, "See!");
    // Too many options do not make the read fail: the list stops at the limit and the question is
    // kept.
    EXPECT_EQ(survey->questions[0]->options.size(), NewResearchProblemInfo::kMaxOptions);
    survey->release();
}

}  // namespace
