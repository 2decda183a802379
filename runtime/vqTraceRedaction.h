#pragma once

#include <string>

// Blanks the values of credentials in trace text before it reaches a log: JSON members and form or query
// fields whose names contain "token", "secret", "pwd" or "password" (ignoring case) get "***".
void vqRedactSecrets(std::string* text);
