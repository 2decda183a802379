#pragma once

#include "runtime/vqClassBoardServices.h"

class vqClassShowObject;

// The board object of the running application's launch delegate, for the board's pages; none in other
// launch modes.
class vqClassBoardPages : public vqClassBoardServices {
public:
    bool HasBoard() override { return Board() != nullptr; }
    bool EnterVqzo(int userId) override;
    bool QueueAttendance(const std::string& card, const std::string& image, int type) override;
    void EnableScreenSaver(bool enable) override;

private:
    static vqClassShowObject* Board();
};
