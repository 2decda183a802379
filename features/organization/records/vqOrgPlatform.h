#pragma once

class CVQHttpClient;
class vqHttpResponse;
class vqJson;

// What the organisation requests share of the application: the API client, the current school, the
// signed-in user and the reading of the platform's replies.
namespace vqOrgPlatform {

// The API server's shared client; null when there is none (nothing is then sent).
CVQHttpClient* ApiClient();
// The zone id of the user's current school, 0 without one.
int CurrentSchoolId();
int LoginUserId();
// The reply when the transfer gave 200 and the body is JSON, its result ("result", else "code", else -1)
// written as "result"; null otherwise. The reply belongs to the response.
vqJson* ParsedReply(int status, vqHttpResponse* response);
// The parsed reply whose result is 0; null otherwise.
vqJson* GoodReply(int status, vqHttpResponse* response);
// Shows the reply's "msg" (the unknown-error text without one) in an OK box.
void ShowReplyMessage(vqJson* reply);
// Shows why a request failed: the reply's message, or the transfer's error when none came back.
void ShowFailure(int status, vqHttpResponse* response);
// Hands a definition the platform answered with ("data"."organ_define") to the department tree in replace
// mode; false when the reply carries none the tree takes.
bool ReloadTreeFrom(vqJson* reply);

}  // namespace vqOrgPlatform
