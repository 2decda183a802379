#include "testing/RecordingPlatform.h"

#include <utility>

namespace vqtest {

bool RecordingPlatform::SetScreenOrientation(int angle) {
    angles.push_back(angle);
    return true;
}

void RecordingPlatform::RequestStoragePermission(std::function<void(bool)> answer) {
    ++permissionRequests;
    pendingAnswer = std::move(answer);
}

bool RecordingPlatform::RestartSelf(const std::vector<std::string>& args) {
    restarts.push_back(args);
    return true;
}

bool RecordingPlatform::ReplaceJumpListTasks(const std::vector<vqJumpListTask>& given) {
    tasks = given;
    ++published;
    return true;
}

bool RecordingPlatform::ShowShellConfirm() {
    ++closeQuestions;
    return allowClose;
}

bool RecordingPlatform::OnViewMessage(int, int delta, int, int) {
    wheelDeltas.push_back(delta);
    return true;
}

}  // namespace vqtest
