/*
 * Calls page module methods with unsuitable parameters and checks that whatever text comes back to
 * the page can be parsed. The methods are read from the modules' own method maps, so a method
 * added to one of those maps is covered without a change here. Each method is then called by name
 * through the bridge with every parameter text in turn, and the answers are told apart by their
 * position in the list of page texts.
 */
#include "base/vqJson.h"
#include "browser/modules/vqAppObjectSchoolMethods.h"
#include "browser/modules/vqExportJSADInfo.h"
#include "browser/modules/vqExportJSAppObject.h"
#include "browser/modules/vqExportJSDepartmentInfo.h"
#include "browser/modules/vqExportJSUserInfo.h"
#include "browser/vqNativeAuthPermission.h"
#include "tests/browser/BridgePageFixture.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSessionInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// `names` keeps the fetches it is asked for until the test answers them, so look-ups can still be
// waiting when the calls are over.
class PageModulesBadInput : public vqtest::BridgePageFixture {
protected:
    vqtest::RecordingSessionInfo session;
    vqtest::RecordingNames names;
};

// Every method of the session modules, ADInfo and theAppObject's school methods, driven with params of
// every wrong kind over several frames: each answer is a JSON object, and nothing crashes.
TEST_F(PageModulesBadInput, EveryMethodAnswersBadParamsWithAnObjectOrNothing) {
    // A user id and loaded departments are set first, so that the calls do not run against an
    // empty session.
    session.user.userId = 7;
    session.departmentsLoaded = true;
    std::vector<std::pair<std::string, std::string>> methods;
    // These objects serve only to list method names; the calls below go through the bridge. For
    // theAppObject the list is narrowed to the names that vqAppObjectSchoolMethods::Find knows.
    const struct {
        const char* module;
        std::unique_ptr<vqExportJSBaseObject> object;
        bool schoolOnly;
    } modules[] = {
        {"UserInfo", std::make_unique<vqExportJSUserInfo>(context), false},
        {"DepartmentInfo", std::make_unique<vqExportJSDepartmentInfo>(context), false},
        {"ADInfo", std::make_unique<vqExportJSADInfo>(context), false},
        {"theAppObject", std::unique_ptr<vqExportJSBaseObject>(new vqExportJSAppObject(context)), true},
    };
    for (const auto& module : modules) {
        for (const vqJSMethodMap::Method& method : module.object->GetJSMap().methods) {
            if (!module.schoolOnly || vqAppObjectSchoolMethods::Find(method.name))
                methods.emplace_back(module.module, method.name);
        }
    }
    // Without a lower bound, an empty map would leave the loops with nothing to do and the test
    // would pass.
    ASSERT_GT(methods.size(), 25u);
    // The first row holds values that are no object at all, and an empty object. The others mix
    // wrong types with numbers at or past the 32-bit edge: -2147483648 still fits a signed int,
    // -2147483649 does not.
    const char* const badParams[] = {
        "null", "[]", R"("text")", "-1", "1e308", "{}",
        R"({"userid":-2147483649,"appid":"7","id":[1],"groups":[null,"x",{}],"users":{"0":1},"wait":true})",
        R"({"classid":99999999999,"student":"yes","lng":-1e308,"lat":"x","provider":7,"volumn":-2147483648})",
        R"({"object":"4294967296_1","adid":null,"type":"1","index":-5,"name":null,"onlycheck":[],"roomid":12})",
        R"({"type":2,"userid":-1,"cardid":{"a":1},"image":[1],"reboot":"no","enable":{}})",
    };
    for (const auto& [module, method] : methods) {
        for (const char* params : badParams) {
            // Only texts added from here on are checked against this call. The frame below lets
            // deferred work answer before they are read. No new text is accepted too, as the loop
            // then has nothing to check.
            const size_t before = texts().size();
            call(module, method, params, "bad");
            nextFrame();
            for (size_t at = before; at < texts().size(); ++at) {
                vqJson answer;
                EXPECT_TRUE(answer.parse(paramsOf(texts()[at]).c_str()) && answer.findNode("", false) == nullptr)
                    << module << "." << method << " " << params << " -> " << texts()[at];
            }
        }
    }
    // A permission call above may have left a request pending, and the requester is not owned by
    // this fixture.
    GetNativeAuthPermission()->Cancel();
    // Names that were waited for arrive; their look-ups answer and let their workers go.
    while (!names.fetches.empty())
        names.AnswerFetch(false);
}

}  // namespace
