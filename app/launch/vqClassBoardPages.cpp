#include "app/launch/vqClassBoardPages.h"

#include "app/AppDelegateBase.h"
#include "app/launch/vqClassShowAppLaunchDelegate.h"
#include "app/launch/vqClassShowObject.h"

vqClassShowObject* vqClassBoardPages::Board() {
    AppDelegateBase* app = GetAppDelegateBase();
    auto* board = app ? dynamic_cast<vqClassShowAppLaunchDelegate*>(app->GetLaunchDelegate()) : nullptr;
    return board ? board->GetBoard() : nullptr;
}

bool vqClassBoardPages::EnterVqzo(int userId) {
    vqClassShowObject* board = Board();
    return board && board->EnterVqzo(userId);
}

bool vqClassBoardPages::QueueAttendance(const std::string& card, const std::string& image, int type) {
    vqClassShowObject* board = Board();
    return board && board->QueueAttendance(card.c_str(), image.c_str(), type);
}

void vqClassBoardPages::EnableScreenSaver(bool enable) {
    if (vqClassShowObject* board = Board())
        board->EnableScreenSaver(enable);
}
