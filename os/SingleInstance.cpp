#include "os/SingleInstance.h"

#include "os/UserFolders.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace os {
namespace {

using Clock = std::chrono::steady_clock;

// The owner answers every request at once with one status byte; a reply, when asked for, follows later.
constexpr uint8_t kWantsReply = 1;
constexpr uint8_t kAnswerTaken = 1;
constexpr uint8_t kAnswerTextWaiting = 2;
constexpr uint8_t kAnswerRefused = 3;
constexpr size_t kLongestMessage = 4 + SingleInstance::kMaxText;
constexpr size_t kMaxPendingConnections = 16;
constexpr size_t kMaxNameLength = 64;

struct Paths {
    std::filesystem::path socket;
    std::filesystem::path lock;
    std::filesystem::path setupLock;
};

Paths pathsFor(const std::filesystem::path& folder, const std::string& name) {
    return {folder / (name + ".sock"), folder / (name + ".lock"), folder / (name + ".setup")};
}

std::string systemError(const std::string& what) {
    return what + " (" + std::strerror(errno) + ")";
}

bool checkName(const std::string& name, std::string* error) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == ".." ||
        name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
        *error = "bad instance name \"" + name + "\"";
        return false;
    }
    return true;
}

bool makeAddress(const std::filesystem::path& socket, sockaddr_un* address, std::string* error) {
    *address = {};
    address->sun_family = AF_UNIX;
    const std::string& path = socket.native();
    if (path.size() >= sizeof(address->sun_path)) {
        *error = socket.string() + ": socket path too long";
        return false;
    }
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

UniqueFd openLockFile(const std::filesystem::path& path, std::string* error) {
    UniqueFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!file.valid()) {
        *error = systemError(path.string() + ": cannot open lock file");
    }
    return file;
}

bool lockBlocking(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool peerIsThisUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

pid_t peerProcess(int socket) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 ? peer.pid : 0;
}

bool sendMessage(int socket, std::string_view message) {
    ssize_t sent;
    do {
        sent = ::send(socket, message.data(), message.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(message.size());
}

enum class Received { Message, WouldBlock, Closed, Bad };

Received receiveMessage(int socket, std::string* message) {
    char buffer[kLongestMessage];
    iovec part{buffer, sizeof(buffer)};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    ssize_t size;
    do {
        size = ::recvmsg(socket, &header, MSG_DONTWAIT);
    } while (size < 0 && errno == EINTR);
    if (size < 0) {
        return errno == EAGAIN || errno == EWOULDBLOCK ? Received::WouldBlock : Received::Bad;
    }
    if (size == 0) {
        return Received::Closed;
    }
    if ((header.msg_flags & MSG_TRUNC) != 0) {
        return Received::Bad;
    }
    message->assign(buffer, static_cast<size_t>(size));
    return Received::Message;
}

bool waitReadable(int socket, Clock::time_point deadline) {
    pollfd entry{socket, POLLIN, 0};
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        int ready = ::poll(&entry, 1, static_cast<int>(std::max<int64_t>(left, 0)));
        if (ready >= 0 || errno != EINTR) {
            return ready > 0;
        }
    }
}

// Waits for one message on a client socket until the deadline.
bool receiveBefore(int socket, Clock::time_point deadline, std::string* message, std::string* error) {
    if (!waitReadable(socket, deadline)) {
        *error = "no answer from the running program";
        return false;
    }
    switch (receiveMessage(socket, message)) {
        case Received::Message:
            return true;
        case Received::Closed:
            *error = "the running program closed the connection";
            return false;
        default:
            *error = "bad answer from the running program";
            return false;
    }
}

bool checkText(std::string_view text, std::string* error) {
    if (text.size() > SingleInstance::kMaxText) {
        *error = "text too long (" + std::to_string(text.size()) + " bytes, at most " +
                 std::to_string(SingleInstance::kMaxText) + ")";
        return false;
    }
    if (text.find('\0') != std::string_view::npos) {
        *error = "text holds a NUL byte";
        return false;
    }
    return true;
}

}  // namespace

std::string SingleInstance::encodeRequest(const Request& request) {
    std::string message;
    message += static_cast<char>(request.command);
    message += static_cast<char>(request.waitForReply ? kWantsReply : 0);
    message += request.text;
    return message;
}

std::optional<SingleInstance::Request> SingleInstance::decodeRequest(std::string_view message) {
    std::string ignored;
    if (message.size() < 2 || (message[1] & ~kWantsReply) != 0 || !checkText(message.substr(2), &ignored) ||
        (message[0] != static_cast<char>(Command::Launch) &&
         message[0] != static_cast<char>(Command::Quit))) {
        return std::nullopt;
    }
    return Request{static_cast<Command>(message[0]), std::string(message.substr(2)),
                   (message[1] & kWantsReply) != 0};
}

std::string SingleInstance::encodeReply(const Reply& reply) {
    std::string message(4, '\0');
    const auto value = static_cast<uint32_t>(reply.code);
    for (int i = 0; i < 4; ++i) {
        message[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
    // A text the requester could not hold goes as an empty one.
    if (reply.text.size() <= kMaxText) {
        message.append(reply.text);
    }
    return message;
}

std::optional<SingleInstance::Reply> SingleInstance::decodeReply(std::string_view message) {
    std::string ignored;
    if (message.size() < 4 || !checkText(message.substr(4), &ignored)) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(static_cast<uint8_t>(message[i])) << (8 * i);
    }
    return Reply{static_cast<int>(value), std::string(message.substr(4))};
}

SingleInstance::Claim SingleInstance::claim(const std::filesystem::path& folder, const std::string& name) {
    Claim result;
    sockaddr_un address;
    if (!checkName(name, &result.error) || !UserFolders::ensurePrivate(folder, &result.error)) {
        return result;
    }
    const Paths paths = pathsFor(folder, name);
    if (!makeAddress(paths.socket, &address, &result.error)) {
        return result;
    }
    // Starts set themselves up one at a time, so a start that finds the name owned also finds the owner
    // already listening.
    UniqueFd setup = openLockFile(paths.setupLock, &result.error);
    if (!setup.valid()) {
        return result;
    }
    if (!lockBlocking(setup.get())) {
        result.error = systemError("cannot lock " + paths.setupLock.string());
        return result;
    }
    UniqueFd lock = openLockFile(paths.lock, &result.error);
    if (!lock.valid()) {
        return result;
    }
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            result.ownedElsewhere = true;
        } else {
            result.error = systemError("cannot lock " + paths.lock.string());
        }
        return result;
    }
    // An owner that died leaves its socket file behind.
    ::unlink(paths.socket.c_str());
    UniqueFd listener(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.valid() ||
        ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener.get(), static_cast<int>(kMaxPendingConnections)) != 0) {
        result.error = systemError(paths.socket.string() + ": cannot listen");
        return result;
    }
    result.owner.reset(new SingleInstance(std::move(lock), std::move(listener), paths.socket));
    return result;
}

SingleInstance::Outcome SingleInstance::send(const std::filesystem::path& folder, const std::string& name,
                                             const Request& request, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    Outcome outcome;
    sockaddr_un address;
    if (!checkName(name, &outcome.error) || !checkText(request.text, &outcome.error) ||
        !UserFolders::ensurePrivate(folder, &outcome.error) ||
        !makeAddress(pathsFor(folder, name).socket, &address, &outcome.error)) {
        return outcome;
    }
    UniqueFd connection(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!connection.valid()) {
        outcome.error = systemError("cannot make a socket");
        return outcome;
    }
    if (::connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        if (errno == ENOENT || errno == ECONNREFUSED) {
            outcome.delivery = Delivery::NoOwner;
        }
        outcome.error = systemError("cannot reach the running program");
        return outcome;
    }
    // Launch texts may carry tokens: they go only to a program of the same user.
    if (!peerIsThisUser(connection.get())) {
        outcome.error = "the running program belongs to another user";
        return outcome;
    }
    if (!sendMessage(connection.get(), encodeRequest(request))) {
        outcome.error = systemError("cannot hand the request over");
        return outcome;
    }
    std::string answer;
    if (!receiveBefore(connection.get(), deadline, &answer, &outcome.error)) {
        return outcome;
    }
    if (answer.size() != 1 || answer[0] < kAnswerTaken || answer[0] > kAnswerRefused) {
        outcome.error = "bad answer from the running program";
        return outcome;
    }
    static constexpr Delivery kDeliveries[] = {Delivery::Taken, Delivery::TextAlreadyWaiting,
                                               Delivery::Refused};
    outcome.delivery = kDeliveries[answer[0] - kAnswerTaken];
    if (outcome.delivery != Delivery::Taken || !request.waitForReply) {
        return outcome;
    }
    std::string replyMessage;
    if (!receiveBefore(connection.get(), deadline, &replyMessage, &outcome.error)) {
        return outcome;
    }
    outcome.reply = decodeReply(replyMessage);
    if (!outcome.reply) {
        outcome.error = "bad reply from the running program";
    }
    return outcome;
}

SingleInstance::SingleInstance(UniqueFd lock, UniqueFd listener, std::filesystem::path socketPath)
    : lock_(std::move(lock)), listener_(std::move(listener)), socketPath_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() {
    // Still holding the lock, so the socket file is ours to remove.
    ::unlink(socketPath_.c_str());
}

SingleInstance::Events SingleInstance::serve() {
    acceptWaiting();
    std::vector<UniqueFd> stillWaiting;
    for (UniqueFd& connection : pending_) {
        std::string message;
        switch (receiveMessage(connection.get(), &message)) {
            case Received::Message:
                handle(std::move(connection), message);
                break;
            case Received::WouldBlock:
                stillWaiting.push_back(std::move(connection));
                break;
            default:
                break;
        }
    }
    pending_ = std::move(stillWaiting);
    return std::exchange(events_, {});
}

bool SingleInstance::waitForRequest(std::chrono::milliseconds timeout) const {
    std::vector<pollfd> entries{{listener_.get(), POLLIN, 0}};
    for (const UniqueFd& connection : pending_) {
        entries.push_back({connection.get(), POLLIN, 0});
    }
    int ready;
    do {
        ready = ::poll(entries.data(), entries.size(), static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

std::string SingleInstance::takeCommandText(pid_t* sender) {
    if (sender) {
        *sender = commandSender_;
    }
    commandSender_ = 0;
    return std::exchange(commandText_, {});
}

bool SingleInstance::sendReply(int code, std::string_view text) {
    if (!requester_.valid()) {
        return false;
    }
    UniqueFd requester = std::move(requester_);
    return sendMessage(requester.get(), encodeReply({code, std::string(text)}));
}

void SingleInstance::acceptWaiting() {
    for (;;) {
        int accepted = ::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return;
        }
        UniqueFd connection(accepted);
        if (!peerIsThisUser(connection.get())) {
            continue;
        }
        if (pending_.size() >= kMaxPendingConnections) {
            pending_.erase(pending_.begin());
        }
        pending_.push_back(std::move(connection));
    }
}

void SingleInstance::handle(UniqueFd connection, std::string_view message) {
    const auto answer = [&](uint8_t status) {
        sendMessage(connection.get(), std::string(1, static_cast<char>(status)));
    };
    const std::optional<Request> request = decodeRequest(message);
    if (!request) {
        answer(kAnswerRefused);
        return;
    }
    const std::string& text = request->text;
    if (request->command == Command::Quit) {
        events_.quit = true;
        answer(kAnswerTaken);
        return;
    }
    events_.raise = true;
    if (text.empty()) {
        answer(kAnswerTaken);
        return;
    }
    if (!commandText_.empty()) {
        answer(kAnswerTextWaiting);
        return;
    }
    commandText_ = text;
    commandSender_ = peerProcess(connection.get());
    answer(kAnswerTaken);
    if (request->waitForReply) {
        requester_ = std::move(connection);
    }
}

}  // namespace os
