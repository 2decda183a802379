/*
 * Exercises the school-side methods of theAppObject by sending page messages through the bridge
 * fixture and comparing the JSON params the page receives. Platform calls land in BoardPlatform,
 * board calls in RecordingBoard, and session data comes from a recording session whose pending
 * reads and loads the test finishes by hand. An empty string from app() means that the page had no
 * answer by the end of that call; later answers are looked up by callback name with answersTo().
 * The call lists keep growing through a test, so exact comparisons depend on the order of the
 * steps.
 */
#include "runtime/vqClassBoardServices.h"
#include "runtime/vqReturnRecord.h"
#include "tests/browser/BridgePageFixture.h"
#include "testing/RecordingSessionInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The board's and the devices' platform calls, recorded; the board volume as a board device has it.
class BoardPlatform : public vqtest::RecordingWebWindows {
public:
    int GetBoardAudioVolume(int kind) override {
        calls.push_back("volume " + std::to_string(kind));
        return 30;
    }
    // Not recorded, so the volume test sees only the reading and the setting in calls.
    int GetBoardMaxAudioVolume(int) override { return maxVolume; }
    void SetBoardAudioVolume(int stream, int value) override {
        calls.push_back("set " + std::to_string(stream) + " " + std::to_string(value));
    }
    void ShutdownClassBoard(bool reboot) override { calls.push_back(reboot ? "reboot" : "shutdown"); }
    std::string GetNavigatorProviders() override { return providers; }
    bool NavigateToPosition(int provider, double longitude, double latitude) override {
        calls.push_back("navigate " + std::to_string(provider) + " " + std::to_string(longitude) + " " +
                        std::to_string(latitude));
        return true;
    }
    std::string GetWifiInfo() override { return R"({"ssid":"school"})"; }
    void EnterVideoChatRoom(const std::string& room, const std::string& text) override {
        calls.push_back("enter " + room + " " + text);
    }
    void LeaveVideoChatRoom(const std::string& room) override { calls.push_back("leave " + room); }
    // Gives every requested name the same answer, taken from granted.
    std::map<std::string, bool> RequestPermissions(const std::vector<std::string>& names) override {
        std::map<std::string, bool> answers;
        for (const std::string& name : names)
            answers[name] = granted;
        return answers;
    }

    bool granted = true;
    int maxVolume = 100;
    // Comma-separated provider names; a provider's place in this list is the number
    // NavigateToPosition receives.
    std::string providers;
    std::vector<std::string> calls;
};

// The present flag is read on each HasBoard() call, so a test can take the board away halfway
// through.
class RecordingBoard : public vqClassBoardServices {
public:
    bool HasBoard() override { return present; }
    bool EnterVqzo(int userId) override {
        calls.push_back("enter " + std::to_string(userId));
        return true;
    }
    // Joins the arguments with single spaces, so an empty image shows as two spaces in a row:
    // "attendance C8  2".
    bool QueueAttendance(const std::string& card, const std::string& image, int type) override {
        calls.push_back("attendance " + card + " " + image + " " + std::to_string(type));
        return true;
    }
    void EnableScreenSaver(bool enable) override { calls.push_back(enable ? "saver on" : "saver off"); }
    bool present = true;
    std::vector<std::string> calls;
};

// Passing BoardPlatform to the fixture makes windows a BoardPlatform, which is how the tests reach
// calls, providers and maxVolume. The app() method hides the fixture's own app member, so that one
// has to be named with its class.
class AppObjectSchoolMethods : public vqtest::BridgePageFixtureOf<BoardPlatform> {
protected:
    std::string app(const std::string& method, const std::string& params, const std::string& callback = "c1") {
        return call("theAppObject", method, params, callback);
    }
    RecordingBoard board;
    // Declared after board, so it is destroyed first and the registration never outlives the
    // object it points to.
    vqtest::ScopedService<vqClassBoardServices> boardRegistration{&board};
    vqtest::RecordingSessionInfo session;
};

TEST_F(AppObjectSchoolMethods, BoardMethodsReachTheBoardOnlyInItsLaunchMode) {
    // Without a type in the params the board receives 100; the second call gives 2 and leaves the
    // image empty.
    EXPECT_EQ(app("divavuQueryAttendance", R"({"cardid":"C7","image":"image:a.jpg"})"), "");
    EXPECT_EQ(app("divavuQueryAttendance", R"({"cardid":"C8","type":2})"), "");
    EXPECT_EQ(app("divavuEnterVqzo", R"({"userid":2001})"), "");
    EXPECT_EQ(app("enableScreenSaver", R"({"enable":true})"), "");
    EXPECT_EQ(board.calls, (std::vector<std::string>{"attendance C7 image:a.jpg 100", "attendance C8  2",
                                                      "enter 2001", "saver on"}));
    // From here the same three methods must reach nothing, although their params are still valid.
    board.present = false;
    board.calls.clear();
    app("divavuQueryAttendance", R"({"cardid":"C7"})");
    app("divavuEnterVqzo", R"({"userid":2001})");
    app("enableScreenSaver", R"({"enable":true})");
    EXPECT_TRUE(board.calls.empty());
    // Covers the calls made with the board as well: none of the three methods sends the page a
    // message.
    EXPECT_TRUE(texts().empty());
}

TEST_F(AppObjectSchoolMethods, TheBoardVolumeIsScaledToThePlatformsMaximum) {
    // A reading of 30 with a maximum of 100 gives 30, and setting 50 gives 50 on the platform.
    // Reading asks for kind 2 while setting goes to stream 31.
    EXPECT_EQ(app("getDivavuAudioVolumn", "{}"), R"({"code":0,"msg":"success!","volumn":30})");
    EXPECT_EQ(app("setDivavuAudioVolumn", R"({"volumn":50})"), R"({"code":0,"msg":"success!"})");
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"volume 2", "set 31 50"}));
    // A platform without a maximum (as on the desktop) reports 0 and divides by nothing.
    windows.maxVolume = 0;
    EXPECT_EQ(app("getDivavuAudioVolumn", "{}"), R"({"code":0,"msg":"success!","volumn":0})");
    app("shutdownDivavu", R"({"reboot":true})");
    // Just the last entry is compared, because the earlier volume calls are still in the list.
    EXPECT_EQ(windows.calls.back(), "reboot");
    // Leaving to the desktop ends the client, on the board or not.
    board.present = false;
    EXPECT_EQ(app("divavuEnterDesktop", "{}"), "");
    EXPECT_EQ(BridgePageFixtureOf::app.quits, 1);
}

TEST_F(AppObjectSchoolMethods, NavigationNeedsAProviderAndAPositionOnTheGlobe) {
    // With no providers the answer leaves the field out instead of sending an empty array.
    EXPECT_EQ(app("getNavigatorProvider", "{}"), R"({"code":0,"msg":"success"})");
    // The trailing comma yields a third, empty name, so splitting the list keeps empty parts.
    windows.providers = "maps,atlas,";
    EXPECT_EQ(app("getNavigatorProvider", "{}"), R"({"code":0,"msg":"success","providers":["maps","atlas",""]})");
    const struct {
        const char* params;
        const char* answer;
    } cases[] = {
        {R"({"provider":"atlas","lng":113.3,"lat":359.9})", R"({"result":0,"msg":"success"})"},
        {R"({"provider":"atlas","lng":113.3,"lat":360})", R"({"result":1,"msg":"invalid params!"})"},
        {R"({"provider":"atlas","lat":23.1})", R"({"result":1,"msg":"invalid params!"})"},
        {R"({"provider":"atlas","lng":"113","lat":23.1})", R"({"result":1,"msg":"invalid params!"})"},
        {R"({"lng":113.3,"lat":23.1})", R"({"result":1,"msg":"invalid params!"})"},
        {"null", R"({"result":1,"msg":"invalid params!"})"},
    };
    // Only the first case is accepted. The others have lat at the excluded bound of 360, no lng,
    // lng as a string, no provider, and params that are null.
    for (const auto& c : cases)
        EXPECT_EQ(app("NavigatorToPos", c.params), c.answer) << c.params;
    ASSERT_EQ(windows.calls.size(), 1u);
    // The 1 is the index of "atlas" in "maps,atlas,". rfind with position 0 is a prefix test; it
    // stops at 113.3 because std::to_string writes six decimals.
    EXPECT_EQ(windows.calls[0].rfind("navigate 1 113.3", 0), 0u) << windows.calls[0];
    // The platform's JSON travels as an escaped string in info, not as a nested object.
    EXPECT_EQ(app("getWifiInfo", "{}"), R"({"code":0,"msg":"success!","info":"{\"ssid\":\"school\"}"})");
}

TEST_F(AppObjectSchoolMethods, ClassMembersComeFromTheCacheOrOnceTheyAreRead) {
    vqSessionZone klass;
    klass.id = 602;
    klass.type = 201;
    session.zones = {klass};
    // Two roles, so that the student filter has something to drop: 0x30 is left out and 1 is kept.
    session.cachedMembers[602] = {{1002, "Li Ming", 0x30, 1}, {2016, "Pia Pupil", 1, 0}};
    EXPECT_EQ(app("getClassMembers", R"({"classid":602,"student":true})"),
              R"({"result":0,"msg":"success","members":[{"id":2016,"name":"Pia Pupil","role":1,"grouprole":0}]})");
    // Zero and negative ids are refused as params, with no members field, unlike a failed read.
    EXPECT_EQ(app("getClassMembers", R"({"classid":0})"), R"({"result":1,"msg":"invalid params!"})");
    EXPECT_EQ(app("getClassMembers", R"({"classid":-3})"), R"({"result":1,"msg":"invalid params!"})");

    // With nothing cached the method starts a read and the page waits for its end.
    session.cachedMembers.clear();
    EXPECT_EQ(app("getClassMembers", R"({"classid":602})", "m1"), "");
    ASSERT_EQ(session.memberReads.size(), 1u);
    // The read's callback carries only a bool, so the members have to be in the cache before it is
    // called.
    session.cachedMembers[602] = {{1002, "Li Ming", 0x30, 1}};
    session.memberReads[0].second(true);
    // Without the student flag the 0x30 member is listed too, its role written in decimal as 48.
    EXPECT_EQ(answersTo("m1"), std::vector<std::string>{
                                   R"({"result":0,"msg":"success","members":[{"id":1002,"name":"Li Ming","role":48,"grouprole":1}]})"});
    // Emptied again, since a filled cache would answer at once and start no second read.
    session.cachedMembers.clear();
    app("getClassMembers", R"({"classid":602})", "m2");
    ASSERT_EQ(session.memberReads.size(), 2u);
    session.memberReads[1].second(false);
    EXPECT_EQ(answersTo("m2"), std::vector<std::string>{R"({"result":1,"msg":"server failed!","members":[]})"});
    // A zone that is not the user's is asked of the platform, which is not there.
    EXPECT_EQ(app("getClassMembers", R"({"classid":777})"), R"({"result":1,"msg":"server failed!","members":[]})");
}

TEST_F(AppObjectSchoolMethods, APageEntersOneVideoChatRoomAndHearsItsStatus) {
    app("EnterVideoChatRoom", R"({"room":"r1"})", "e1");
    ASSERT_EQ(answersTo("e1").size(), 1u);
    const std::string entered = answersTo("e1")[0];
    ASSERT_EQ(entered.rfind(R"({"code":0,"msg":"success","roomid":")", 0), 0u) << entered;
    // The room number is chosen by the code under test, so it is read from the answer. stoi stops
    // at the quote that closes the number.
    const int room = std::stoi(entered.substr(std::string(R"({"code":0,"msg":"success","roomid":")").size()));
    // The platform gets the room number together with the page's whole params text.
    EXPECT_EQ(windows.calls, std::vector<std::string>{"enter " + std::to_string(room) + R"( {"room":"r1"})"});
    app("EnterVideoChatRoom", R"({"room":"r2"})", "e2");
    EXPECT_EQ(answersTo("e2"), std::vector<std::string>{R"({"code":2,"msg":"can't enter room twice!"})"});

    // The test hands status records straight to the page's worker, in place of the platform.
    vqAppJsCallObject* worker = context->GetAppJsCallObject();
    vqReturnRecord status;
    status.type = 6001;
    status.id = room;
    status.code = 3;
    EXPECT_TRUE(worker->OnReturnBuf(status));
    // The data carries its own status of 99, but the record's code 3 replaces it; peer is kept and
    // roomid is added.
    status.hasData = true;
    status.data = R"({"peer":7,"status":99})";
    EXPECT_TRUE(worker->OnReturnBuf(status));
    // A record for another room is not taken, which the false result tells the caller.
    status.id = room + 1;
    EXPECT_FALSE(worker->OnReturnBuf(status));
    const std::string roomId = "\"roomid\":\"" + std::to_string(room) + "\"";
    // The last two texts are the two accepted records, so the refused one sent the page nothing.
    EXPECT_EQ(texts()[texts().size() - 2], R"({"type":3,"method":"VideoChatRoomStatusChanged","params":{)" + roomId +
                                               R"(,"status":3}})");
    EXPECT_NE(texts().back().find(R"({"peer":7,"status":3,)" + roomId + "}"), std::string::npos) << texts().back();

    // A wrong id must not end the stay: the next leave, with the right id, still succeeds.
    app("LeaveVideoChatRoom", R"({"roomid":")" + std::to_string(room + 1) + R"("})", "l1");
    EXPECT_EQ(answersTo("l1"), std::vector<std::string>{R"({"code":5,"msg":"can't find room from id"})"});
    app("LeaveVideoChatRoom", R"({"roomid":")" + std::to_string(room) + R"("})", "l2");
    EXPECT_EQ(answersTo("l2"), std::vector<std::string>{R"({"code":0,"msg":"success"})"});
    EXPECT_EQ(windows.calls.back(), "leave " + std::to_string(room));
    // Having no room is checked before the id, so the missing roomid does not matter here.
    app("LeaveVideoChatRoom", "{}", "l3");
    EXPECT_EQ(answersTo("l3"), std::vector<std::string>{R"({"code":2,"msg":"have not enter room!"})"});
}

TEST_F(AppObjectSchoolMethods, TheSchoolAnswersOnTheNextFrameOrOnceItsListsAreLoaded) {
    // Even with nothing to load the answer waits for the next frame, never arriving inside the
    // call.
    EXPECT_EQ(app("getMySchoolInfo", "{}", "s1"), "");
    EXPECT_TRUE(answersTo("s1").empty());
    nextFrame();
    EXPECT_EQ(answersTo("s1"), std::vector<std::string>{R"({"code":0,"msg":"success","schoolid":0})"});

    session.schoolInfo.zoneId = 501;
    session.schoolInfo.name = "Demo School";
    session.schoolInfo.county = 440106;
    session.schoolInfo.sixYear = true;
    session.schoolInfo.myGrades = {7};
    session.schoolInfo.classes = {{602, "Junior 1, Class 2", 1002, 7, 15}};
    // Fields the session left unset, such as province and gradeno, are sent as 0, and the sixYear
    // flag becomes 1.
    const std::string full =
        R"({"result":0,"msg":"success","schoolid":501,"name":"Demo School","province":0,"city":0,"county":440106,"gradeno":0,"issixyear":1,"grade":[7],"class":[{"id":602,"name":"Junior 1, Class 2","master":1002,"grade":7,"membercount":15}]})";
    session.schoolState = vqSchoolInfoState::Ready;
    app("getMySchoolInfo", "{}", "s2");
    nextFrame();
    EXPECT_EQ(answersTo("s2"), std::vector<std::string>{full});

    // Two requests while the lists are missing start two loads, and neither is answered before its
    // own load ends.
    session.schoolState = vqSchoolInfoState::Missing;
    app("getMySchoolInfo", "{}", "s3");
    app("getMySchoolInfo", "{}", "s4");
    nextFrame();
    ASSERT_EQ(session.schoolLoads.size(), 2u);
    EXPECT_TRUE(answersTo("s3").empty());
    // The loads end differently to show that each result reaches only the request that started it.
    session.schoolLoads[0](true);
    session.schoolLoads[1](false);
    EXPECT_EQ(answersTo("s3"), std::vector<std::string>{full});
    EXPECT_EQ(answersTo("s4"), std::vector<std::string>{R"({"result":1,"msg":"server failed!"})"});
}

// A school load that ends after the page closed answers nobody and touches no freed worker.
TEST_F(AppObjectSchoolMethods, ASchoolLoadThatEndsAfterThePageClosedIsDropped) {
    session.schoolState = vqSchoolInfoState::Missing;
    app("getMySchoolInfo", "{}", "s1");
    nextFrame();
    // The load must be under way before the page closes, or there would be no late callback to
    // test.
    ASSERT_EQ(session.schoolLoads.size(), 1u);
    // Taken before the close, so the page's recorded texts can be looked up without the context.
    const int64_t id = context->GetBrowserId();
    manager.CloseWebView(id);
    nextFrame();
    session.schoolLoads[0](true);
    EXPECT_TRUE(windows.windows[id].pageTexts.empty());
}

}  // namespace
