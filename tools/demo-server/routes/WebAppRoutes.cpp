// The platform's own web pages: a small task-centre page that asks the client, through the page bridge,
// to refresh the user's tasks and shows the client's answer.

#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

constexpr const char* kTaskCentrePage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Task centre</title>
<style>body{font-family:sans-serif;margin:40px;color:#333}h1{color:#079f98}#answer{font-size:20px}</style>
</head><body><h1>Task centre</h1><p id="answer">Asking the client...</p>
<script>
window.__onCallJS__ = function (text) {
  var message = JSON.parse(text);
  if (message.type !== 2 || message.callback !== 'refresh') return;
  var answer = JSON.stringify(message.params);
  document.getElementById('answer').textContent = 'The client answered ' + answer;
  vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_',
                                       params: {event: 'demo_taskcentre_shown', param: {answer: answer}}}));
};
vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_', callback: 'refresh',
                                     params: {event: '_taskcenter_event', param: {type: 1}}}));
</script></body></html>
)";

DemoReply taskCentrePage(const DemoRequest&, DemoContext&) {
    DemoReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = kTaskCentrePage;
    return reply;
}

}  // namespace

void AddWebAppRoutes(DemoRouter& router) {
    router.add("GET", "/webapps/taskcenter/index.html", DemoAccess::Public, taskCentrePage);
}

}  // namespace demo
