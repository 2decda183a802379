// Commands as the IM server sends them, one per line ("Chat.SessionUpt {...}"), handed to a chat service
// over a real store in a scratch folder, as its client hands them over: never a crash, never two records
// of one cb id in a session, and the store still opens and checks afterwards.
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/im/vqIMCmdInfo.h"
#include "features/chat/vqImServiceObject.h"
#include "testing/EngineHarness.h"
#include "tests/fuzz/FuzzLines.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 3;
constexpr size_t kMaxLines = 64;

// Takes what the client would hand over; the client itself never connects (nothing listens on port 1).
class DispatchedService : public vqImServiceObject {
public:
    void deliver(vqIMCmdInfo* cmd) { onImCmd(cmd); }
};

const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_im_dispatch.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The frame the server would have sent for a line: the command up to the first blank, then its text.
bool frameOf(const std::string& line, vqIMCmdInfo* cmd) {
    size_t blank = line.find(' ');
    std::string command = line.substr(0, blank);
    std::string json = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (command.empty() || command.find('\0') != std::string::npos || json.find('\0') != std::string::npos)
        return false;
    std::string body = command + '\0' + json + '\0';
    uint32_t length = static_cast<uint32_t>(body.size());
    std::string frame{static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                      static_cast<char>(length >> 8), static_cast<char>(length)};
    frame += body;
    return cmd->parse(frame.data(), frame.size()) > 0;
}

void checkOneRecordPerCbId(vqImServiceObject* service) {
    for (vqIMSessionItemInfo* session : service->sessionList()->sessions()) {
        vqIMRecordList* list = session->recordListIfMade();
        if (list == nullptr)
            continue;
        std::set<std::string> seen;
        for (vqIMRecordItemInfo* record : list->records()) {
            if (!record->cbId().empty() && !seen.insert(record->cbId()).second)
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vqtest::EngineHarness harness;
    const std::string store = (scratch() / "chat3.db").string();
    std::filesystem::remove_all(scratch());
    std::filesystem::create_directories(scratch());
    auto* service = new DispatchedService();
    service->setStorePath(store);
    service->setUser(kMe, [](vqImLogin*) { return false; });
    if (!service->start("127.0.0.1", 1))
        std::abort();
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    for (size_t lines = 0; at < text.size() && lines < kMaxLines; ++lines) {
        vqIMCmdInfo cmd;
        if (frameOf(lineAt(text, &at), &cmd))
            service->deliver(&cmd);
        service->step(0);
    }
    checkOneRecordPerCbId(service);
    service->stop();
    service->release();
    // A frame's end lets go of what the run autoreleased, so every run ends where it began.
    harness.step(0);
    vqImChatDB reopened(store);
    if (!reopened.open() || !reopened.asidePath().empty())
        std::abort();
    return 0;
}
