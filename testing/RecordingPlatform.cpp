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

int RecordingPlatform::ShowMessageBox(const std::string& description) {
    if (nextBoxId < 0)
        return -1;
    boxes.push_back(description);
    openBoxes.push_back(nextBoxId);
    return nextBoxId++;
}

int RecordingPlatform::SetMessageBoxPercent(int boxId, int percent) {
    percents.push_back(percent);
    return boxId;
}

bool RecordingPlatform::CloseMessageBox(int boxId) {
    std::erase(openBoxes, boxId);
    return true;
}

}  // namespace vqtest
