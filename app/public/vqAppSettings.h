#pragma once

// The application's face for features, the settings documents and the facts of this client. Every header
// of the face offers free functions of namespace vqApp under the names the application object has;
// without that object (before it is built and after it is gone) they answer null, empty, false or 0 and
// do nothing.

#include <cstdint>
#include <string>

class vqJson;

namespace vqApp {

// The shared settings document of every user, and writing it back.
vqJson* GetShareSettings();
bool SaveShareSettings();
// Puts the shared settings' "net" section in force: the shared connection handle, the DNS cache time, and
// the time-out and connection count of the next request.
void ApplyNetSettings();
// The signed-in user's settings document (null without a user), and writing it back.
vqJson* GetUserSettings();
bool SaveUserSettings();
// Sends the sound switch of the user's settings to the platform ("sound"); false when it was not sent.
bool SaveSoundSetting(const char* value);
// The personalised-ads switch of the student program, kept in the shared settings; the parent program has
// none: it reads false and stores nothing.
bool IsPersonalisedAdOn();
void SetAdPersonalRecommend(bool on);
int GetAppId();
int GetClientVersion();
int GetDeviceKind();
// The open platform's sign-in for partner apps ("/authorize" on its server of the server table).
std::string GetAuthorizeUrl();
// The "market" of the market document "appmarket.json" read at start; "" without the file or the member.
std::string GetMarketName();
std::string GetDeviceName();
// The server's pay switch and the launch mode both allow paying.
bool IsPayEnabled();
bool IsLandscape();
// "-super-editor" was on the program's command line. A client-side gate only: the lesson server decides
// what may be changed.
bool IsSuperEditor();
// The share server's address from the settings.
std::string GetShareServer();
// Its host alone: the settings may name the share server with its scheme.
std::string GetShareServerHost();
// The login reply's template of a blog's web page ("var.share.blog.web"); empty without a session.
std::string GetBlogShareUrl();
// The same for a reading blog ("var.share.reader.react.web").
std::string GetReaderShareUrl();
// The province whose pupils and parents the client shows no add-friend or comment entries (the setting
// "RegionRuleProvince", 440000 by default).
int GetRegionRuleProvince();
// The speech engine the server's client switches choose for the session; fallback without a session.
int GetSpeechProvider(int fallback);

// Per-chat settings by session key in the signed-in user's settings, written at once. Without a user,
// or while a login runs, they answer the defaults (not on top, notifying, default background) and the
// on-top and notification setters store nothing.
int64_t GetSessionStickTime(const std::string& key);
void SetSessionStick(const std::string& key, bool on);
bool IsRingOn(const std::string& key);
void SetRingOn(const std::string& key, bool on);
std::string GetChatBackground(const std::string& key);
void SetChatBackground(const std::string& key, const std::string& path);

}  // namespace vqApp
