// Requests to the local web-app server are outside input: whatever bytes arrive, the handler answers
// without crashing, and no reply ever carries a file from outside the folders it may serve.
#include "browser/server/vqMiniHttpHandler.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Written to every file that no reply may carry and to no file that may be served, so finding it
// in a reply shows that a forbidden file was read.
constexpr char kSecret[] = "SECRET-OUTSIDE-THE-ROOTS";

// The parent folders come first because an output stream creates the file but not its directories.
// The temporary stream closes at the end of its statement, so the bytes are on disk before the
// next call.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A data root with a download folder, a package folder, canned replies and files that must stay out of reach.
vqMiniHttpHandler* makeHandler() {
    // The process id gives fuzzers running in parallel separate trees.
    const fs::path base = fs::temp_directory_path() / ("fuzz_mini_http_" + std::to_string(::getpid()));
    const fs::path root = base / "data";
    writeFile(root / "share/download/a.png", "PNG");
    // This file lies inside the folder listed in localRoots, so a check of the folder alone would
    // let it through.
    writeFile(root / "share/download/ShareSettings.json", kSecret);
    writeFile(root / "share/apps/one/index.html", "<p>");
    writeFile(root / "canned/pick.json", "[{\"param\":\"a=1\",\"data\":{\"x\":1}},{\"param\":\"a\"}]");
    writeFile(root / "canned/one.json", "{\"x\":1}");
    writeFile(root / "share/ShareSettings.json", kSecret);
    writeFile(root / "profile/Cookies", kSecret);
    writeFile(base / "outside/secret.txt", kSecret);
    // With an error code, a link left by an earlier process of the same id doesn't throw.
    std::error_code ignored;
    // Both links have paths under the download folder but lead outside it, so comparing path text
    // alone would miss them.
    fs::create_symlink(base / "outside/secret.txt", root / "share/download/link", ignored);
    fs::create_directory_symlink(base / "outside", root / "share/download/dir", ignored);
    vqLocalServerPlaces places;
    places.rootDir = root.string() + "/";
    places.appInfo = "{}";
    places.localRoots = {(root / "share/download").string() + "/"};
    places.deniedPaths = {(root / "profile").string()};
    places.allowedOrigins = {"https://school.example"};
    auto* handler = new vqMiniHttpHandler();
    handler->SetPlaces(places);
    handler->SetAddress("127.0.0.1", 35091, "t");
    handler->AddPathMapping("/reactapp/1/", "/" + (root / "share/apps/one").string() + "/");
    return handler;
}

// "METHOD target VERSION\r\nName: value\r\n...\r\n\r\nbody", read loosely.
vqMiniHttpRequest parse(const std::string& text) {
    vqMiniHttpRequest request;
    // Matches the address and port given to SetAddress, and stays when the input has no Host line.
    request.host = "127.0.0.1:35091";
    const size_t headEnd = text.find("\r\n\r\n");
    const std::string head = text.substr(0, headEnd);
    request.body = headEnd == std::string::npos ? std::string() : text.substr(headEnd + 4);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const size_t space = first.find(' ');
    request.method = first.substr(0, space);
    if (space != std::string::npos) {
        const size_t second = first.find(' ', space + 1);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from
        // 4: "/a". Without a second space it runs to the end of the line.
        request.target = first.substr(space + 1, second == std::string::npos ? std::string::npos : second - space - 1);
    }
    // lineEnd moves on before any continue, so each pass consumes a line. Names match by exact
    // case, and a repeated header keeps its last value.
    while (lineEnd != std::string::npos) {
        const size_t from = lineEnd + 2;
        lineEnd = head.find("\r\n", from);
        const std::string line = head.substr(from, lineEnd == std::string::npos ? std::string::npos : lineEnd - from);
        const size_t colon = line.find(": ");
        if (colon == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(0, colon);
        const std::string value = line.substr(colon + 2);
        if (name == "Host") {
            request.host = value;
        } else if (name == "Cookie") {
            request.cookie = value;
        } else if (name == "Origin") {
            request.origin = value;
        }
    }
    return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and reused, so the folder tree is written once per process.
    static vqMiniHttpHandler* handler = makeHandler();
    const vqMiniHttpReply reply = handler->Handle(parse(std::string(reinterpret_cast<const char*>(data), size)));
    std::string bytes = reply.body;
    if (reply.file) {
        // The cap bounds memory per input, and the forbidden files hold just the short marker, so
        // it still fits within the part read.
        bytes.resize(static_cast<size_t>(std::min<int64_t>(reply.file->size(), 4096)));
        if (reply.file->read(0, static_cast<int64_t>(bytes.size()), bytes.data()) < 0) {
            std::abort();
        }
    }
    if (bytes.find(kSecret) != std::string::npos) {
        std::abort();
    }
    return 0;
}
