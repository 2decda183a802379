#pragma once

#include "base/vqJson.h"
#include "runtime/CThreadObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One application message of a phone, as the relay threads hand it to the UI thread: the message, the
// payload that "_extdata" decoded to (its length is the decoded byte count, never the phone's "extdata")
// and the phone's client id. The receiver may move both out; what is left goes with the result.
struct vqPhoneMessage : CThreadObject::Disposable {
    std::unique_ptr<vqJson> message;
    std::vector<uint8_t> payload;
    std::string clientId;

    int GetCode() const { return message ? message->getInt("cmd", 0) : 0; }
};

// Reads the "msg" text of a relay envelope as a phone message; false when it holds no JSON object or
// its "_extdata" is not Base64.
bool ReadPhoneMessage(vqJson& envelope, vqPhoneMessage* out);
// Base64 with "=" padding only; false for any other character or a length that is not a multiple of 4.
bool DecodeStrictBase64(const char* text, std::vector<uint8_t>* out);
