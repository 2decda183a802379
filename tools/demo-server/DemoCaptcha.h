#pragma once

#include <string>

namespace demo {

// The picture captcha of the demo: a few digits drawn by the server itself into a small PNG.
class DemoCaptcha {
public:
    // The PNG bytes showing the digits (other characters are left blank).
    static std::string DrawPng(const std::string& digits);
};

}  // namespace demo
