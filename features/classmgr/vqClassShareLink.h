#pragma once

#include "runtime/vqClassManagementServices.h"

#include <string>

// A class's share link on the share server: "http://<share host>/class.aspx?webtype=1&class_id=<id>".
// Phones, the share server and other clients read the same form, so it stays as it is.
class vqClassShareLink : public vqClassManagementServices {
public:
    int ParseClassShareUrl(const std::string& url) override;

    // The class the text names as a link of that share host: the part after "://" (or the whole text)
    // up to "?" must be the host followed by "/class.aspx", byte for byte; the scheme is not compared.
    // The first query parameter named "class_id" (any letter case) gives the id from the digits its value
    // starts with; 0 for anything else and for an id that does not fit a positive 32-bit int.
    static int ClassOf(const std::string& text, const std::string& shareServer);
    // The link of the class on that share host.
    static std::string LinkOf(unsigned classId, const std::string& shareServer);
    // The host of the setting, which may carry a scheme and a trailing slash.
    static std::string HostOf(const std::string& shareServer);
};

// The class of a scanned or typed text as a link of the configured share server; 0 when it names none.
int ParseClassShareUrl(const std::string& text);
// The link of the class on the configured share server.
std::string MakeClassShareUrl(unsigned classId);
