/*
 * Holds the longer methods of the recording platform, which store their arguments in public fields
 * and take their answers from other fields the test sets beforehand. Message boxes, file dialogs
 * and wheel views also carry state from one call to the next.
 */
#include "testing/RecordingPlatform.h"

#include <utility>

namespace vqtest {

bool RecordingPlatform::SetScreenOrientation(int angle) {
    angles.push_back(angle);
    return true;
}

void RecordingPlatform::RequestStoragePermission(std::function<void(bool)> answer) {
    ++permissionRequests;
    // Nothing is answered here; the test calls pendingAnswer itself. A second request replaces a
    // callback still waiting, though both are counted.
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
    // A negative nextBoxId means no box can be shown, so nothing is recorded and the counter stays
    // put.
    if (nextBoxId < 0)
        return -1;
    boxes.push_back(description);
    openBoxes.push_back(nextBoxId);
    // Returns the id just used and then advances: from 1, the first box is 1 and the next 2.
    return nextBoxId++;
}

int RecordingPlatform::SetMessageBoxPercent(int boxId, int percent) {
    percents.push_back(percent);
    return boxId;
}

bool RecordingPlatform::CloseMessageBox(int boxId) {
    // The description stays in `boxes`; an id that is not open changes nothing.
    std::erase(openBoxes, boxId);
    return true;
}

std::map<std::string, bool> RecordingPlatform::RequestPermissions(const std::vector<std::string>& names) {
    std::map<std::string, bool> answers;
    // Each requested name gets an entry, granted or not; a repeated name yields just one.
    for (const std::string& name : names)
        answers[name] = grantedPermissions.count(name) > 0;
    return answers;
}

bool RecordingPlatform::ChooseFolderFrom(const std::string& title, const std::string& startFolder,
                                         std::string* chosen) {
    folderChoices.push_back(title + "|" + startFolder);
    *chosen = chosenFolder;
    return !chosenFolder.empty();
}

bool RecordingPlatform::FileDialogKeepDir(const os::FileDialog::Request& description, std::string* path) {
    dialogRequests.push_back(description);
    // Answers are used up in order. With {"", "a.txt"} queued, the first dialog is cancelled and
    // the second returns "a.txt"; after that every dialog counts as cancelled. On a cancel *path
    // is left untouched.
    if (dialogAnswers.empty())
        return false;
    const std::string answer = dialogAnswers.front();
    dialogAnswers.erase(dialogAnswers.begin());
    if (answer.empty())
        return false;
    *path = answer;
    return true;
}

int RecordingPlatform::SaveImageAs(const std::string& path, std::string* message) {
    savedImages.push_back(path);
    *message = saveImageMessage;
    return saveImageAnswer;
}

void RecordingPlatform::RegisterWheelScrollView(cocos2d::extension::CCScrollView* view, int kind) {
    wheelCalls.push_back("register " + std::to_string(kind));
    // Registering a view again overwrites its kind, so the map has one entry per view while
    // wheelCalls lists both calls.
    wheelViews[view] = kind;
}

void RecordingPlatform::UnregisterWheelScrollView(cocos2d::extension::CCScrollView* view) {
    wheelCalls.push_back("unregister");
    wheelViews.erase(view);
}

}  // namespace vqtest
