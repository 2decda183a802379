/*
 * Brings a test's application object to a running, signed-in screen and then drives that screen.
 * Settings are merged over defaults and written out before the application starts; signing in and
 * running a scene follow, in the order startSignedIn shows. Taps by name search the node tree from
 * the running scene and end as a touch at the node's middle, while click fires the control's event
 * directly. Each of these actions steps the harness once, so its effects can be checked on return.
 */
#include "testing/SignedInScreenFixture.h"

#include "app/public/CUserLoginInfo.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "testing/DemoPlatform.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>

namespace vqtest {
namespace {

// Each section of `given` adds its members to the same section of `settings`, replacing those of the
// same name; a section that is no object replaces the whole section.
std::string MergeSettings(const std::string& defaults, const std::string& given) {
    rapidjson::Document settings;
    settings.Parse(defaults.c_str());
    // Both documents share one allocator, so values can be moved from extra into settings without
    // a deep copy.
    rapidjson::Document extra(&settings.GetAllocator());
    extra.Parse(given.c_str());
    // A non-fatal check, as this function returns a value: a bad text fails the test, and the
    // defaults are returned unchanged.
    EXPECT_TRUE(extra.IsObject()) << given;
    if (extra.IsObject()) {
        for (auto& section : extra.GetObject()) {
            auto found = settings.FindMember(section.name);
            if (found == settings.MemberEnd() || !found->value.IsObject() || !section.value.IsObject()) {
                if (found != settings.MemberEnd())
                    settings.EraseMember(found);
                settings.AddMember(section.name, section.value, settings.GetAllocator());
                continue;
            }
            for (auto& member : section.value.GetObject()) {
                // AddMember doesn't look for duplicates, so the old member goes first; erasing a
                // missing one does nothing. Given {"setting":{"ApiServer":"x"}}, only ApiServer
                // changes and LoginServer keeps its default.
                found->value.EraseMember(member.name.GetString());
                found->value.AddMember(member.name, member.value, settings.GetAllocator());
            }
        }
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    settings.Accept(writer);
    return text.GetString();
}

bool IsNamed(cocos2d::CCNode* node, const char* name) {
    std::string own;
    if (CLCBase* control = CLCBase::AsControl(node))
        own = control->name;
    else if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(node))
        own = widget->getName();
    else
        return false;
    // With no '&', find gives npos and substr the whole name. A control called "ok&2" answers to
    // both "ok" and "ok&2", but not to "o".
    return own == name || own.substr(0, own.find('&')) == name;
}

}  // namespace

// Depth first, a node before its children, so the first match in child order wins when names
// repeat. Nodes that are neither control nor widget never match but are still searched below.
cocos2d::CCNode* FindNamed(cocos2d::CCNode* root, const char* name) {
    if (IsNamed(root, name))
        return root;
    cocos2d::CCArray* children = root->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (cocos2d::CCNode* found =
                FindNamed(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), name))
            return found;
    }
    return nullptr;
}

// Returns the user itself so that calls can be chained, as in
// SessionUser::teacher(7).inSchool(5).inClass(11, 5).
SessionUser& SessionUser::inClass(int zoneId, int schoolZoneId) {
    zones.push_back({zoneId, kClassForm, schoolZoneId});
    return *this;
}

SessionUser& SessionUser::inSchool(int zoneId) {
    zones.push_back({zoneId, kSchoolForm});
    return *this;
}

void SignedInScreenFixture::launch(AppDelegateBase& app, const FakeHttpServer& api,
                                   const std::string& settings, PlatformAnswer answer) {
    // Two merges happen in all: the test's settings over the server's address here, then the
    // result over the closed ports in the other launch. An ApiServer named in settings therefore
    // wins over api's.
    launch(app, MergeSettings(R"({"setting":{"ApiServer":")" + api.baseUrl() + "\"}}", settings), answer);
}

void SignedInScreenFixture::launch(AppDelegateBase& app, const std::string& settings, PlatformAnswer answer) {
    writeSettings(MergeSettings(
        R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":"http://127.0.0.1:1"}})", settings));
    // A failed ASSERT leaves only this function, so a caller that goes on needs
    // ASSERT_NO_FATAL_FAILURE, as in startSignedIn.
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // The test stands in for the platform's "ready" answer.
    if (answer == PlatformAnswer::Ready)
        app.OnPlatformReady();
}

void SignedInScreenFixture::launchAt(AppDelegateBase& app, DemoPlatform& platform) {
    ASSERT_TRUE(platform.started());
    platform.pointClientAt(harness.home().dataRoot(), dataFolder());
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app.OnPlatformReady();
}

void SignedInScreenFixture::signIn(AppDelegateBase& app, const SessionUser& user) {
    // The application object is handed the raw pointer; nothing here deletes it.
    auto* info = new CUserLoginInfo();
    info->m_nUserID = user.id;
    info->m_nUserRole = user.role;
    info->m_strUserName = user.name;
    info->m_strLoginName = user.loginName;
    info->m_strLoginToken = user.token;
    app.SetLoginUserInfo(info);
    for (const SessionUser::Zone& zone : user.zones)
        session.addZone(zone.id, zone.form, zone.parent);
}

void SignedInScreenFixture::startSignedIn(AppDelegateBase& app, const FakeHttpServer& api,
                                          const SessionUser& user, const char* textTables) {
    ASSERT_NO_FATAL_FAILURE(launch(app, api));
    signIn(app, user);
    if (textTables)
        installTextTables(textTables);
    runScene();
}

cocos2d::CCScene* SignedInScreenFixture::runScene(cocos2d::CCScene* scene) {
    if (!scene)
        scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    harness.step();
    return scene;
}

void SignedInScreenFixture::tap(cocos2d::CCNode* target) {
    ASSERT_NE(target, nullptr);
    const cocos2d::CCSize& size = target->getContentSize();
    // The middle is taken in the node's own space, (100, 40) for a 200 by 80 node, then converted
    // so that the positions and scales of its parents count.
    harness.tap(target->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    harness.step();
}

cocos2d::CCNode* SignedInScreenFixture::named(const char* name, cocos2d::CCNode* root) {
    if (!root)
        root = harness.director().getRunningScene();
    return root ? FindNamed(root, name) : nullptr;
}

void SignedInScreenFixture::tap(const char* name, cocos2d::CCNode* root) {
    cocos2d::CCNode* target = named(name, root);
    ASSERT_NE(target, nullptr) << name;
    tap(target);
}

void SignedInScreenFixture::click(CLCBase* control) {
    ASSERT_NE(control, nullptr);
    // No touch is sent, so the node's place on the screen plays no part.
    control->event.Fire(CLCButton::kEventClicked, control, nullptr);
    harness.step();
}

}  // namespace vqtest
