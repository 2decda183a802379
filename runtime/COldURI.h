#pragma once

#include "runtime/CURI.h"

#include <string>
#include <vector>

// The older form the app dispatcher still reads: a dotted name, an optional "/" and command, and a query.
class COldURI {
public:
    explicit COldURI(const char* text);
    virtual ~COldURI() = default;

    // "" when there is no such parameter.
    const char* GetParam(const char* name) const;

    const std::string& GetName() const { return m_strName; }
    const std::string& GetCommand() const { return m_strCommand; }
    const std::vector<KeyValueItem>& GetParams() const { return m_params; }

private:
    std::string m_strName;
    std::string m_strCommand;
    std::vector<KeyValueItem> m_params;
};
