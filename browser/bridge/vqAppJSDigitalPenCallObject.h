#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <string>

// One pen command ({"method":<code>} with "penSerial", "mac" or the opening "company" and "data"),
// performed on the next frame through the platform's pen operations.
class vqAppJSDigitalPenCallObject : public vqAppJSDelayCallObject {
public:
    static vqAppJSDigitalPenCallObject* create(const std::string& command);
    bool Run() override;

private:
    explicit vqAppJSDigitalPenCallObject(std::string command) : m_strCommand(std::move(command)) {}

    std::string m_strCommand;
};
