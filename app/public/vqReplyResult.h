#pragma once

#include <cstdint>

class vqJson;

// The platform's result of a JSON reply: "result", or "code" when "result" is absent. False when
// neither is an integer (a reply that says nothing counts as a failure).
bool GetReplyResult(vqJson* reply, int64_t* value);
