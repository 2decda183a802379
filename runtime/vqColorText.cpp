/*
 * Converts a ccColor3B to and from comma-separated text, and stores that text in JSON under "cr".
 */
#include "runtime/vqColorText.h"

#include "base/vqJson.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// atoi stops at the first character that is no digit, so text may run on: "300,7,12" reads as 300
// and becomes 255.
unsigned char channel(const char* text) {
    return static_cast<unsigned char>(std::clamp(std::atoi(text), 0, 255));
}

}  // namespace

// On false, out is left untouched.
bool ParseColor3B(const char* text, cocos2d::ccColor3B* out) {
    if (!text)
        return false;
    const char* first = std::strchr(text, ',');
    if (!first || first[1] == '\0')
        return false;
    const char* second = std::strchr(first + 1, ',');
    if (!second || second[1] == '\0')
        return false;
    *out = cocos2d::ccc3(channel(text), channel(first + 1), channel(second + 1));
    return true;
}

std::string ColorToString(const cocos2d::ccColor3B& color) {
    char text[16];
    std::snprintf(text, sizeof text, "%d,%d,%d", color.r, color.g, color.b);
    return text;
}

// A null json or text that does not parse gives def, so out is set either way.
void ReadColorFromJson(vqJson* json, cocos2d::ccColor3B* out, const cocos2d::ccColor3B& def) {
    if (!json || !ParseColor3B(json->getString("cr", nullptr), out))
        *out = def;
}

void WriteColorToJson(const cocos2d::ccColor3B& color, vqJson* json) {
    if (json)
        json->setStdString("cr", ColorToString(color));
}
