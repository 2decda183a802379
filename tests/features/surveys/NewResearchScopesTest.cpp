/*
 * Checks how a survey's audience is turned into what a request carries: scope objects with a type
 * and ids, the list of roles, and the grades of a bit mask. The functions are called directly,
 * without a screen or server; only a fake session stands behind them, which gives the areas and
 * the user's powers that a bureau code without an area needs.
 */
#include "features/surveys/NewResearchScopes.h"

#include "app/public/CAreaInfo.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/surveys/NewResearchInfo.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string ScopesOf(const NewResearchInfo& survey) {
    vqJson request;
    NewResearchScopes::AppendScopes(survey, &request);
    std::string text;
    // The scopes are joined without a separator, so one string checks their order as well. The
    // array is read for an empty audience too, so AppendScopes has to add it in any case.
    for (vqJsonNode* scope : *request.getArray("scopes"))
        text += scope->toString();
    return text;
}

class SurveyScopes : public ::testing::Test {
protected:
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
};

TEST_F(SurveyScopes, EachKindOfAudienceBecomesItsScopeInOrder) {
    struct Case {
        const char* name;
        void (*fill)(NewResearchInfo*);
        const char* scopes;
    } cases[] = {
        {"zones: classes, groups, schools",
         [](NewResearchInfo* s) {
             // zoneIds holds all three, and the other lists say which kind each id is. The scopes
             // come out as classes, groups, schools, whatever the order here.
             s->zoneIds = {9, 7, 3};
             s->schoolIds = {9};
             s->groupIds = {7};
             s->classIds = {3};
         },
         R"({"scopetype":32,"scopeids":[3]}{"scopetype":64,"scopeids":[7]}{"scopetype":16,"scopeids":[9]})"},
        {"areas",
         [](NewResearchInfo* s) {
             s->areaIds = {11, 12};
         },
         R"({"scopetype":8,"scopeids":[11,12]})"},
        {"cities by code",
         [](NewResearchInfo* s) {
             // A code is the level times a million plus the area id: 2000012 is level 2 and area
             // 12, so only 12 is sent.
             s->eduCityCodes = {2000012, 2000034};
         },
         R"({"scopetype":2,"scopeids":[12,34]})"},
        {"levels in order",
         [](NewResearchInfo* s) {
             s->eduCountyCodes = {3000005};
             s->eduProvinceCodes = {1000001};
         },
         R"({"scopetype":1,"scopeids":[1]}{"scopetype":4,"scopeids":[5]})"},
        {"a bare level without power", [](NewResearchInfo* s) { s->eduProvinceCodes = {1000000}; }, ""},
        {"nothing", [](NewResearchInfo*) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewResearchInfo survey;
        c.fill(&survey);
        EXPECT_EQ(ScopesOf(survey), c.scopes);
    }
}

TEST_F(SurveyScopes, ABareLevelNamesTheUsersOwnAreaOrEveryChildOfTheRoot) {
    CAreaInfo* root = session.addArea(1, 0, "Country");
    session.addArea(41, 1, "North", root);
    session.addArea(42, 1, "South", root);
    NewResearchInfo survey;
    survey.eduProvinceCodes = {1000000};
    // The code 1000000 names a level but no area. With a power on area 41 it stands for 41 itself;
    // with one on the root it stands for the root's children, 41 and 42.
    session.powers[1026] = {{41}, {}};
    EXPECT_EQ(ScopesOf(survey), R"({"scopetype":1,"scopeids":[41]})");
    session.powers[1026] = {{1}, {}};
    EXPECT_EQ(ScopesOf(survey), R"({"scopetype":1,"scopeids":[41,42]})");
}

TEST_F(SurveyScopes, RolesFollowTheBoxesAndClassesAloneReachTheirStaff) {
    EXPECT_EQ(NewResearchScopes::RolesOf(true, true, true, true),
              (std::vector<int>{1, 3, 2, 11, 12, 13, 14}));
    struct Case {
        const char* name;
        bool withGroup;
        std::vector<int> roles;
        std::vector<int> sent;
    } cases[] = {
        {"classes, teachers", false, {3}, {3, 11, 12, 13, 14}},
        {"classes, pupils", false, {1}, {1}},
        {"classes and a group", true, {3}, {3}},
    };
    // The staff roles 11 to 14 are added only when teachers (3) are chosen and classes are the
    // whole audience; a group beside them prevents it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewResearchInfo survey;
        survey.classIds = {3};
        if (c.withGroup)
            survey.groupIds = {7};
        survey.roles = c.roles;
        NewResearchScopes::AddClassStaffRoles(&survey);
        EXPECT_EQ(survey.roles, c.sent);
    }
    // Bit n stands for grade n + 1. Bit 11 gives 12, the last grade, and bit 12 gives none.
    EXPECT_EQ(NewResearchScopes::GradesOf((1 << 0) | (1 << 5) | (1 << 11) | (1 << 12)),
              (std::vector<int>{1, 6, 12}));
}

}  // namespace
