#pragma once

#include <string>

// Runs a link of a book's server content as a message's link: only the client's own "vqshell" links and
// http or https addresses, never with the rights of the client's own screens; anything else is ignored.
// False when the link was not run.
bool vqBookMallRunContentLink(const std::string& link);
