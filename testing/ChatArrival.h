#pragma once

#include "app/shell/AppDelegate.h"
#include "base/vqJson.h"
#include "runtime/im/CJsonMsg.h"

#include <string>

namespace vqtest {

// A chat message arriving at the application object as the IM connection hands it over: from a user, to
// a user (0 for a zone's group) in a zone (0 for none), with its message id and body.
inline void DeliverChatMessage(AppDelegate& app, int from, int to, int zone, const std::string& cbId,
                               const char* body = R"({"Type":"text"})") {
    vqJson message;
    message.setInt("from", from);
    message.setInt("to", to);
    message.setInt("zone_id", zone);
    message.setInt64("ts", 1700000000);
    message.setStdString("cb_id", cbId);
    message.setString("body", body);
    CJsonMsg* arrived = CJsonMsg::create();
    arrived->Set("Chat.MessageArrived", nullptr, &message, nullptr);
    app.OnIMMsg(arrived);
}

}  // namespace vqtest
