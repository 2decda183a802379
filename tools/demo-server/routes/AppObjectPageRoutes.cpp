// A platform page that works with the client's app module: it asks the status of the notices app, keeps a
// draft in the app's storage and reads it back, stores a picture it made in the client's download folder
// and asks whether the client has it, and reports the part of a recorded lesson the user watched, which
// the client sends to the platform; all the client's answers go back to the client in one page event.

#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

constexpr const char* kAppObjectPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Lesson notes</title>
<style>body{font-family:sans-serif;margin:40px;color:#333}h1{color:#079f98}</style>
</head><body><h1>Lesson notes</h1><p id="state">Asking the client...</p>
<script>
var answers = {};
var steps = [
  ['status', 'getAppStatus', function () { return {appid: 1005}; }],
  ['save', 'saveObjectToLocalStorage', function () { return {appid: 1005, key: 'draft', object: {page: 3, text: 'x'}}; }],
  ['load', 'getObjectFromLocalStorage', function () { return {appid: 1005, key: 'draft'}; }],
  ['store', 'copyDataToPath', function () { return {data: 'data:image/png;base64,iVBORw0KGgo=', path: '/res/image'}; }],
  ['cached', 'resInLocal', function () { return {resName: answers.store.res}; }],
  ['watched', 'addWatchProgress', function () {
     return {resname: 'lesson-9.mp4', progress: '3F', watchCnt: 1, curSecond: 120, forceUpdate: true}; }]
];
function next(at) {
  if (at === steps.length) {
    document.getElementById('state').textContent = 'Done';
    vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_',
                                         params: {event: 'demo_appobject_done', param: answers}}));
    return;
  }
  vqBridge.postMessage(JSON.stringify({type: 1, callback: steps[at][0], module: 'theAppObject',
                                       method: steps[at][1], params: steps[at][2]()}));
}
window.__onCallJS__ = function (text) {
  var message = JSON.parse(text);
  if (message.type !== 2) return;
  answers[message.callback] = message.params;
  for (var at = 0; at < steps.length; ++at)
    if (steps[at][0] === message.callback) next(at + 1);
};
next(0);
</script></body></html>
)";

DemoReply appObjectPage(const DemoRequest&, DemoContext&) {
    DemoReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = kAppObjectPage;
    return reply;
}

}  // namespace

void AddAppObjectPageRoutes(DemoRouter& router) {
    router.add("GET", "/webapps/lessonnotes/index.html", DemoAccess::Public, appObjectPage);
}

}  // namespace demo
