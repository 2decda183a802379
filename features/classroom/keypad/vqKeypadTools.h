#pragma once

#include "app/public/vqClassroomToolServices.h"

// The classroom tools this feature offers so far: the phone's keypad commands. The other tools answer
// as the defaults do until they are built.
class vqKeypadTools : public vqClassroomToolServices {
public:
    bool KeypadCommand(int code, vqJson& message, int classId) override;
};
