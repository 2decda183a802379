#pragma once

#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoHttp.h"

#include <string>
#include <vector>

class vqJson;

namespace demo {

// The "result" of the platform's reply envelope; every refusal also carries a "msg" the client shows.
enum ResultCode : int {
    kResultOk = 0,
    kResultBadRequest = 1,
    kResultUnknownUser = 10001,
    kResultWrongPassword = 10002,
    kResultLocked = 10003,
    kResultWrongCode = 10004,
    kResultUnsupportedCredential = 10005,
    kResultTooManyAttempts = 10006,
    kResultCaptchaNeeded = 10011,
    kResultNotLoggedIn = 10101,
    kResultBadSign = 10201,
    kResultNotAllowed = 10301,
    kResultNotFound = 10404,
};

// The envelope with "result" 0 added in front of the body's members when it has none.
DemoReply JsonReply(vqJson& body);
DemoReply OkReply();
DemoReply ErrorReply(int result, const std::string& message, int status = 200);

// Seeded texts name the platform's own servers as "{base}": this server's address replaces it.
std::string WithBaseUrl(std::string text, const std::string& baseUrl);

// How a column of a seeded table is written into a reply.
struct DemoColumn {
    enum Kind { Int, Text };
    const char* name;
    Kind kind = Text;
};
// Appends one object per row (cells in the columns' order) to the array member key.
void AppendRows(vqJson* reply, const char* key, const DbRows& rows, const std::vector<DemoColumn>& columns);

// Paging parameters of list requests: "page" from 1, "size" within 1..kMaxPageSize.
struct DemoPaging {
    static constexpr int kMaxPageSize = 100;
    int page = 1;
    int size = 20;
    int offset() const { return (page - 1) * size; }
    static DemoPaging Of(const DemoRequest& request);
};

}  // namespace demo
