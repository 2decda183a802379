#pragma once

#include <optional>
#include <string>

namespace demo {

struct DemoContext;

// The bytes of a ".xlsx" spreadsheet that the caller himself uploaded through the client's document upload
// (kept by the name the client sends); nullopt with a reason the uploader can read otherwise.
std::optional<std::string> DemoUploadedSpreadsheet(DemoContext& context, const std::string& name,
                                                   std::string* error);

}  // namespace demo
