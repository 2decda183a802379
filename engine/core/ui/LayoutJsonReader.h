#pragma once

#include <rapidjson/document.h>

#include <string_view>

namespace cocos2d::ui {

// Reads a JSON text into `doc` (values in its allocator), refusing nesting deeper than maxDepth. It avoids
// the library's own DOM parse, whose internal stack does arithmetic on a null pointer on first use.
class LayoutJsonReader {
public:
    static bool read(std::string_view text, int maxDepth, rapidjson::Document* doc);
};

}  // namespace cocos2d::ui
