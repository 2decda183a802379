#pragma once

// The application's face for features, the API and login HTTP clients. Every header of the face offers
// free functions of namespace vqApp under the names the application object has; without that object
// (before it is built and after it is gone) they answer null, empty, false or 0 and do nothing.

#include "app/public/vqApiSvr.h"
#include "app/public/vqKeyValueStore.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCObject;
}  // namespace cocos2d
class CVQHttpClient;
class vqApiSvr;
struct vqHostPort;

namespace vqApp {

// The server table and the shared clients of the API server (GetApiSvr()->GetApiSocket()).
vqApiSvr* GetApiSvr();
// The API server's shared client; null without one (then nothing is sent).
CVQHttpClient* GetApiClient();
// The server of a kind (0 API, 2 file, 5 main, ...); null for a kind without one.
const vqHostPort* GetServer(int index, bool upload);
// The API server's entry of the settings; an empty entry without the application.
const vqHostPort& GetApiServerEntry();
// The classroom relay of section "setting" ("ClassroomRelay", port 12000 unless named); no host when the
// deployment names none.
vqHostPort GetClassroomRelayEntry();
// A started client of the entry with threadCount workers; null on failure. ReleaseHttpClient lets it go.
CVQHttpClient* CreateHttpClient(const vqHostPort& entry, int threadCount);
// A started client of the login server with one worker and the user's token as its session cookie.
CVQHttpClient* CreateLoginHttpClient();
// Stops a client made above and lets it go; false when a worker did not end in time (the client is kept,
// stopped and without callbacks, until it has). Works with or without the application.
bool ReleaseHttpClient(CVQHttpClient* client);
// The servers the network check tries, in its order: the identity server, the upload, image, file,
// instant-messaging and payment servers, then the apps' own; empty without the application.
std::vector<vqNetCheckDomain> GetNetCheckDomains();
// Whether the http(s) address names a host of the server table, where the login token may go.
bool IsPlatformAddress(const std::string& url);
// Drops the target's requests on the application's shared clients.
void CancelRequestsOf(cocos2d::CCObject* target);
// Reads a small text the server keeps for this client: the callback answers, with -1 at once when no
// request could be sent. Without the application: false and no answer. appId 0: the lobby's own (11).
bool GetServerValue(const char* key, cocos2d::CCObject* target, SEL_vqKeyValueCallBack callback,
                    void* userData, int appId = 0);

}  // namespace vqApp
