#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <string>
#include <vector>

namespace {

class DemoHomeworkGiftRoutes : public vqtest::DemoHttpFixture {
protected:
    // The seeded accounts' passwords go by their kind.
    std::string call(const std::string& envelope, const std::string& who, vqJson* reply) {
        const char* password = who.rfind("teacher", 0) == 0  ? "teach123"
                               : who.rfind("parent", 0) == 0 ? "parent123"
                                                             : "pupil123";
        return remoteCall("/gift/gift.ashx", envelope, signIn(who, password), reply);
    }
    // A flower as the works page sends it, for the homework and the pupils (JSON array text).
    static std::string send(const std::string& homework, const std::string& pupils, int reason = 3) {
        return R"({"m":"send_gifts","rid":"r1","v":{"v1":{"gift_id":1,"gift_type":1,"gift_num":1,"reasonid":)" +
               std::to_string(reason) + R"(,"itemid":")" + homework + R"(","subid":1146},"v2":)" + pupils + "}}";
    }
    static std::string query(const std::string& homework, int classId, const std::string& pupils) {
        return R"({"m":"query_stu_gifts","rid":"r2","v":{"appid":1146,"reasonid":3,"itemid":")" + homework +
               R"(","classzoneid":)" + std::to_string(classId) + R"(,"stuIds":")" + pupils + R"("}})";
    }
    std::string flowers(int64_t pupil) {
        return platform.db().selectOne("SELECT COUNT(*) FROM homework_flowers WHERE homework_id = 9005 AND user_id = ?",
                                       {pupil});
    }
};

// Only a teacher of the pupil's class gives a flower, for homework the class was given; one pupil the
// teacher may not reward refuses the whole gift.
TEST_F(DemoHomeworkGiftRoutes, AFlowerGoesOnlyFromATeacherOfThePupilsClass) {
    std::string many = "[";
    for (int i = 0; i < 101; ++i)
        many += (i ? "," : "") + std::to_string(2002);
    many += "]";
    struct Case {
        const char* name;
        const char* who;
        std::string envelope;
        const char* status;
        const char* stored;  // flowers of 2002 for 9005 afterwards
    } cases[] = {
        {"another class's teacher", "teacher.li", send("9005", "[2002]"), "600", "0"},
        {"a pupil", "pupil01", send("9005", "[2002]"), "600", "0"},
        {"one pupil of another class among them", "teacher.wang", send("9005", "[2002,2016]"), "600", "0"},
        {"homework of another class", "teacher.wang", send("9015", "[2002]"), "600", "0"},
        {"another reason", "teacher.wang", send("9005", "[2002]", 5), "600", "0"},
        {"no pupil", "teacher.wang", send("9005", "[]"), "600", "0"},
        {"too many pupils", "teacher.wang", send("9005", many), "600", "0"},
        {"a homework id that is no number", "teacher.wang", send("9005' OR 1=1 --", "[2002]"), "600", "0"},
        {"the class's teacher", "teacher.wang", send("9005", "[2002]"), "200", "1"},
        {"the same flower again", "teacher.wang", send("9005", "[2002]"), "200", "1"},
        {"a question of another homework", "teacher.wang", send("9005", "[2002]", 90011), "600", "1"},
        {"a question of the homework, kept apart", "teacher.wang", send("9005", "[2002]", 90051), "200", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        EXPECT_EQ(call(c.envelope, c.who, &reply), c.status);
        EXPECT_EQ(reply.getChildInt("v", "v1", 0) != 0, std::string(c.status) == "200");
        EXPECT_EQ(flowers(2002), c.stored);
    }
    EXPECT_EQ(flowers(2016), "0");
    EXPECT_EQ(
        platform.db().selectOne("SELECT COUNT(*) FROM homework_item_flowers WHERE homework_id = 9005 AND "
                                "item_id = 90051 AND user_id = 2002",
                                {}),
        "1");
}

// Members of the class see which of its pupils has a flower; others see nothing.
TEST_F(DemoHomeworkGiftRoutes, TheClassSeesItsFlowers) {
    struct Case {
        const char* name;
        const char* who;
        std::string envelope;
        const char* status;
        std::string given;
    } cases[] = {
        {"the class's teacher", "teacher.wang", query("9005", 601, "2001,2002"), "200", "2001:1 2002:0 "},
        {"a classmate", "pupil02", query("9005", 601, "2001"), "200", "2001:1 "},
        {"a pupil of another class is left out", "teacher.wang", query("9005", 601, "2001,2016"), "200",
         "2001:1 "},
        {"another class's teacher", "teacher.li", query("9005", 601, "2001"), "600", ""},
        {"another class's parent", "parent11", query("9005", 601, "2001"), "600", ""},
        {"a class not given the homework", "teacher.zhao", query("9005", 602, "2016"), "600", ""},
        {"pupils that are no list of ids", "teacher.wang", query("9005", 601, "2001;1=1"), "600", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        EXPECT_EQ(call(c.envelope, c.who, &reply), c.status);
        std::string given;
        std::vector<vqJsonNode*>* entries = reply.getArray("v");
        for (size_t i = 0; entries && i < entries->size(); ++i) {
            vqJson* entry = (*entries)[i]->getObject();
            given += std::to_string(entry->getInt("stuid", 0)) + ":" +
                     (entry->getBool("result", false) ? "1" : "0") + " ";
        }
        EXPECT_EQ(given, c.given);
    }
}

// A user's display name, for those who know the user through a class or may see the user's data.
TEST_F(DemoHomeworkGiftRoutes, ANameIsShownToThoseWhoKnowTheUser) {
    struct Case {
        const char* who;
        const char* password;
        const char* id;
        int result;
        const char* name;
    } cases[] = {
        {"pupil01", "pupil123", "2002", 0, "Ben Pupil"},
        {"pupil01", "pupil123", "2001", 0, "Ada Pupil"},
        {"pupil01", "pupil123", "1001", 0, "Wang Fang"},
        {"pupil01", "pupil123", "2016", 10301, ""},
        {"teacher.li", "teach123", "2001", 10301, ""},
        {"parent11", "parent123", "2017", 0, "Qiu Pupil"},
        {"parent11", "parent123", "1002", 0, "Li Ming"},
        {"parent11", "parent123", "2001", 10301, ""},
        {"pupil01", "pupil123", "99999", 10301, ""},
        {"pupil01", "pupil123", "20x1", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " asks for " + c.id);
        vqJson reply;
        EXPECT_EQ(get(std::string("/rest/userinfo/simple/") + c.id, signIn(c.who, c.password), &reply), c.result);
        std::vector<vqJsonNode*>* users = reply.getArray("uig");
        const char* name = users && !users->empty() ? users->front()->getObject()->getString("uname", "") : "";
        EXPECT_STREQ(name, c.name);
    }
    vqJson reply;
    EXPECT_EQ(get("/rest/userinfo/simple/2002", {}, &reply), 10101);
}

}  // namespace
