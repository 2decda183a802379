#pragma once

#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoHttp.h"

#include <cstdint>
#include <optional>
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

// The whole text as a number within low..high; nullopt for anything else (no number, trailing text, out of
// range), so that no route multiplies a value it never bounded.
std::optional<int64_t> BoundedNumber(const std::string& text, int64_t low, int64_t high);
// A JSON array of at most maxIds whole numbers ("[1,2]"); nullopt for anything else or a longer text.
std::optional<std::vector<int64_t>> BoundedIdArray(const std::string& text, size_t maxIds);

// Paging parameters of list requests, range-checked: the page from the route's first page number to kMaxPage,
// the size from 1, cut to the route's largest. An absent page is the first, an absent size 1.
struct DemoPaging {
    static constexpr int kMaxPageSize = 100;
    static constexpr int64_t kMaxPage = 100000;
    // The furthest a list is read into, for the routes that take an offset rather than a page.
    static constexpr int64_t kMaxOffset = 10000000;
    struct Fields {
        const char* page = "page";
        const char* size = "size";
        int64_t first = 1;
        int64_t maxSize = kMaxPageSize;
    };
    int64_t page = 1;
    int64_t size = 1;
    int64_t first = 1;
    int64_t offset() const { return (page - first) * size; }
    // nullopt when the page or the size is given as no number or out of range.
    static std::optional<DemoPaging> Of(const DemoRequest& request, const Fields& fields);
    // The offset of the routes that take one (absent: 0); nullopt when it is no number within 0..kMaxOffset.
    static std::optional<int64_t> Offset(const DemoRequest& request, const char* name);
    // The route's reply then.
    static DemoReply Refusal();
};

}  // namespace demo
