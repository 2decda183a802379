#pragma once

#include "engine/core/ccTypes.h"

#include <string>

class vqJson;

// Colours written as "red,green,blue" with decimal numbers (the "cr" member of content JSON).
// False when a comma is missing or nothing follows it; each number is kept within 0 to 255.
bool ParseColor3B(const char* text, cocos2d::ccColor3B* out);
std::string ColorToString(const cocos2d::ccColor3B& color);
void ReadColorFromJson(vqJson* json, cocos2d::ccColor3B* out, const cocos2d::ccColor3B& def);
void WriteColorToJson(const cocos2d::ccColor3B& color, vqJson* json);
