// The platform's own web pages: a task-centre page listing the demo's tasks, which asks the client, through
// the page bridge, to refresh the user's tasks and says whether that worked; the customer-service page,
// which greets the user the client names in its query and tells the client whom it greeted; a page that
// reads the user's balances and the client's own information through the client's HTTP module; a page that
// asks the client for a lesson plan's preview pages, waiting while the platform converts it, and for a
// recorded lesson's stream; a practice page that looks up a word's translation, drives the digital pen and
// calls the math, shop and synthesizer modules.

#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoTasks.h"

#include <string>

namespace demo {
namespace {

// The tasks are the demo's own (kDemoTasks); the client's answer to the refresh only says whether they are current.
constexpr const char* kTaskCentreHead = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Task centre</title>
<style>body{font-family:sans-serif;margin:40px;color:#333;font-size:20px}h1{color:#079f98}li{margin:0 0 12px}
.meta,.done,#state{font-size:16px}.meta,#state{color:#888}.done{color:#079f98}</style>
</head><body><h1>Task centre</h1><p id="state">Checking your tasks...</p>
)";

constexpr const char* kTaskCentreScript = R"(</ul>
<script>
window.__onCallJS__ = function (text) {
  var message = JSON.parse(text);
  if (message.type !== 2 || message.callback !== 'refresh') return;
  var answer = JSON.stringify(message.params);
  document.getElementById('state').textContent = message.params && message.params.code === 0
      ? 'Your tasks are up to date.' : 'Your tasks could not be refreshed just now.';
  vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_',
                                       params: {event: 'demo_taskcentre_shown', param: {answer: answer}}}));
};
vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_', callback: 'refresh',
                                     params: {event: '_taskcenter_event', param: {type: 1}}}));
</script></body></html>
)";

// The query's values arrive percent-encoded one by one; the page shows them as text, never as markup.
constexpr const char* kServicePage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Customer service</title>
<style>body{font-family:sans-serif;margin:40px;color:#333}h1{color:#079f98}dt{color:#888}dd{margin:0 0 12px}</style>
</head><body><h1>Customer service</h1><p>Hello, <span id="name"></span>. How can we help?</p>
<dl><dt>User id</dt><dd id="u"></dd><dt>Login name</dt><dd id="m"></dd><dt>Picture</dt><dd id="l"></dd></dl>
<script>
var query = new URLSearchParams(location.search);
var identity = {u: query.get('u'), m: query.get('m'), n: query.get('n'), l: query.get('l'),
                names: query.getAll('u').length};
document.getElementById('name').textContent = identity.n;
['u', 'm', 'l'].forEach(function (key) { document.getElementById(key).textContent = identity[key]; });
vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_',
                                     params: {event: 'demo_service_identity', param: identity}}));
</script></body></html>
)";

// Each fetch answer arrives under its own callback; both go back to the client in one page event.
constexpr const char* kHttpInfoPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Balances</title>
<style>body{font-family:sans-serif;margin:40px;color:#333}h1{color:#079f98}</style>
</head><body><h1>Balances</h1><p id="state">Asking the client...</p>
<script>
var answers = {};
function fetchThrough(callback, url) {
  vqBridge.postMessage(JSON.stringify({type: 1, callback: callback, module: 'HttpInfo', method: 'fetch',
                                       params: {url: url}}));
}
window.__onCallJS__ = function (text) {
  var message = JSON.parse(text);
  if (message.type !== 2) return;
  answers[message.callback] = message.params;
  if (!answers.assets || !answers.client) return;
  document.getElementById('state').textContent = 'Done';
  vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_',
                                       params: {event: 'demo_httpinfo_done', param: answers}}));
};
fetchThrough('assets', location.origin + '/rest/asset/userasset.ashx');
fetchThrough('client', 'miniserver://getappinfo');
</script></body></html>
)";

// A preview still being converted is asked for again; both answers go back to the client in one event.
constexpr const char* kDocumentsPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Lesson plan</title>
<style>body{font-family:sans-serif;margin:40px;color:#333}h1{color:#079f98}</style>
</head><body><h1>Lesson plan</h1><p id="state">Asking the client...</p>
<script>
var answers = {asked: 0};
function ask(callback, method, params) {
  vqBridge.postMessage(JSON.stringify({type: 1, callback: callback, module: 'HttpInfo', method: method,
                                       params: params}));
}
function askPreview() {
  answers.asked++;
  ask('preview', 'queryPreviewDoc', {resname: 'lessonplan.pdf'});
}
window.__onCallJS__ = function (text) {
  var message = JSON.parse(text);
  if (message.type !== 2) return;
  if (message.callback === 'preview' && message.params.code === 2 && answers.asked < 10) {
    setTimeout(askPreview, 50);
    return;
  }
  answers[message.callback] = message.params;
  if (!answers.preview || !answers.video) return;
  document.getElementById('state').textContent = 'Done';
  vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_',
                                       params: {event: 'demo_documents_done', param: answers}}));
};
askPreview();
ask('video', 'getResourceLocalUrl', {resname: 'video:lesson-hls-1.mp4'});
</script></body></html>
)";

// Speech, pen, math, shop and synthesizer modules; every answer goes back to the client in one page event
// once the pen's first stroke point arrived.
constexpr const char* kSpeechPenPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Word and pen practice</title>
<style>body{font-family:sans-serif;margin:40px;color:#333}h1{color:#079f98}</style>
</head><body><h1>Word and pen practice</h1><p id="word">Looking up a word...</p><p id="pen">Waiting for the pen...</p>
<script>
var answers = {pen: []};
function ask(callback, module, method, params) {
  vqBridge.postMessage(JSON.stringify({type: 1, callback: callback, module: module, method: method,
                                       params: params}));
}
function finish() {
  if (!answers.word || !answers.judge || !answers.status || !answers.settings || !answers.shop) return;
  if (!answers.pen.some(function (event) { return JSON.parse(event.data).code === 3; })) return;
  ask('close', 'DigitalPen', 'CloseDigitalPen', {});
  vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_',
                                       params: {event: 'demo_wordpen_done', param: answers}}));
}
window.__onCallJS__ = function (text) {
  var message = JSON.parse(text);
  if (message.type !== 2) return;
  if (message.callback === 'pen') {
    if (message.params.data) answers.pen.push(message.params); else answers.init = message.params;
    if (message.params.data) document.getElementById('pen').textContent = 'The pen wrote.';
  } else {
    answers[message.callback] = message.params;
  }
  if (message.callback === 'word' && message.params.data)
    document.getElementById('word').textContent = 'apple: ' + message.params.data.cn;
  finish();
};
ask('word', 'speechInfo', 'getTranslationFromWord', {word: 'apple'});
ask('judge', 'MathProblem', 'judgeMathProblem', {image: ''});
ask('settings', 'SpeechSynthesizer', 'settings', {});
ask('pen', 'DigitalPen', 'InitDigitalPen', {CompanyType: 1});
ask('start', 'DigitalPen', 'Start', {});
ask('status', 'DigitalPen', 'SetDigitalPenStatus', {type: 9});
ask('shop', 'vqTaobao', 'login', {});
</script></body></html>
)";

DemoReply pageReply(const std::string& page) {
    DemoReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = page;
    return reply;
}

DemoReply taskCentrePage(const DemoRequest&, DemoContext&) {
    std::string page = std::string(kTaskCentreHead) + "<ul>\n";
    for (const DemoTask& task : kDemoTasks)
        page += std::string("<li><b>") + task.title + "</b><br><span class=\"" + (task.done ? "done" : "meta") +
                "\">" + task.state + "</span></li>\n";
    return pageReply(page + kTaskCentreScript);
}

DemoReply servicePage(const DemoRequest&, DemoContext&) {
    return pageReply(kServicePage);
}

DemoReply httpInfoPage(const DemoRequest&, DemoContext&) {
    return pageReply(kHttpInfoPage);
}

DemoReply speechPenPage(const DemoRequest&, DemoContext&) {
    return pageReply(kSpeechPenPage);
}

DemoReply documentsPage(const DemoRequest&, DemoContext&) {
    return pageReply(kDocumentsPage);
}

}  // namespace

void AddWebAppRoutes(DemoRouter& router) {
    router.add("GET", "/webapps/taskcenter/index.html", DemoAccess::Public, taskCentrePage);
    router.add("GET", "/webapps/service/index.html", DemoAccess::Public, servicePage);
    router.add("GET", "/webapps/balances/index.html", DemoAccess::Public, httpInfoPage);
    router.add("GET", "/webapps/wordpen/index.html", DemoAccess::Public, speechPenPage);
    router.add("GET", "/webapps/lessonplan/index.html", DemoAccess::Public, documentsPage);
}

}  // namespace demo
