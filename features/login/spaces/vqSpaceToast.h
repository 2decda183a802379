#pragma once

// The profession spaces' messages: a toast of the "MsgStrings" key that fades out over 4 s while moving up.
class vqSpaceToast {
public:
    static constexpr float kSeconds = 4;
    static void Show(const char* key);
};
