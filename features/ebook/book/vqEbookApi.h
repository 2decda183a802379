#pragma once

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"

class CVQHttpClient;

// The API server's client that the textbook's requests go through; null before the sign-in.
inline CVQHttpClient* EbookApiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}
