#pragma once

#include <string>

// The agreement documents the login, consent and registration pages link to. The student program opens
// them framed under their titles; the parent program opens the documents themselves, over https like
// the rest of the product's site, and a market that asks for it gets their "_l" variants.
class vqAgreementPages {
public:
    // "children", "schooluser", "userservice" or "userprivacy": the student program's page of that
    // document under its title, the parent program's page as above. False when nothing opened.
    static bool Open(const char* document, const char* studentPath, const char* title);
    // The parent program's page path of the document for that market.
    static std::string ParentPath(const std::string& document, const std::string& market);
};
