#pragma once

#include <string>
#include <utility>
#include <vector>

// The object store's request signature: "OSS <key id>:" + Base64(HMAC-SHA1(secret, verb, Content-MD5,
// Content-Type, Date, the "x-oss-" headers lower-cased and sorted as "name:value\n", then the resource
// "/<bucket>/<key>" with its sub-resource query)).
struct vqOssSignedRequest {
    std::string verb;
    std::string contentMd5;
    std::string contentType;
    std::string date;
    std::vector<std::pair<std::string, std::string>> ossHeaders;
    std::string resource;
};

std::string vqOssStringToSign(const vqOssSignedRequest& request);
std::string vqOssAuthorization(const std::string& keyId, const std::string& secret,
                               const vqOssSignedRequest& request);
// An HTTP date ("Sun, 22 Nov 2015 08:16:38 GMT") of a Unix time.
std::string vqOssHttpDate(long long unixTime);
