#pragma once

#include <cstdint>

namespace vendor::liveroom {

// First byte of every packet the peer hands to its caller. The numbers are the ones the live-room servers'
// clients switch on; user packets carry their own bytes from 135 on.
enum MessageId : uint8_t {
    kIdConnectionRequestAccepted = 16,
    kIdConnectionAttemptFailed = 17,
    kIdAlreadyConnected = 18,
    kIdNewIncomingConnection = 19,
    kIdNoFreeIncomingConnections = 20,
    kIdDisconnectionNotification = 21,
    kIdConnectionLost = 22,
    kIdConnectionBanned = 23,
    kIdInvalidPassword = 24,
    kIdIncompatibleProtocolVersion = 25,
    kIdTimestamp = 27,
    kIdRemoteDisconnectionNotification = 31,
    kIdRemoteConnectionLost = 32,
    kIdRemoteNewIncomingConnection = 33,
    kIdUserPacket = 135,
};

// Answers of Peer::connect.
enum class ConnectResult {
    Started = 0,
    InvalidParameter = 1,
    NotStarted = 2,
    AlreadyConnected = 3,
    InProgress = 4,
};

}  // namespace vendor::liveroom
