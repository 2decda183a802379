#pragma once

#include "app/accounts/vqSealedText.h"

#include <string>

class vqJson;

// Keeps the login token of the shared settings document off the disk in clear. On disk "LoginUserInfo"
// holds it sealed as "logintoken_sealed" beside an empty "logintoken"; in memory "logintoken" holds it in
// clear and the sealed member is absent.
class vqLoginTokenSeal {
public:
    // Not owned; may be null (no token is kept then).
    explicit vqLoginTokenSeal(os::DataProtection* protector) : m_sealed(protector) {}

    // Opens the sealed token of a document just read (empty when it cannot be opened). True when the
    // document held its token in clear, as older versions wrote it: it is to be saved again at once.
    bool OpenToken(vqJson* settings) const;
    // The document's text as it goes to disk. A token that cannot be sealed is left out: its user logs in
    // again. False, with nothing written to text, when the document cannot be copied.
    bool TextForDisk(const vqJson& settings, std::string* text) const;

private:
    vqSealedText m_sealed;
};
