/*
 * Records dialog requests instead of showing them, so a test can check them and answer as the
 * user. Each box request appends to `boxes`, and a press calls the recorded target directly.
 * `texts` mixes opening texts with later changes, while `log` keeps the order across several kinds
 * of call. Null text is stored as an empty string, since a std::string cannot be built from a null
 * pointer.
 */
#include "testing/RecordingDialogs.h"
#include "runtime/vqEventIds.h"

namespace vqtest {

// The callback may open another box and so reallocate `boxes`, which holds this one; nothing of
// the box may be read after the call. The target is not retained, so it must still be alive.
void RecordingDialogs::Box::press(int buttonId) const {
    if (handled())
        (target->*callback)(vqEvents::kClicked, buttonId, nullptr, nullptr);
}

void RecordingDialogs::ShowWaitingBoxOnRunningScene(const char* text, cocos2d::ccColor3B,
                                                    cocos2d::ccColor3B) {
    waitingShown = true;
    waitingText = text ? text : "";
    ++waitingShows;
    log.push_back("wait");
}

void RecordingDialogs::HideWaitingBox() {
    // Shows do not nest: after two shows, one hide leaves the box hidden, with counts of 2 and 1.
    // waitingText survives for later checks.
    waitingShown = false;
    ++waitingHides;
    log.push_back("hide");
}

bool RecordingDialogs::ShowAutoClearToast(const char* text, int direction, float seconds,
                                          cocos2d::ccColor3B textColor, cocos2d::ccColor3B bgColor) {
    toasts.push_back({text ? text : "", direction, seconds, textColor, bgColor});
    log.push_back("toast");
    return true;
}

void RecordingDialogs::ShowMsgBox(const char* text, const char* title, int flags, cocos2d::CCObject* target,
                                  SEL_MsgBoxHandler callback) {
    boxes.push_back({text ? text : "", title ? title : "", flags, target, callback, {}, {}});
    // Otherwise an earlier dismissal would make SetMsgBoxText and SetMsgBoxProgress refuse this
    // new box.
    lastBoxDismissed = false;
    texts.push_back(boxes.back().text);
    log.push_back("box");
}

bool RecordingDialogs::ShowMessageBox(const char* text, const std::vector<vqMsgBoxButton>& buttons) {
    boxes.push_back({text ? text : "", "", 0, nullptr, nullptr, buttons, {}});
    texts.push_back(boxes.back().text);
    log.push_back("messagebox");
    return true;
}

bool RecordingDialogs::ShowMessageBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons,
                                         cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
    boxes.push_back({text ? text : "", "", 0, target, callback, buttons, {}});
    texts.push_back(boxes.back().text);
    log.push_back("messagebox");
    return true;
}

bool RecordingDialogs::ShowProgressBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons,
                                          cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
    ShowMessageBoxFor(text, buttons, target, callback);
    // The call above has just appended the box, so back() is that one; the flag replaces the 0 it
    // was recorded with.
    boxes.back().flags = kMsgBoxProgress;
    return true;
}

void RecordingDialogs::CloseCurrentPopup() {
    log.push_back("close");
}

bool RecordingDialogs::SetMsgBoxText(cocos2d::CCObject*, const char* text) {
    if (lastBoxDismissed)
        return false;
    texts.push_back(text ? text : "");
    return true;
}

bool RecordingDialogs::SetMsgBoxProgress(cocos2d::CCObject*, int percent) {
    if (lastBoxDismissed)
        return false;
    progress.push_back(percent);
    return true;
}

void RecordingDialogs::CloseMsgBoxOf(cocos2d::CCObject* target) {
    closedFor = target;
}

bool RecordingDialogs::SetMsgBoxButtonText(cocos2d::CCObject* target, int buttonId, const char* text) {
    // Only the newest box can be relabelled, and only by its own target: with boxes for A and then
    // B, a call for A returns false.
    if (boxes.empty() || boxes.back().target != target)
        return false;
    boxes.back().labels[buttonId] = text ? text : "";
    return true;
}

// Gives opening texts only; texts set later are found in `texts`.
std::vector<std::string> RecordingDialogs::boxTexts() const {
    std::vector<std::string> shown;
    for (const Box& box : boxes)
        shown.push_back(box.text);
    return shown;
}

std::vector<std::string> RecordingDialogs::toastTexts() const {
    std::vector<std::string> shown;
    for (const Toast& toast : toasts)
        shown.push_back(toast.text);
    return shown;
}

}  // namespace vqtest
