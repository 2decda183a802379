/*
 * Sends signed HTTP requests to an object store and uploads files with them. An operation fills a
 * Call, sets up a connection with Prepare and passes both to Send, which derives the signature and
 * the URL from that one Call and turns anything but a 2xx answer into a vqOssError. UploadObject
 * checks the names and the file, then stores up to one part through PutObject and leaves a larger
 * file to vqOssMultipartUpload, which works through this client. Between requests the client holds
 * only settings, so the CA file and resolve list must be set before the requests they are meant
 * for.
 */
#include "vendor/oss/vqOssClient.h"

#include "base/vqFileSystem.h"
#include "base/vqHttpConnect.h"
#include "base/vqHttpRequest.h"
#include "vendor/oss/vqOssMultipartUpload.h"
#include "vendor/oss/vqOssSignature.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <utility>

namespace {

constexpr const char* kContentType = "application/octet-stream";

// Keys keep their "/" separators; everything but unreserved characters is escaped.
std::string escapeKey(const std::string& key) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a UTF-8 character becomes several escapes: "a b" gives "a%20b" and
    // "é" gives "%C3%A9". The unsigned type keeps bytes above 127 valid for isalnum and the table
    // index.
    for (unsigned char c : key) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The store's error document: <Error><Code>…</Code><Message>…</Message></Error>.
void readError(const vqHttpConnect& connection, vqOssError* error) {
    const vqHttpResponse* response = connection.response();
    error->status = connection.status;
    // Cleared first, so a reused error object does not show the text of an earlier failure.
    error->code.clear();
    error->message.clear();
    // The transfer itself failed, so there is no store document to read, and the code is this
    // client's own.
    if (connection.result != 0) {
        error->code = "TransferFailed";
        error->message = response ? response->message : std::string();
        return;
    }
    tinyxml2::XMLDocument document;
    // An answer without a readable body, such as any answer to HEAD, leaves code and message
    // empty; the status is then all the caller has.
    if (!response || response->body.empty() ||
        document.Parse(response->body.data(), response->body.size()) != tinyxml2::XML_SUCCESS)
        return;
    const tinyxml2::XMLElement* root = document.FirstChildElement("Error");
    const tinyxml2::XMLElement* code = root ? root->FirstChildElement("Code") : nullptr;
    const tinyxml2::XMLElement* message = root ? root->FirstChildElement("Message") : nullptr;
    if (code && code->GetText())
        error->code = code->GetText();
    if (message && message->GetText())
        error->message = message->GetText();
}

}  // namespace

vqOssClient::vqOssClient(vqOssCredentials credentials) : m_credentials(std::move(credentials)) {
    // Read from the member, since the parameter has been moved from.
    std::string endpoint = m_credentials.endpoint;
    size_t scheme = endpoint.find("://");
    if (scheme != std::string::npos) {
        m_strScheme = endpoint.substr(0, scheme);
        endpoint = endpoint.substr(scheme + 3);
    }
    // Drops a path but keeps the port: "store:9000/x" becomes "store:9000". Without a slash the
    // whole text is the host.
    m_strHost = endpoint.substr(0, endpoint.find('/'));
}

// The bucket becomes the first label of the host name: bucket "b" and key "a b" give "b.", the
// host and "/a%20b". The subresource is appended exactly as Send signs it.
std::string vqOssClient::UrlOf(const Call& call) const {
    std::string url = m_strScheme + "://" + (call.bucket.empty() ? "" : call.bucket + ".") + m_strHost + "/" +
                      escapeKey(call.key);
    return call.subresource.empty() ? url : url + "?" + call.subresource;
}

void vqOssClient::Prepare(vqHttpConnect& connection, const std::atomic<bool>* stop) {
    if (!m_strCaFile.empty())
        connection.setCaFile(m_strCaFile);
    if (!m_resolve.empty())
        connection.setResolveList(m_resolve);
    // Passed as a pointer, so the flag has to outlive the requests on this connection; with null
    // there is no flag to stop them.
    connection.abortFlag = stop;
    connection.setKeepAlive(true);
}

bool vqOssClient::Send(vqHttpConnect& connection, const Call& call, vqOssError* error) {
    vqOssSignedRequest signature;
    // Indexed by vqHttpRequest::Method, so the order must follow that enum; otherwise the
    // signature would name another verb than the request.
    static const char* const kVerbs[] = {"", "GET", "POST", "HEAD", "", "PUT"};
    signature.verb = kVerbs[call.method];
    signature.contentType = call.method == vqHttpRequest::PUT || call.method == vqHttpRequest::POST
                                ? kContentType
                                : "";
    // Taken once and used for both the signature and the Date header; two readings of the clock
    // could differ by a second and the signature would not match.
    signature.date = vqOssHttpDate(static_cast<long long>(std::time(nullptr)));
    if (!m_credentials.securityToken.empty())
        signature.ossHeaders.emplace_back("x-oss-security-token", m_credentials.securityToken);
    // Builds "/bucket/key?subresource" with the key unescaped, unlike in the URL: "/b/a
    // b?uploads".
    signature.resource.push_back('/');
    if (!call.bucket.empty())
        signature.resource.append(call.bucket).append("/");
    signature.resource.append(call.key);
    if (!call.subresource.empty())
        signature.resource.append("?").append(call.subresource);

    vqHttpRequest request;
    request.method = call.method;
    request.maxBodySize = 1 << 20;
    request.setUrl(UrlOf(call).c_str());
    request.setHeader("Date", signature.date.c_str());
    if (!m_credentials.securityToken.empty())
        request.setHeader("x-oss-security-token", m_credentials.securityToken.c_str());
    request.setHeader("Authorization",
                      vqOssAuthorization(m_credentials.keyId, m_credentials.keySecret, signature).c_str());
    // An empty PUT or POST has no body to bring the content type along, yet the signature covers
    // it, so it is set by hand in the other branch.
    if (call.body && call.size > 0)
        request.setRawBody(call.body, static_cast<int>(call.size));  // also sends the content type
    else if (!signature.contentType.empty())
        request.setHeader("Content-Type", kContentType);
    connection.sendReq(&request);
    // Integer division accepts 200 to 299. On success error is not touched, so callers go by the
    // return value.
    if (connection.result == 0 && connection.status / 100 == 2)
        return true;
    readError(connection, error);
    return false;
}

// Uses HEAD, which answers without the object's content. A 404 fills error too, although the
// result 0 is a definite answer.
int vqOssClient::ObjectExists(const std::string& bucket, const std::string& key, vqOssError* error) {
    vqHttpConnect connection;
    Prepare(connection, nullptr);
    Call call;
    call.method = vqHttpRequest::HEAD;
    call.bucket = bucket;
    call.key = key;
    if (Send(connection, call, error))
        return 1;
    // Only a 404 means "not there"; any other failure leaves the question open.
    return connection.result == 0 && connection.status == 404 ? 0 : -1;
}

bool vqOssClient::PutObject(const vqOssUploadRequest& request, int64_t size, vqOssError* error) {
    int64_t read = 0;
    std::unique_ptr<char, decltype(&std::free)> bytes(
        vq_read_file(request.localPath.c_str(), &read, 0, 0, 0, size), &std::free);
    // A short read means the file changed after its size was taken, and a cut-off object must not
    // be stored. An empty file has nothing to read, so a null buffer is accepted for it.
    if (size > 0 && (!bytes || read != size)) {
        *error = vqOssError{0, "FileUnreadable", "cannot read " + request.localPath};
        return false;
    }
    vqHttpConnect connection;
    Prepare(connection, request.stop);
    Call call;
    call.method = vqHttpRequest::PUT;
    call.bucket = request.bucket;
    call.key = request.key;
    call.body = bytes.get();
    call.size = size;
    if (!Send(connection, call, error))
        return false;
    // Reported once, after the store has accepted the object; a single PUT gives no steps in
    // between.
    if (request.progress)
        request.progress(size, size);
    return true;
}

bool vqOssClient::UploadObject(const vqOssUploadRequest& request, vqOssError* error) {
    if (request.bucket.empty() || request.key.empty()) {
        *error = vqOssError{0, "InvalidObjectName", "no bucket or object key"};
        return false;
    }
    int64_t size = vq_file_size(request.localPath.c_str());
    if (size < 0) {
        *error = vqOssError{0, "FileUnreadable", "cannot read " + request.localPath};
        return false;
    }
    // The limit is inclusive: with the default part size, 409600 bytes go in one PUT and 409601 in
    // parts.
    if (size <= request.partSize)
        return PutObject(request, size, error);
    vqOssMultipartUpload upload(*this, request, size);
    return upload.Run(error);
}
