#include "platform/win/vqLiveStreamer.h"

#include "base/vqBase64.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "os/Process.h"
#include "os/SingleInstance.h"
#include "platform/win/vqCompanionLauncher.h"

#include <cstdlib>
#include <optional>

namespace {

std::string base64(const std::string& text) {
    int size = static_cast<int>(text.size());
    char* encoded = vq_base64_encode(reinterpret_cast<const unsigned char*>(text.data()), &size);
    std::string out = encoded ? std::string(encoded, static_cast<size_t>(size)) : std::string();
    std::free(encoded);
    return out;
}

struct IntValue {
    const char* argument;
    const char* member;
    int fallback;
};

// The lesson's numbers, in the broadcaster's order.
constexpr IntValue kSizes[] = {{"OutputCX", "outputx", 960}, {"OutputCY", "outputy", 540}, {"uid", "userid", 0}};
constexpr IntValue kKinds[] = {{"type", "type", 0}, {"role", "role", 1}};
constexpr IntValue kRoom[] = {{"chatroomid", "chatroomid", 0}};
constexpr IntValue kChat[] = {{"chat_port", "chatport", 0},
                              {"btime", "starttime", 0},
                              {"etime", "endtime", 0},
                              {"tm_viewenter", "viewentertime", 0},
                              {"tm_liverenter", "liveentertime", 0},
                              {"tm_roomclose", "roomclose", 0}};

void addInts(vqJson& json, const IntValue* values, size_t count, std::vector<std::string>* args) {
    for (size_t i = 0; i < count; ++i)
        args->push_back(std::string(values[i].argument) + "=" +
                        std::to_string(json.getInt(values[i].member, values[i].fallback)));
}

void addText(vqJson& json, const char* argument, const char* member, std::vector<std::string>* args) {
    args->push_back(std::string(argument) + "=" + json.getString(member, ""));
}

}  // namespace

vqLiveStreamer::vqLiveStreamer(os::AppRegistry registry, std::filesystem::path instanceFolder)
    : m_registry(std::move(registry)),
      m_instanceFolder(instanceFolder.empty() ? vqCompanionLauncher::DefaultInstanceFolder()
                                              : std::move(instanceFolder)) {}

void vqLiveStreamer::BuildLaunch(const std::string& liveJson, std::vector<std::string>* args,
                                 std::vector<std::string>* environment) {
    vqJson json;
    if (!json.parse(liveJson.c_str()))
        json.parse("{}");
    args->clear();
    addText(json, "server", "server", args);
    addText(json, "LiveTitle", "course", args);
    addInts(json, kSizes, std::size(kSizes), args);
    addText(json, "nick", "nickname", args);
    addInts(json, kKinds, std::size(kKinds), args);
    addText(json, "live_id", "liveid", args);
    addInts(json, kRoom, std::size(kRoom), args);
    addText(json, "chat_ip", "chatip", args);
    addInts(json, kChat, std::size(kChat), args);
    addText(json, "addr", "addr", args);
    args->push_back("privilege=" + std::to_string(json.getInt("privilege", 0)));
    *environment = {std::string("VQ_KEY=") + json.getString("key", ""),
                    "VQ_COOKIE=" + base64(json.getString("cookie", ""))};
}

bool vqLiveStreamer::IsRunning() {
    if (m_child > 0 && !os::Process::isChildRunning(m_child))
        m_child = -1;
    return m_child > 0;
}

bool vqLiveStreamer::IsRunningAnywhere() {
    if (IsRunning())
        return true;
    // Holding the lock for a moment tells whether another copy holds it.
    return os::SingleInstance::claim(m_instanceFolder, kPackage).ownedElsewhere;
}

vqLiveStreamer::Outcome vqLiveStreamer::Start(const std::string& liveJson) {
    if (IsRunningAnywhere())
        return Outcome::AlreadyRunning;
    std::optional<std::string> folder = m_registry.value(kPackage, "Path");
    vqJson json;
    const bool parsed = json.parse(liveJson.c_str());
    std::string error;
    if (!m_registry.setValue(kPackage, "title", parsed ? json.getString("course", "") : "", &error))
        cocos2d::CCLog("broadcaster title not stored: %s", error.c_str());
    if (!folder || folder->empty())
        return Outcome::NotInstalled;
    const std::filesystem::path program = std::filesystem::path(*folder) / "bin" / "vqlive";
    std::error_code missing;
    if (!std::filesystem::is_regular_file(program, missing))
        return Outcome::NotInstalled;
    os::Process::SpawnOptions options;
    options.workingFolder = *folder;
    std::vector<std::string> args;
    BuildLaunch(liveJson, &args, &options.environment);
    m_child = os::Process::spawn(program, args, options, &error);
    if (m_child > 0)
        return Outcome::Started;
    cocos2d::CCLog("broadcaster not started: %s", error.c_str());
    return Outcome::Failed;
}

void vqLiveStreamer::Stop() {
    if (IsRunning())
        os::Process::terminateChild(m_child);
}
