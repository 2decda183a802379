#pragma once

#include <string>

// Who may sign a survey with what: a name is needed, and the platform's own name is kept for those with
// organisation rights.
class NewResearchSignature {
public:
    // The message key that refuses the signature; null when it may be used.
    static const char* Refusal(const std::string& signature);
};
