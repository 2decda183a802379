// A platform page that asks the client who is signed in: the user's record, names it waits for, the
// school's job titles and its department tree, and the ad slot of its place, each through the client's
// page modules; the answers go back to the client in one page event.

#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

constexpr const char* kSessionPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Who am I</title>
<style>body{font-family:sans-serif;margin:40px;color:#333}h1{color:#079f98}</style>
</head><body><h1>Who am I</h1><p id="state">Asking the client...</p>
<script>
var asked = {};
var answers = {};
function ask(callback, module, method, params) {
  asked[callback] = true;
  vqBridge.postMessage(JSON.stringify({type: 1, callback: callback, module: module, method: method,
                                       params: params}));
}
window.__onCallJS__ = function (text) {
  var message = JSON.parse(text);
  if (message.type !== 2 || !asked[message.callback]) return;
  answers[message.callback] = message.params;
  if (Object.keys(answers).length < Object.keys(asked).length) return;
  var user = answers.user.info || {};
  document.getElementById('state').textContent = 'Signed in as ' + user.nickname;
  vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_',
                                       params: {event: 'demo_session_page_done', param: answers}}));
};
ask('user', 'UserInfo', 'getUserInfo', {});
ask('names', 'UserInfo', 'getUserNickname', {users: [2016], wait: 1});
ask('titles', 'DepartmentInfo', 'getDepartRoleList', {});
ask('school', 'DepartmentInfo', 'getDepartmentInfo', {id: 1});
ask('ad', 'ADInfo', 'createADObject', {appid: 1005, subid: 0, page: 1});
</script></body></html>
)";

DemoReply sessionPage(const DemoRequest&, DemoContext&) {
    DemoReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = kSessionPage;
    return reply;
}

}  // namespace

void AddSessionPageRoutes(DemoRouter& router) {
    router.add("GET", "/webapps/session/index.html", DemoAccess::Public, sessionPage);
}

}  // namespace demo
