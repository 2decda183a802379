#include "app/shell/vqPackageUri.h"

#include "engine/core/CCCommon.h"
#include "os/AppRegistry.h"
#include "os/UserFolders.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

constexpr const char* kRegistryRoot = "SOFTWARE\\quillan\\";

std::string documentsFolder() {
    const char* configured = std::getenv("XDG_DOCUMENTS_DIR");
    if (configured && *configured == '/')
        return configured;
    return (os::UserFolders::home() / "Documents").string();
}

// The next segment up to '/', taken from *at; empty (and *at unchanged) when no '/' follows.
std::string takeSegment(const std::string& body, size_t* at) {
    size_t slash = body.find('/', *at);
    if (slash == std::string::npos)
        return std::string();
    std::string segment = body.substr(*at, slash - *at);
    *at = slash + 1;
    return segment;
}

// "SOFTWARE\quillan\<program>" (a trailing '\' allowed) names the program's values; nothing else does.
bool programOfKey(const std::string& key, std::string* program) {
    const size_t rootLength = std::strlen(kRegistryRoot);
    if (key.size() <= rootLength || strncasecmp(key.c_str(), kRegistryRoot, rootLength) != 0)
        return false;
    *program = key.substr(rootLength);
    if (!program->empty() && program->back() == '\\')
        program->pop_back();
    return !program->empty() && program->find('\\') == std::string::npos;
}

void expandRegistryMacro(std::string* path) {
    const char* macro = "%REG_CUR%[";
    const char* found = strcasestr(path->c_str(), macro);
    if (!found)
        return;
    const size_t start = static_cast<size_t>(found - path->c_str());
    const size_t open = start + std::strlen(macro);
    const size_t close = path->find(']', open);
    if (close == std::string::npos)
        return;
    const std::string inside = path->substr(open, close - open);
    const size_t slash = inside.find('/');
    std::string program;
    if (slash == std::string::npos || !programOfKey(inside.substr(0, slash), &program))
        return;
    std::optional<std::string> value = os::AppRegistry().value(program, inside.substr(slash + 1));
    if (value && !value->empty() && value->size() <= vqPackageUri::kMaxValueLength)
        path->replace(start, close + 1 - start, *value);
}

}  // namespace

void vqPackageUri::ReplaceAllNoCase(std::string* text, const char* macro, const std::string& value) {
    const size_t length = std::strlen(macro);
    for (size_t at = 0; (at = text->find('%', at)) != std::string::npos;) {
        if (strncasecmp(text->c_str() + at, macro, length) == 0) {
            text->replace(at, length, value);
            at += value.size();
        } else {
            ++at;
        }
    }
}

bool vqPackageUri::Resolve(const std::string& uri, std::string* launchUri, std::string* packageId,
                           std::string* programName) {
    cocos2d::CCLog("struri = %s", uri.c_str());
    const size_t question = uri.find('?');
    const std::string body =
        uri.substr(std::strlen(kPrefix),
                   question == std::string::npos ? std::string::npos : question - std::strlen(kPrefix));
    const std::string query = question == std::string::npos ? std::string() : uri.substr(question + 1);
    size_t at = body.find('/');
    const std::string package = body.substr(0, at);
    at = at == std::string::npos ? body.size() : at + 1;
    const std::string program = takeSegment(body, &at);
    const std::string scheme = takeSegment(body, &at);
    std::string launch = *launchUri;
    if (!scheme.empty()) {
        std::string path = body.substr(at);
        ReplaceAllNoCase(&path, "%program%", "");
        ReplaceAllNoCase(&path, "%windows%", "");
        ReplaceAllNoCase(&path, "%system%", "");
        ReplaceAllNoCase(&path, "%document%", documentsFolder());
        expandRegistryMacro(&path);
        if (path.size() > kMaxPathLength)
            return false;
        launch = scheme + "://" + path + (query.empty() ? "" : "?" + query);
    }
    *packageId = package;
    *programName = program;
    *launchUri = launch;
    return true;
}
