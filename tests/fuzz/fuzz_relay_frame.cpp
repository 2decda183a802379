// Bytes from a classroom relay: read frame by frame as the listen thread reads them, each envelope's
// "msg" read as a phone message. Nothing may crash or grow past the frame limit; a bad frame ends the read.
#include "base/vqJson.h"
#include "features/classroom/relay/CVQTCPSocket.h"
#include "features/classroom/relay/vqPhoneMessage.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return 0;
    std::thread writer([&] {
        size_t sent = 0;
        while (sent < size) {
            ssize_t n = ::send(ends[1], data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(ends[1], SHUT_WR);
    });
    {
        CVQTCPSocket socket;
        socket.Attach(ends[0], 1);
        std::string command;
        vqJson envelope;
        while (socket.RecvCmd(command, envelope)) {
            vqPhoneMessage message;
            if (ReadPhoneMessage(envelope, &message) && message.payload.size() > CVQTCPSocket::kMaxReceiveText)
                std::abort();
        }
        socket.Shutdown();
    }
    writer.join();
    ::close(ends[1]);
    return 0;
}
