#include "app/start/vqLaunchOptions.h"

#include "base/vqJson.h"

#include <cstdlib>
#include <cstring>
#include <string>

std::unique_ptr<vqJson> vqParseLaunchOptions(const char* text) {
    static constexpr char kType[] = "launchtype=";
    static constexpr char kLandscape[] = "landscape=";
    static constexpr char kParam[] = "&param=";
    if (!text || std::strncmp(text, kType, sizeof kType - 1) != 0)
        return nullptr;
    std::string rest = text + sizeof kType - 1;
    std::string typeText;
    std::string landscapeText;
    bool typeTaken = false;
    size_t landscape = rest.find(kLandscape);
    if (landscape != std::string::npos && landscape > 0) {
        typeText = rest.substr(0, landscape);
        rest = rest.substr(landscape + sizeof kLandscape - 1);
        typeTaken = true;
    }
    std::string param;
    size_t paramAt = rest.find(kParam);
    std::string numberText = rest;
    if (paramAt != std::string::npos && paramAt > 0) {
        numberText = rest.substr(0, paramAt);
        param = rest.substr(paramAt + sizeof kParam - 1);
    }
    (typeTaken ? landscapeText : typeText) = numberText;
    auto options = std::make_unique<vqJson>();
    options->setInt("launchtype", std::atoi(typeText.c_str()));
    options->setInt("landscape", std::atoi(landscapeText.c_str()));
    options->setStdString("param", param);
    return options;
}
