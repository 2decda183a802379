#include "app/public/vqDeviceAccount.h"

#include "base/vqJson.h"

namespace {

constexpr int kLaunchTypeClassShow = 2;
constexpr int kLaunchTypeExam = 3;

}  // namespace

vqDeviceAccount vqDeviceAccount::Read(vqJson* settings, int launchType) {
    vqDeviceAccount account;
    const char* key = nullptr;
    const char* defaultName = nullptr;
    if (launchType == kLaunchTypeClassShow) {
        key = "classshowuser";
        defaultName = "22298989898";
    } else if (launchType == kLaunchTypeExam) {
        key = "examuser";
        defaultName = "22298989899";
    } else {
        return account;
    }
    account.loginName = settings ? settings->getChildString(kSection, key, defaultName) : defaultName;
    if (settings)
        account.password = settings->getChildString(kSection, "password", "");
    return account;
}
