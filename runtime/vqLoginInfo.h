#pragma once

#include <string>

// A login handed to the next login screen as the named parameter "Login_Info" (a heap object): the screen
// fills its fields from it, waits for the user's tap and deletes it.
struct vqLoginInfo {
    std::string userName;
    std::string password;
};
