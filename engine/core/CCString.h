#pragma once

#include "engine/core/CCObject.h"

#include <string>

namespace cocos2d {

// A mutable text object: owners hold it and others may rewrite m_sString in place.
class CCString : public CCObject {
public:
    CCString() = default;
    explicit CCString(const char* text) : m_sString(text ? text : "") {}
    explicit CCString(const std::string& text) : m_sString(text) {}

    static CCString* create(const std::string& text);
    static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The first `length` bytes of data; null data gives an empty string.
    static CCString* createWithData(const unsigned char* data, unsigned long length);

    const char* getCString() const { return m_sString.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(m_sString.size()); }
    int compare(const char* other) const { return m_sString.compare(other ? other : ""); }
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;
    bool isEqual(const CCObject* other) const override;

    std::string m_sString;
};

}  // namespace cocos2d
