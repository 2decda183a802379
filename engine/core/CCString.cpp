/*
 * Creates autoreleased string objects and converts their text to numbers and booleans with the C
 * library. The numeric conversions read a leading number and ignore the rest: "12abc" gives 12,
 * and text without a number gives 0.
 */
#include "engine/core/CCString.h"

#include "engine/core/StringFormat.h"

#include <cstdarg>
#include <cstdlib>

namespace cocos2d {

CCString* CCString::create(const std::string& text) {
    CCString* s = new CCString(text);
    s->autorelease();
    return s;
}

CCString* CCString::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = engine::formatV(format, args);
    va_end(args);
    return create(text);
}

CCString* CCString::createWithData(const unsigned char* data, unsigned long length) {
    if (!data)
        return create("");
    // The explicit length keeps zero bytes inside the data.
    return create(std::string(reinterpret_cast<const char*>(data), length));
}

int CCString::intValue() const {
    return std::atoi(m_sString.c_str());
}

unsigned int CCString::uintValue() const {
    return static_cast<unsigned int>(std::strtoul(m_sString.c_str(), nullptr, 10));
}

float CCString::floatValue() const {
    return std::strtof(m_sString.c_str(), nullptr);
}

double CCString::doubleValue() const {
    return std::strtod(m_sString.c_str(), nullptr);
}

bool CCString::boolValue() const {
    // Only empty text, "0" and "false" are false; the match is exact, so "False" and "00" are
    // true.
    return !(m_sString.empty() || m_sString == "0" || m_sString == "false");
}

bool CCString::isEqual(const CCObject* other) const {
    // The cast gives null for a null or differently typed object, which then compares unequal.
    const auto* s = dynamic_cast<const CCString*>(other);
    return s && s->m_sString == m_sString;
}

}  // namespace cocos2d
