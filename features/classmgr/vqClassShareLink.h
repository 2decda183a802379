#pragma once

#include "runtime/vqClassManagementServices.h"

#include <string>

// The reading of a class's share link, which the class joining needs before the class management has its
// own: "<web server>/class.aspx?class_id=<id>".
class vqClassShareLink : public vqClassManagementServices {
public:
    // The configured web server of the running application.
    int ParseClassShareUrl(const std::string& url) override;

    // The class the link names when it is a class link of that web server: its scheme and host match
    // exactly and it carries one "class_id" (name compared ignoring case) whose value is a positive
    // decimal number that fits an int. 0 for anything else.
    static int ClassOf(const std::string& url, const std::string& webServer);
};
