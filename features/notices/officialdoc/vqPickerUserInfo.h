#pragma once

#include <string>

// One member offered for a choice: the user id and the user name (empty when it came from the server's
// member list, which sends ids only).
struct vqPickerUserInfo {
    int userId = 0;
    std::string name;
};
