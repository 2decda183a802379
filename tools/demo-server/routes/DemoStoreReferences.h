#pragma once

#include <string>

class vqJson;

namespace demo {

// Every "rsc" of the content, at any depth up to a bound, names an object of the store (an address of this
// server or a plain relative object name), never a file of the sender's computer.
bool ContentNamesStoreOnly(const vqJson& content, const std::string& baseUrl);

}  // namespace demo
