/*
 * Records launch requests and answers them at once, except the storage permission, whose callback
 * waits for the test.
 */
#include "testing/RecordingLaunchPlatform.h"

#include <utility>

namespace vqtest {

bool RecordingLaunchPlatform::SetScreenOrientation(int angle) {
    angles.push_back(angle);
    return true;
}

void RecordingLaunchPlatform::RequestStoragePermission(std::function<void(bool)> answer) {
    ++permissionRequests;
    // A second request replaces the callback, so only the latest can be answered, though
    // permissionRequests counts both.
    pendingAnswer = std::move(answer);
}

bool RecordingLaunchPlatform::RestartSelf(const std::vector<std::string>& args) {
    restarts.push_back(args);
    return true;
}

bool RecordingLaunchPlatform::ShowShellConfirm() {
    ++closeQuestions;
    return allowClose;
}

bool RecordingLaunchPlatform::OnViewMessage(int, int delta, int, int) {
    wheelDeltas.push_back(delta);
    return true;
}

}  // namespace vqtest
