/*
 * Holds both ends of a named local channel: a launcher sends one number as text, and the menu
 * claims the channel and polls it. Both ends build the text with the same helper, so they agree on
 * it. Until Open has succeeded, polling returns 0.
 */
#include "features/teachtool/launcher/vqTeachToolHandOver.h"

#include "engine/core/CCCommon.h"
#include "os/SingleInstance.h"
#include "os/UserFolders.h"

#include <chrono>
#include <string>

namespace {

constexpr const char* kChannelName = "ttmsg";
constexpr auto kHandOverTimeout = std::chrono::milliseconds(2000);

std::string requestText() {
    return std::to_string(vqTeachToolHandOver::kClassTestRequest);
}

}  // namespace

// Defined here because the unique_ptr needs the complete SingleInstance type, which the header
// only declares.
vqTeachToolHandOver::vqTeachToolHandOver() = default;
vqTeachToolHandOver::~vqTeachToolHandOver() = default;

bool vqTeachToolHandOver::AskRunningMenuForClassTest() {
    os::SingleInstance::Request request;
    request.text = requestText();
    os::SingleInstance::Outcome outcome =
        os::SingleInstance::send(os::UserFolders::runtimeDir(), kChannelName, request, kHandOverTimeout);
    // Any outcome but Taken counts as no running menu, and the launcher then starts a process.
    return outcome.delivery == os::SingleInstance::Delivery::Taken;
}

bool vqTeachToolHandOver::Open() {
    if (m_owner)
        return true;
    os::SingleInstance::Claim claim = os::SingleInstance::claim(os::UserFolders::runtimeDir(), kChannelName);
    if (!claim.owner) {
        // A channel owned elsewhere is an ordinary case and goes unlogged; other failures are
        // logged.
        if (!claim.ownedElsewhere)
            cocos2d::CCLog("teaching-tool channel unavailable: %s", claim.error.c_str());
        return false;
    }
    m_owner = std::move(claim.owner);
    return true;
}

int vqTeachToolHandOver::TakeClassTestRequests() {
    if (!m_owner)
        return 0;
    m_owner->serve();
    int requests = 0;
    // An empty text ends the loop. Two valid texts and one foreign text return 2.
    for (std::string text = m_owner->takeCommandText(); !text.empty(); text = m_owner->takeCommandText()) {
        if (text == requestText())
            ++requests;
        else
            cocos2d::CCLog("teaching-tool channel: request refused");
    }
    return requests;
}
