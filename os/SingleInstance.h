#pragma once

#include "os/UniqueFd.h"

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// One running copy of the program per user and name. The first start owns a lock file and a Unix-domain
// socket in a private folder; a later start hands its launch text or a command to the owner over that
// socket and learns that it must exit. A requester may keep its connection open to receive the result
// ({code, text}) of its text once the owner has carried it out. The owner is used from one thread (the
// UI thread's idle hook calls serve()).
class SingleInstance {
public:
    // Longest text either way: the owner keeps a launch text NUL-terminated in 1024 bytes.
    static constexpr size_t kMaxText = 1023;

    enum class Command : uint8_t { Launch = 1, Quit = 2 };
    enum class Delivery { Taken, TextAlreadyWaiting, Refused, NoOwner, Failed };

    struct Request {
        Command command = Command::Launch;
        std::string text;
        bool waitForReply = false;
    };
    struct Reply {
        int code = 0;
        std::string text;
    };
    struct Outcome {
        Delivery delivery = Delivery::Failed;
        std::optional<Reply> reply;
        std::string error;
    };
    struct Claim {
        std::unique_ptr<SingleInstance> owner;  // set when this process now owns the name
        bool ownedElsewhere = false;            // another running process owns it
        std::string error;                      // neither: why not
    };
    // What the owner has to do after serve().
    struct Events {
        bool raise = false;  // a later start asked for the main window to come forward
        bool quit = false;   // a "quit" command arrived
    };

    // Claims `name` in `folder` (created 0700 when missing, refused unless it is this user's own).
    static Claim claim(const std::filesystem::path& folder, const std::string& name);
    // Hands `request` to the owner of `name` and waits up to `timeout` for its answer (and reply).
    static Outcome send(const std::filesystem::path& folder, const std::string& name, const Request& request,
                        std::chrono::milliseconds timeout);

    // The messages on the socket, each sent whole: a request is the command byte, a flag byte (1: waits
    // for a reply) and the text; a reply is the code (4 bytes, little-endian) and the text. Decoding
    // refuses what the other side could not have sent.
    static std::string encodeRequest(const Request& request);
    static std::optional<Request> decodeRequest(std::string_view message);
    static std::string encodeReply(const Reply& reply);
    static std::optional<Reply> decodeReply(std::string_view message);

    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes every request that has arrived, without blocking.
    Events serve();
    // Blocks up to `timeout` until something is waiting to be served; for loops with nothing else to do.
    bool waitForRequest(std::chrono::milliseconds timeout) const;
    // The launch text a later start handed over; taking it empties the slot. While a text waits, newer
    // texts are turned away rather than replacing it. sender, when given, gets the id of the process that
    // handed the text over (0 when unknown).
    std::string takeCommandText(pid_t* sender = nullptr);
    // Whether a requester waits for the result of the text it handed over.
    bool hasWaitingRequester() const { return requester_.valid(); }
    // Sends {code, text} to the waiting requester, which then no longer waits. A text longer than
    // kMaxText goes as an empty text. False when nobody waits or the requester has gone.
    bool sendReply(int code, std::string_view text);

private:
    SingleInstance(UniqueFd lock, UniqueFd listener, std::filesystem::path socketPath);
    void acceptWaiting();
    void handle(UniqueFd connection, std::string_view message);

    UniqueFd lock_;
    UniqueFd listener_;
    std::filesystem::path socketPath_;
    std::vector<UniqueFd> pending_;
    UniqueFd requester_;
    std::string commandText_;
    pid_t commandSender_ = 0;
    Events events_;
};

}  // namespace os
