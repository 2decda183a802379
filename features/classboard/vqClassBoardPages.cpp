#include "features/classboard/vqClassBoardPages.h"

#include "app/public/vqAppLaunch.h"
#include "features/classboard/vqClassShowAppLaunchDelegate.h"
#include "features/classboard/vqClassShowObject.h"

vqClassShowObject* vqClassBoardPages::Board() {
    auto* board = dynamic_cast<vqClassShowAppLaunchDelegate*>(vqApp::GetLaunchDelegate());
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
