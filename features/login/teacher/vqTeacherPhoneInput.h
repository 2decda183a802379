#pragma once

#include "features/login/registration/vqRegisterItems.h"

#include <string>
#include <vector>

class CEasyScene;
class vqTextEntry;

// What the screens that find a class by its head teacher's phone share: the phone field, the checks of
// the typed number and the teacher's class list without repeats.
class vqTeacherPhoneInput {
public:
    // Room for "0086" in front of the 11 digits, which the platform accepts and is sent as typed.
    static constexpr int kMaxPhoneLength = 15;

    // Sets up the screen's "TextField_35" and drops its "Label_24"; the entry is retained for the caller.
    // Null when the layout lacks the field, "top"/"Button_back" or "Button_25".
    static vqTextEntry* Setup(CEasyScene* screen);
    // True for a mobile number; otherwise says why in a box.
    static bool Check(const std::string& phone);
    // Keeps the first class of each zone id; a class without one cannot be applied for and is left out.
    static void AddClass(std::vector<vqRegisterClassItem>* classes, vqRegisterClassItem item);
};
