// The object-storage client against libcurl doing the same upload, on the same loopback store in the same
// run.
//
// BM_Upload100MB: a 100 MB file through vqOssClient's multipart upload (initiate, parts of 409600 bytes on
// 5 threads, complete; every call signed) against the same calls made with libcurl: five threads with an
// easy handle each uploading the parts, signed the same way. Rounds alternate which goes first.
// `ours_MBps` and `curl_MBps` are the medians; `speed_vs_curl` is ours over curl's.
#include "vendor/oss/vqOssClient.h"
#include "vendor/oss/vqOssSignature.h"

#include "bench/AlternatingRounds.h"
#include "testing/FakeObjectStore.h"
#include "testing/TempHome.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t kMB = 1 << 20;
constexpr int64_t kFileBytes = 100 * kMB;
constexpr int64_t kPartBytes = 409600;
constexpr int kThreads = 5;
constexpr const char* kKeyId = "bench-id";
constexpr const char* kSecret = "bench-secret";
constexpr const char* kToken = "bench-token";

size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t findETag(char* data, size_t size, size_t count, void* user) {
    const std::string line(data, size * count);
    if (line.rfind("ETag:", 0) == 0 || line.rfind("etag:", 0) == 0) {
        const size_t start = line.find_first_not_of(' ', 5);
        *static_cast<std::string*>(user) = line.substr(start, line.find_last_not_of("\r\n") + 1 - start);
    }
    return size * count;
}

// The multipart upload's calls made with libcurl, each signed as the store asks.
class CurlMultipart {
public:
    CurlMultipart(const std::string& endpoint, const std::string& bucket)
        : bucket_(bucket),
          port_(endpoint.substr(endpoint.rfind(':') + 1)),
          base_("http://" + bucket + ".oss.test:" + port_ + "/") {}

    bool upload(const std::string& path, const std::string& key) {
        std::string reply;
        if (!call(nullptr, "POST", key, "uploads", nullptr, 0, &reply, nullptr))
            return false;
        const size_t start = reply.find("<UploadId>");
        const size_t end = reply.find("</UploadId>");
        if (start == std::string::npos || end == std::string::npos)
            return false;
        const std::string uploadId = reply.substr(start + 10, end - start - 10);
        const int parts = static_cast<int>((kFileBytes + kPartBytes - 1) / kPartBytes);
        std::atomic<int> next{1};
        std::atomic<bool> failed{false};
        std::mutex lock;
        std::map<int, std::string> eTags;
        auto work = [&] {
            CURL* easy = curl_easy_init();
            std::FILE* file = std::fopen(path.c_str(), "rb");
            std::string block;
            for (int number = next++; number <= parts && file && !failed; number = next++) {
                const int64_t offset = (number - 1) * kPartBytes;
                block.resize(static_cast<size_t>(std::min(kPartBytes, kFileBytes - offset)));
                std::string eTag;
                const std::string sub = "partNumber=" + std::to_string(number) + "&uploadId=" + uploadId;
                if (fseeko(file, offset, SEEK_SET) != 0 ||
                    std::fread(block.data(), 1, block.size(), file) != block.size() ||
                    !call(easy, "PUT", key, sub, block.data(), block.size(), nullptr, &eTag) ||
                    eTag.empty()) {
                    failed = true;
                    break;
                }
                std::lock_guard guard(lock);
                eTags[number] = eTag;
            }
            if (file)
                std::fclose(file);
            curl_easy_cleanup(easy);
        };
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back(work);
        for (std::thread& thread : threads)
            thread.join();
        std::string body = "<CompleteMultipartUpload>";
        for (const auto& [number, eTag] : eTags)
            body += "<Part><PartNumber>" + std::to_string(number) + "</PartNumber><ETag>" + eTag +
                    "</ETag></Part>";
        body += "</CompleteMultipartUpload>";
        return !failed &&
               call(nullptr, "POST", key, "uploadId=" + uploadId, body.data(), body.size(), nullptr, nullptr);
    }

private:
    // One signed call on `easy` (a handle of its own when null); true on a 2xx answer.
    bool call(CURL* easy, const char* verb, const std::string& key, const std::string& sub, const char* body,
              size_t size, std::string* reply, std::string* eTag) {
        CURL* own = easy ? nullptr : curl_easy_init();
        CURL* handle = easy ? easy : own;
        vqOssSignedRequest signature;
        signature.verb = verb;
        signature.contentType = "application/octet-stream";
        signature.date = vqOssHttpDate(static_cast<long long>(std::time(nullptr)));
        signature.ossHeaders.emplace_back("x-oss-security-token", kToken);
        signature.resource = "/" + bucket_ + "/" + key + "?" + sub;
        curl_slist* headers = nullptr;
        for (const std::string& line :
             {"Date: " + signature.date, std::string("x-oss-security-token: ") + kToken,
              std::string("Content-Type: application/octet-stream"), std::string("Expect:"),
              "Authorization: " + vqOssAuthorization(kKeyId, kSecret, signature)})
            headers = curl_slist_append(headers, line.c_str());
        curl_slist* resolve =
            curl_slist_append(nullptr, (bucket_ + ".oss.test:" + port_ + ":127.0.0.1").c_str());
        std::string ignored;
        const std::string url = base_ + key + "?" + sub;
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_RESOLVE, resolve);
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, verb);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body ? body : "");
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, reply ? reply : &ignored);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, eTag ? findETag : nullptr);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, eTag);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        long status = 0;
        const bool sent = curl_easy_perform(handle) == CURLE_OK &&
                          curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
        curl_slist_free_all(headers);
        curl_slist_free_all(resolve);
        if (own)
            curl_easy_cleanup(own);
        return sent && status / 100 == 2;
    }

    std::string bucket_;
    std::string port_;
    std::string base_;
};

void BM_Upload100MB(benchmark::State& state) {
    vqtest::TempHome home;
    vqtest::FakeObjectStore store(kKeyId, kSecret, kToken);
    store.acceptUnsigned();
    std::filesystem::path file = home.root() / "upload.bin";
    {
        std::ofstream out(file, std::ios::binary);
        std::string block(kMB, 'u');
        for (int i = 0; i < 100; ++i)
            out << block;
    }
    vqOssClient client(vqOssCredentials{store.endpoint(), kKeyId, kSecret, kToken});
    client.SetResolveList(store.resolveList({"bench"}));
    vqOssUploadRequest request;
    request.bucket = "bench";
    request.key = "ours.bin";
    request.localPath = file.string();
    request.partSize = kPartBytes;
    request.threads = kThreads;
    CurlMultipart curl(store.endpoint(), "bench");
    bool ok = true;
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            vqOssError error;
            ok = client.UploadObject(request, &error) && ok;
        },
        [&] { ok = curl.upload(file.string(), "curl.bin") && ok; });
    if (!ok || store.object("bench", "ours.bin").value_or("").size() != kFileBytes ||
        store.object("bench", "curl.bin").value_or("").size() != kFileBytes) {
        state.SkipWithError("an upload failed");
        return;
    }
    state.counters["ours_MBps"] = 100 / medians.ours;
    state.counters["curl_MBps"] = 100 / medians.theirs;
    state.counters["speed_vs_curl"] = medians.theirs / medians.ours;
}
BENCHMARK(BM_Upload100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
