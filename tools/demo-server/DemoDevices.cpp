/*
 * Stores the device named in a sign-in request under the session's token, with a checked form
 * number and the sign-in time.
 */
#include "tools/demo-server/DemoDevices.h"

#include "tools/demo-server/DemoHttp.h"
#include "tools/demo-server/DemoRouter.h"

namespace demo {
namespace {

constexpr size_t kMostNameBytes = 256;
// The form of a device that does not say what it is: a computer.
constexpr int64_t kComputerForm = 3;
constexpr int64_t kMostForm = 9;

}  // namespace

void RecordSignInDevice(DemoContext& context, const std::string& token, int64_t userId,
                        const DemoRequest& request) {
    const std::string name = request.param("device_name");
    // A missing or overlong name means no row at all, not a shortened name; 256 bytes still pass.
    if (name.empty() || name.size() > kMostNameBytes)
        return;
    int64_t form = request.has("device_type") ? request.intParam("device_type") : kComputerForm;
    // Forms 0 to 9 are kept as sent. Others, such as -1 or 10, become 3.
    if (form < 0 || form > kMostForm)
        form = kComputerForm;
    context.db.run("INSERT OR REPLACE INTO session_devices (token, user_id, device_name, device_form, login_time) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {token, userId, name, form, context.sessions.now()});
}

}  // namespace demo
