/*
 * Checks how a server's app entry becomes a CAppInfo record and what the record then answers. JSON
 * goes through parse() with an environment that stands for the running client, which decides
 * whether the entry is kept and how its URI is rewritten. Later tests read that URI with a user's
 * identity, ask why an app is blocked and follow the unread count into its file. The WebPackage
 * tests place package files on disk and check them against the digest named in the URI.
 */
#include "app/public/CAppInfo.h"
#include "app/start/CDirMng.h"
#include "base/vqDigest.h"
#include "app/shell/vqPackageUri.h"
#include "base/vqJson.h"
#include "os/AppRegistry.h"
#include "os/UserFolders.h"
#include "engine/core/CCFileUtils.h"
#include "runtime/vqDialogServices.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Forty hex digits in both cases of letters; the resource name expected below keeps them exactly
// as written.
const std::string kDigest = "0123456789abcdef0123456789ABCDEF01234567";

// The scheme and package id here are what the server's general shell URIs are rewritten to, so the
// expected launch strings below depend on them.
vqAppRecordEnv studentEnv() {
    vqAppRecordEnv env;
    env.scheme = "vqstudent";
    env.packageId = "dar.od.vqshell.student";
    env.partnerReader = {"partner.reader", "com.partner.reader", "preader", "ReaderActivity"};
    return env;
}

// A record parsed from JSON text; null when the entry is rejected.
CAppInfo* parse(const std::string& json, const vqAppRecordEnv& env = studentEnv()) {
    vqJson entry;
    EXPECT_TRUE(entry.parse(json.c_str())) << json;
    CAppInfo* info = CAppInfo::create();
    // A rejected entry gives null, so tests that go on to use the record assert on it first.
    return info->ParseJson(&entry, env) ? info : nullptr;
}

// The entry is built through vqJson so that the backslashes of the registry URIs are escaped
// properly; pasting the URI into JSON text would break them.
std::string entryWithUri(const std::string& uri) {
    vqJson entry;
    entry.setInt("app_id", 1166);
    entry.setString("app_name", "Homework");
    entry.setStdString("uri", uri);
    std::string text;
    entry.toString(&text);
    return text;
}

// Each rejected row differs from a kept one in a small way: tag_open 2 drops the entry but 4 keeps
// it, and a class dependency drops it only together with depend_miss.
TEST(CAppInfo, EntriesThatCannotOpenAreRejected) {
    const struct {
        const char* json;
        bool kept;
    } cases[] = {
        {R"({"app_id":1005,"app_name":"Notices","uri":"vqshell://vqapp?appid=1005"})", true},
        {R"({"app_id":0,"app_name":"Notices","uri":"vqshell://vqapp?appid=1005"})", false},
        {R"({"app_id":1005,"app_name":"","uri":"vqshell://vqapp?appid=1005"})", false},
        {R"({"app_id":1005,"app_name":"Notices","uri":"vqshell://vqapp","tag_open":2})", false},
        {R"({"app_id":1005,"app_name":"Notices","uri":"vqshell://vqapp","tag_open":4})", true},
        {R"({"app_id":1005,"app_name":"Notices","uri":"vqshell://vqapp","depend":"Classes","depend_miss":1})",
         false},
        {R"({"app_id":1005,"app_name":"Notices","uri":"vqshell://vqapp","depend":"classes"})", true},
        {R"({"app_id":1005,"app_name":"Notices","uri":"vqshell://vqapp","depend":"childs","depend_miss":1})",
         false},
        {R"({"app_id":1005,"app_name":"Notices","uri":""})", false},
        // The lobby needs its installer; its URI is the client's own.
        {R"({"app_id":11,"app_name":"Home"})", false},
        {R"({"app_id":11,"app_name":"Home","install_uri":"http://host/setup"})", true},
        // A web page stays as the server gave it.
        {R"({"app_id":1093,"app_name":"Blogs","uri":"http://host/blogs/"})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(parse(c.json) != nullptr, c.kept);
    }
    vqAppRecordEnv withClass = studentEnv();
    withClass.hasClass = true;
    // Rows 5 and 0 are used again by index, so new rows belong at the end of the table. Row 5 is
    // refused without a class and kept with one, which also shows that "Classes" is recognised
    // despite its capital letter.
    EXPECT_NE(parse(cases[5].json, withClass), nullptr);
    vqAppRecordEnv refusing = studentEnv();
    // The callback can refuse an entry whose own fields are all in order.
    refusing.isAllowed = [](int appId) { return appId != 1005; };
    EXPECT_EQ(parse(cases[0].json, refusing), nullptr);
}

// In the first row the scheme becomes vqstudent, the two React parameters are taken out and "?a=1"
// stays, while host, path and digest form the resource name. The old forms work differently: the
// value of param becomes the host, the identity macros and the class are put in, and the remaining
// parameters follow at the end. A path with ".." still launches but names no package file, even
// with a full digest.
TEST(CAppInfo, LaunchUrisAreDerivedFromTheServersForms) {
    const struct {
        std::string uri;
        std::string launch;
        int reactWeb;
        std::string package;
        std::string resource;
    } cases[] = {
        {"vqshell://host/x?ReactWeb=1&ReactMD5=" + kDigest + "&a=1", "vqstudent://host/x?a=1", 1,
         "dar.od.vqshell.student", "reactapp:host/x/" + kDigest + ".dat"},
        // A digest that is not 40 hex digits names no package file.
        {"vqshell://host/x?ReactWeb=1&ReactMD5=abc&a=1", "vqstudent://host/x?a=1", 1,
         "dar.od.vqshell.student", ""},
        {"vqshell://../etc?ReactWeb=1&ReactMD5=" + kDigest, "vqstudent://../etc", 1, "dar.od.vqshell.student",
         ""},
        {"vqshell://vqapp?appid=1005", "vqstudent://vqapp?appid=1005", 0, "dar.od.vqshell.student", ""},
        // Exactly the scheme is not a shell URI, nor any other old form.
        {"vqshell://", "vqshell://", 0, "", ""},
        {"dar.od.vqshell?Param=vqapp&appid=7",
         "vqstudent://vqapp?userid=%userid%&token=%token%&deviceid=%deviceid%&devicetype=%devicetype%"
         "&class=vqstudent&appid=7",
         0, "dar.od.vqshell.student", ""},
        {"com.kovengine.luacore?param=game1&level=2",
         "kovengine://game1?userid=%userid%&token=%token%&deviceid=%deviceid%&devicetype=%devicetype%"
         "&class=kovengine&level=2",
         0, "com.kovengine.luacore", ""},
        // The partner's reader opens at its own start with the reader class.
        {"com.partner.reader?param=book9&page=3",
         "preader://?userid=%userid%&token=%token%&deviceid=%deviceid%&devicetype=%devicetype%"
         "&class=ReaderActivity&page=3",
         0, "com.partner.reader", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        CAppInfo* info = parse(entryWithUri(c.uri));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetRawLaunchURI(), c.launch);
        EXPECT_EQ(info->m_nReactWeb, c.reactWeb);
        EXPECT_EQ(info->m_strPackage, c.package);
        EXPECT_EQ(info->GetPackageResName(), c.resource);
    }
}

// A companion program's package URI names its program and target scheme; its path gets this desktop's
// documents folder, nothing for the Windows folders, and values of the program's own registry store only.
TEST(CAppInfo, PackageUrisAreReadForThisDesktop) {
    vqtest::TempHome home;
    std::string error;
    // The value stored for "pen" is the one that the key SOFTWARE\quillan\pen reaches in the table
    // below.
    ASSERT_TRUE(os::AppRegistry().setValue("pen", "Path", "/opt/pen", &error)) << error;
    ASSERT_TRUE(os::AppRegistry().setValue("other", "Path", "/opt/other", &error)) << error;
    const std::string documents = (os::UserFolders::home() / "Documents").string();
    // The parts after the scheme are package, program, target scheme and path. In the first row
    // com.pen, pen and penapp are split off and the rest becomes the path. The macros for the
    // Windows folders turn into nothing, so "%program%%windows%%system%/run" leaves "/run" and the
    // result has three slashes. A registry macro that may not be read stays in the text unchanged.
    const struct {
        std::string uri;
        std::string launch;
        std::string package;
        std::string program;
    } cases[] = {
        {"vqpackage://com.pen/pen/penapp/%DOCUMENT%/notes?x=1", "penapp://" + documents + "/notes?x=1",
         "com.pen", "pen"},
        {"vqpackage://com.pen/pen/penapp/%program%%windows%%system%/run", "penapp:///run", "com.pen", "pen"},
        {"vqpackage://com.pen/pen/penapp/%REG_CUR%[SOFTWARE\\quillan\\pen/Path]/bin", "penapp:///opt/pen/bin",
         "com.pen", "pen"},
        // Only the program's own key is read; the machine's store does not exist here.
        {"vqpackage://com.pen/pen/penapp/%REG_CUR%[SOFTWARE\\other\\x/Path]",
         "penapp://%REG_CUR%[SOFTWARE\\other\\x/Path]", "com.pen", "pen"},
        {"vqpackage://com.pen/pen/penapp/%REG_LM%[SOFTWARE\\quillan\\pen/Path]",
         "penapp://%REG_LM%[SOFTWARE\\quillan\\pen/Path]", "com.pen", "pen"},
        // Without a target scheme the URI stays as it is.
        {"vqpackage://com.pen/pen", "vqpackage://com.pen/pen", "com.pen", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        CAppInfo* info = parse(entryWithUri(c.uri));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetRawLaunchURI(), c.launch);
        EXPECT_EQ(info->m_strPackage, c.package);
        EXPECT_EQ(info->m_strPName, c.program);
    }
    // One character beyond the limit is enough to have the whole entry rejected, rather than its
    // path cut short.
    std::string huge = "vqpackage://com.pen/pen/penapp/" + std::string(vqPackageUri::kMaxPathLength + 1, 'a');
    EXPECT_EQ(parse(entryWithUri(huge)), nullptr) << "a path beyond its limit opens nothing";
}

// New URIs from the server replace the record's and are derived again; an empty one changes nothing.
TEST(CAppInfo, NewUrisFromTheServerAreDerivedAgain) {
    CAppInfo* info =
        parse(R"({"app_id":1166,"app_name":"Homework","uri":"vqshell://a","install_uri":"pkg:1"})");
    ASSERT_NE(info, nullptr);
    // The empty launch URI keeps the old one, while the install URI in the same call is still
    // replaced.
    EXPECT_TRUE(info->SetURIs("", "pkg:2"));
    EXPECT_EQ(info->m_strInstallURI, "pkg:2");
    EXPECT_EQ(info->GetRawLaunchURI(), "vqstudent://a");
    EXPECT_TRUE(info->SetURIs("vqshell://b?ReactWeb=1&ReactMD5=x", nullptr));
    EXPECT_EQ(info->GetRawLaunchURI(), "vqstudent://b");
    EXPECT_EQ(info->m_nReactWeb, 1);
    // The raw URI keeps the server's form with its React parameters; only the launch URI loses
    // them.
    EXPECT_EQ(info->m_strRawURI, "vqshell://b?ReactWeb=1&ReactMD5=x");
}

// The record keeps the macros; they are filled when the URI is read, "0" for the user before sign-in.
TEST(CAppInfo, IdentityMacrosAreFilledWhenTheUriIsRead) {
    CAppInfo* info = parse(entryWithUri("dar.od.vqshell?Param=vqapp"));
    ASSERT_NE(info, nullptr);
    // An empty identity gives user 0 and an empty token, so the macro text itself never reaches
    // the opened app here.
    EXPECT_NE(info->GetLaunchURI({}).find("userid=0&token=&"), std::string::npos);
    vqAppIdentity user;
    user.userId = 2001;
    user.token = "tok-9";
    user.deviceType = 3;
    EXPECT_NE(info->GetLaunchURI(user).find("userid=2001&token=tok-9&deviceid=&devicetype=3"),
              std::string::npos);
    // Filling works on a copy: after two reads the record still holds its macros, so a later
    // sign-in with another token takes effect.
    EXPECT_NE(info->GetRawLaunchURI().find("%token%"), std::string::npos);
}

// The value 12 contains the bits of both 8 and 4 and gives a different reason than 8 alone. App
// 1040 has its own text for the same tag. A foreign scheme blocks the app only while there is no
// install URI to get its program from.
TEST(CAppInfo, BlockedReasonsFollowTheOpenTagThenDependencyThenBlock) {
    const struct {
        std::string json;
        const char* reason;
    } cases[] = {
        {R"({"app_id":5,"app_name":"a","uri":"vqshell://x","tag_open":12})", "@app_temp_closed"},
        {R"({"app_id":5,"app_name":"a","uri":"vqshell://x","tag_open":8})", "@app_open_closed"},
        {R"({"app_id":5,"app_name":"a","uri":"vqshell://x","tag_open":32})", "@app_notsupported"},
        {R"({"app_id":1040,"app_name":"a","uri":"vqshell://x","tag_open":32})", "@app_notsupported_hw"},
        {R"({"app_id":5,"app_name":"a","uri":"other://x"})", "@app_temp_notsupported"},
        {R"({"app_id":5,"app_name":"a","uri":"other://x","install_uri":"http://h/p.exe"})", nullptr},
        {R"({"app_id":5,"app_name":"a","uri":"vqshell://x","depend":"classes"})", "@msg_appdepend_class"},
        {R"({"app_id":5,"app_name":"a","uri":"vqshell://x","depend":"childs"})", "@msg_appdepend_child"},
        {R"({"app_id":5,"app_name":"a","uri":"vqshell://x"})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        CAppInfo* info = parse(c.json);
        ASSERT_NE(info, nullptr);
        if (c.reason)
            EXPECT_STREQ(info->GetBlockedReason(), c.reason);
        else
            EXPECT_EQ(info->GetBlockedReason(), nullptr);
    }
    // Row 8 is the plain entry that nothing blocks, so the reason that follows can come only from
    // the temporary state. Keep it at this index when adding rows.
    CAppInfo* info = parse(cases[8].json);
    info->SetTempState(1, "Closed for the exam", 60);
    EXPECT_STREQ(info->GetBlockedReason(), "Closed for the exam");
}

// The tile's unread state is kept with its time, so that it outlives a restart.
TEST(CAppInfo, UnreadStateIsKeptInTheNoticeCountFile) {
    vqtest::TempHome home;
    vqAppRecordEnv env = studentEnv();
    // The file name is appended directly to the folder, which therefore needs its closing slash.
    env.shareDir = home.root().string() + "/";
    // A fixed clock makes the stored time exact.
    env.now = [] { return int64_t{1700000000}; };
    CAppInfo* info = parse(R"({"app_id":1041,"app_name":"News","uri":"vqshell://news"})", env);
    ASSERT_NE(info, nullptr);
    info->Increase();
    EXPECT_EQ(info->GetCount(), 1);
    vqJson stored;
    // The file is read straight after the change, so Increase must have written it before
    // returning.
    ASSERT_TRUE(stored.loadFromFile((env.shareDir + "noticecount.json").c_str()));
    EXPECT_EQ(stored.getInt("1041", -1), 1);
    EXPECT_EQ(stored.getInt64("1041_time", 0), 1700000000);
    info->Reset();
    vqJson reset;
    ASSERT_TRUE(reset.loadFromFile((env.shareDir + "noticecount.json").c_str()));
    // The default of -1 tells a stored zero from a missing entry: Reset has to write 0, not drop
    // the key.
    EXPECT_EQ(reset.getInt("1041", -1), 0);
}

TEST(CAppInfo, AReplacingRecordKeepsTheRunningStateOfTheSameApp) {
    CAppInfo* old = parse(R"({"app_id":5,"app_name":"a","uri":"vqshell://x"})");
    old->SetCount(3);
    old->SetTempState(1, "blocked", 0);
    CAppInfo* other = parse(R"({"app_id":6,"app_name":"b","uri":"vqshell://x"})");
    CAppInfo* fresh = parse(R"({"app_id":5,"app_name":"a","uri":"vqshell://x"})");
    // State from a record with another app id must not be taken over, or a tile would show a
    // different app's count.
    fresh->CopyStateFrom(other);
    EXPECT_EQ(fresh->GetCount(), 0);
    fresh->CopyStateFrom(old);
    EXPECT_EQ(fresh->GetCount(), 3);
    EXPECT_STREQ(fresh->GetBlockedReason(), "blocked");
}

}  // namespace

namespace {

std::string sha1Of(const std::string& bytes) {
    // Forty hex digits and the closing zero. The digits are copied into the returned string before
    // this buffer goes away.
    char sha[41];
    return vq_sha1_hex(bytes.data(), static_cast<int>(bytes.size()), sha);
}

// Web packages under a fresh data root, with the program's own packages in "res/app/".
class WebPackage : public ::testing::Test {
protected:
    WebPackage() {
        // The members are already built here, so the temporary home exists before folders are made
        // in it. The resource root points there too, which lets a test supply the program's own
        // packages.
        dirs.Init();
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(home.root().string() + "/res/");
    }
    // The file utilities are shared by the whole process and would otherwise keep a resource root
    // inside a home that is gone.
    ~WebPackage() override { cocos2d::CCFileUtils::purgeFileUtils(); }

    CAppInfo* record(const std::string& digest, bool updatesAllowed, bool diagnosticLog = false) {
        vqAppRecordEnv env = studentEnv();
        env.packageUpdatesAllowed = updatesAllowed;
        env.diagnosticLog = diagnosticLog;
        return parse(entryWithUri("vqshell://web/hw?ReactWeb=1&ReactMD5=" + digest), env);
    }
    std::string packagePath(const std::string& digest) const {
        // Mirrors the URI used by record(): host and path "web/hw" become folders and the digest
        // becomes the file name.
        return dirs.GetDownload() + "react/web/hw/" + digest + ".dat";
    }
    // The bytes are not compared with the digest, so tests can plant wrong content under a valid
    // name. The stream is a temporary and closes with its statement, so the file is complete
    // before any check reads it.
    void writePackage(const std::string& digest, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(packagePath(digest)).parent_path());
        std::ofstream(packagePath(digest), std::ios::binary) << bytes;
    }

    vqtest::TempHome home;
    // Uses the home declared above it, so the order of these two members matters.
    CDirMng dirs{home.dataRoot().string(), "vqstudent"};
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    const std::string good = sha1Of("package one");
    const std::string other = sha1Of("package two");
};

// The server's update range may come after the list: a record asks for it at each check, so a package
// that could not be fetched when the list came can be once the range allows it.
TEST_F(WebPackage, TheUpdateRangeIsReadAtEachCheck) {
    bool allowed = false;
    vqAppRecordEnv env = studentEnv();
    env.packageUpdatesAllowed = false;
    // The callback captures the local flag by reference, so flipping the flag changes what the
    // same record is told. It also outweighs the fixed value of false set just above.
    env.packageUpdatesAllowedNow = [&allowed] { return allowed; };
    CAppInfo* info = parse(entryWithUri("vqshell://web/hw?ReactWeb=1&ReactMD5=" + good), env);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->CheckPackage(), CAppInfo::kPackageNotLocal);
    allowed = true;
    EXPECT_EQ(info->CheckPackage(), CAppInfo::kPackageMissing);
}

// All rows use the digest of "package one". With "package two" on disk there are three outcomes:
// with updates the file is deleted and counts as missing, with the diagnostic log it stays and
// counts as a mismatch, and without updates it stays but is not usable. A bundled copy is taken
// over into the download folder only when its content matches.
TEST_F(WebPackage, APackageIsReadyOnlyWhenItHoldsWhatItsDigestNames) {
    struct Case {
        const char* name;
        const char* onDisk;   // null: no file
        const char* bundled;  // the program's own copy, null: none
        bool updatesAllowed;
        bool diagnosticLog;
        int state;
        bool keptOnDisk;
    } cases[] = {
        {"matching", "package one", nullptr, true, false, CAppInfo::kPackageReady, true},
        {"missing, updates allowed", nullptr, nullptr, true, false, CAppInfo::kPackageMissing, false},
        {"missing, no updates", nullptr, nullptr, false, false, CAppInfo::kPackageNotLocal, false},
        {"copied from the program", nullptr, "package one", true, false, CAppInfo::kPackageReady, true},
        {"program copy of other content", nullptr, "package two", false, false, CAppInfo::kPackageNotLocal,
         false},
        {"damaged", "package two", nullptr, true, false, CAppInfo::kPackageMissing, false},
        {"damaged, kept for the log", "package two", nullptr, true, true, CAppInfo::kPackageMismatch, true},
        {"never accepted, no updates", "package two", nullptr, false, false, CAppInfo::kPackageNotLocal,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both places are emptied for each row; a file left by an earlier row could make a missing
        // package look ready.
        std::filesystem::remove_all(dirs.GetDownload() + "react");
        std::filesystem::remove_all(home.root() / "res");
        if (c.onDisk)
            writePackage(good, c.onDisk);
        // Bundled packages are named by app id, here the 1166 that entryWithUri() puts in each
        // entry.
        if (c.bundled)
            home.writeFile("res/app/1166.dat", c.bundled);
        // The file utilities remember earlier look-ups, which are out of date once the files above
        // have changed.
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        CAppInfo* info = record(good, c.updatesAllowed, c.diagnosticLog);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->CheckPackage(), c.state);
        EXPECT_EQ(std::filesystem::exists(packagePath(good)), c.keptOnDisk);
    }
    // The whole table leads to a single message, so the other rows must stay silent.
    EXPECT_EQ(dialogs.texts, std::vector<std::string>{"@msg_react_app_pgk_checkerror"});

    CAppInfo* none = parse(entryWithUri("vqshell://web/hw?a=1"));
    EXPECT_EQ(none->CheckPackage(), CAppInfo::kNoPackage);
    // With updates allowed a missing package would be reported as kPackageMissing and could be
    // fetched. A digest that is really a path must not get that far.
    CAppInfo* unsafe = record("../../x", true);
    EXPECT_EQ(unsafe->CheckPackage(), CAppInfo::kPackageNotLocal);
}

// While updates are not allowed, a present package is not replaced, but it is used only with the content
// it was accepted with.
TEST_F(WebPackage, WithoutUpdatesAPackageIsUsedOnlyAsItWasAccepted) {
    // The file is named for "package two" but holds other content, so it is refused and has to be
    // written anew.
    writePackage(other, "package one");
    EXPECT_EQ(record(other, true)->CheckPackage(), CAppInfo::kPackageMissing) << "never accepted";
    writePackage(other, "package two");
    // This check is what accepts the package. The next record is a new object, so the acceptance
    // must be kept outside the record that made it.
    ASSERT_EQ(record(other, true)->CheckPackage(), CAppInfo::kPackageReady);
    CAppInfo* withoutUpdates = record(other, false);
    EXPECT_EQ(withoutUpdates->CheckPackage(), CAppInfo::kPackageReady);
    std::ofstream(packagePath(other), std::ios::binary) << "tampered";
    // The same record said ready a moment ago; the content is compared again at each call, not
    // remembered as good.
    EXPECT_EQ(withoutUpdates->CheckPackage(), CAppInfo::kPackageNotLocal);
    EXPECT_TRUE(std::filesystem::exists(packagePath(other))) << "nothing is deleted without updates";
}

}  // namespace
