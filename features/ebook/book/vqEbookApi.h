#pragma once

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"

class CVQHttpClient;

// The API server's client that the textbook's requests go through; null before the sign-in.
inline CVQHttpClient* EbookApiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

// Textbook administrators, who edit and audit books: the first zone in which the user holds the power of
// app 1175 is zone 0.
inline bool IsEbookAdmin() {
    constexpr int kTextbookApp = 1175;
    return GetSessionDataServices().GetFirstPowerZone(kTextbookApp, true) == 0;
}
