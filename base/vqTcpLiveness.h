#pragma once

// How the client's long-lived TCP links (the chat's IM connection, the notice socket) find a peer or a
// network that is gone without a close: keep-alive probes for a quiet line (after 30 s, 3 probes 10 s
// apart), and a user time-out for bytes sent and never acknowledged, so that a pulled cable ends the link
// in about half a minute instead of after the system's full retransmission time (about fifteen minutes).

constexpr int kVqTcpUserTimeoutMs = 30000;

// Sets both on a TCP socket; false when the system refused one of them.
bool vq_watch_tcp_liveness(int fd);
