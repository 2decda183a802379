#include "features/blogs/self/CBlogShowUserList.h"
#include "features/blogs/self/CBlogUserInfo.h"

#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::SessionUser;

constexpr const char* kTexts =
    R"({"RscStrings":{"blog_u_title_interest":"Following","blog_u_title_fans":"Fans",
    "blog_u_interest_cnt":"Following %d writers","blog_u_fans_cnt":"%d fans"},"MsgStrings":{}})";

std::string Page(int total, const std::string& people) {
    return R"({"result":0,"total":)" + std::to_string(total) + R"(,"data":[)" + people + "]}";
}

std::string Person(int id, int state) {
    return R"({"opp_user_id":)" + std::to_string(id) + R"(,"op_state":)" + std::to_string(state) +
           R"(,"in_time":1796112000})";
}

class BlogUserList : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        vqtest::SignedInScreenFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, SessionUser::pupil(2001), kTexts));
        runScene();
    }
    CBlogShowUserList* open(int user, bool follows) {
        EXPECT_TRUE(CBlogShowUserList::Open(user, follows));
        harness.steps(2);
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<CBlogShowUserList*>(scene->getUserObject()) : nullptr;
    }
    bool pageTaken(CBlogShowUserList* list, int pages) {
        return harness.stepUntil([&] { return list->GetPagesLoaded() == pages && !list->IsLoading(); });
    }
    std::vector<int> people(CBlogShowUserList* list) {
        std::vector<int> ids;
        for (CBlogUserInfo* cell : list->GetCells())
            ids.push_back(cell->opp_user_id);
        return ids;
    }
    std::string header(CBlogShowUserList* list) {
        auto* text = list->GetListView()->GetCellCount() > 0
                         ? dynamic_cast<CLCText*>(list->GetListView()->GetNodeAt(0))
                         : nullptr;
        return text ? text->text : "(none)";
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(BlogUserList, TheIconFollowsTheViewersRelationInHisOwnListsOnly) {
    struct Case {
        const char* name;
        int listed;  // whose list
        bool follows;
        int person;
        int state;  // "op_state"
        const char* icon;
    } const cases[] = {
        {"own follows: followed", 2001, true, 2002, 0, "ui/blog/yiguanzhu.png"},
        {"own follows: mutual", 2001, true, 2002, 3, "ui/blog/douguanzhu.png"},
        {"own fans: a fan to follow back", 2001, false, 2002, 1, "ui/blog/guanzhu.png"},
        {"own fans: mutual", 2001, false, 2002, 3, "ui/blog/douguanzhu.png"},
        {"another's fans: the plain icon", 2050, false, 2002, 3, "ui/blog/guanzhu.png"},
        {"another's follows: none on the viewer's own row", 2050, true, 2001, 1, nullptr},
        {"a state above 3 shows no icon", 2001, true, 2002, 4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBlogUserInfo* cell = CBlogUserInfo::create();
        ASSERT_NE(cell, nullptr);
        cell->own_list = c.listed == 2001;
        cell->follows_list = c.follows;
        vqJson item;
        ASSERT_TRUE(item.parse(Person(c.person, c.state).c_str()));
        ASSERT_TRUE(cell->ParseJson(&item));
        cell->layoutWidth = 1000;
        const bool built = cell->Build();
        if (c.icon)
            EXPECT_STREQ(cell->IconPath(), c.icon);
        else
            EXPECT_TRUE(cell->IconPath() == nullptr || !built);
    }
}

TEST_F(BlogUserList, AnItemWithoutAPersonIsNotACell) {
    CBlogUserInfo* cell = CBlogUserInfo::create();
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"op_state":1})"));
    EXPECT_FALSE(cell->ParseJson(&item));
}

TEST_F(BlogUserList, PagesListEachPersonOnceUnderTheTotalAndPageWhileTheyBringPeople) {
    server.on("POST", CBlogShowUserList::kFansPath, [](const vqtest::RecordedRequest& request) {
        const std::string page = request.formValue("page_index");
        if (page == "1")
            return vqtest::jsonReply(Page(3, Person(2002, 2) + "," + Person(2003, 3)));
        if (page == "2")
            return vqtest::jsonReply(Page(3, Person(2003, 3) + "," + Person(2004, 2)));
        return vqtest::jsonReply(Page(3, ""));
    });
    CBlogShowUserList* list = open(2001, false);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(pageTaken(list, 1));
    EXPECT_EQ(header(list), "3 fans");
    EXPECT_EQ(people(list), (std::vector<int>{2002, 2003}));
    const vqtest::RecordedRequest first = server.requestsTo(CBlogShowUserList::kFansPath).front();
    EXPECT_EQ(first.formValue("user_id"), "2001");
    EXPECT_EQ(first.formValue("page_size"), "20");
    list->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(pageTaken(list, 2));
    EXPECT_EQ(people(list), (std::vector<int>{2002, 2003, 2004})) << "the same person on two pages once";
    list->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(pageTaken(list, 3));
    EXPECT_EQ(people(list).size(), 3u);
    EXPECT_EQ(server.requestsTo(CBlogShowUserList::kFansPath).back().formValue("page_index"), "3");
}

TEST_F(BlogUserList, NoFollowsShowsTheHeaderAlone) {
    server.on("POST", CBlogShowUserList::kFollowsPath, vqtest::jsonReply(Page(0, "")));
    CBlogShowUserList* list = open(2050, true);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(pageTaken(list, 1));
    EXPECT_EQ(header(list), "Following 0 writers");
    EXPECT_TRUE(people(list).empty());
}

TEST_F(BlogUserList, AFollowTapAsksByTheStateAndItsReplyAloneTogglesIt) {
    struct Case {
        const char* name;
        int state;
        const char* path;
        int result;
        int after;
    } const cases[] = {
        {"an own follow is removed", 1, CBlogUserInfo::kRemoveFollowPath, 0, 0},
        {"a fan is followed back", 2, CBlogUserInfo::kAddFollowPath, 0, 3},
        {"a refused follow keeps the state", 2, CBlogUserInfo::kAddFollowPath, 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", c.path, vqtest::jsonReply(R"({"result":)" + std::to_string(c.result) + R"(,"msg":"no"})"));
        CBlogUserInfo* cell = CBlogUserInfo::create();
        cell->retain();
        cell->own_list = true;
        cell->follows_list = c.state == 1;
        cell->opp_user_id = 2002;
        cell->follow_state = c.state;
        cell->layoutWidth = 1000;
        const size_t before = server.requestsTo(c.path).size();
        cell->OnFollowIconTouched(cell, 2);
        cell->OnFollowIconTouched(cell, 2);
        EXPECT_TRUE(cell->IsFollowRequestOut());
        ASSERT_TRUE(harness.stepUntil([&] { return !cell->IsFollowRequestOut(); }));
        EXPECT_EQ(server.requestsTo(c.path).size(), before + 1) << "no second request while one is out";
        EXPECT_EQ(server.requestsTo(c.path).back().queryValue("opp_user_id"), "2002");
        EXPECT_EQ(cell->follow_state, c.after);
        cell->release();
    }
}

}  // namespace
