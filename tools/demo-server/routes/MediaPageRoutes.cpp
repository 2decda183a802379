// A platform page that shows a GIF picture frame by frame and plays a short sound through the client's
// GifObject and AudioPlayer modules: it opens the seeded picture, asks its frame count, size and one frame
// as a file, then opens the seeded sound, pauses it once it plays, asks its position and closes it; all
// the client's answers go back to the client in one page event.

#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

constexpr const char* kMediaPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Picture and sound</title>
<style>body{font-family:sans-serif;margin:40px;color:#333}h1{color:#079f98}</style>
</head><body><h1>Picture and sound</h1><p id="state">Asking the client...</p>
<script>
var answers = {gif: {}, sound: []};
var paused = false;
function call(callback, module, method, params) {
  vqBridge.postMessage(JSON.stringify({type: 1, callback: callback, module: module, method: method,
                                       params: params}));
}
function done() {
  document.getElementById('state').textContent = 'Done';
  vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_',
                                       params: {event: 'demo_media_done', param: answers}}));
}
function onPicture(report) {
  answers.gif[report.type] = report;
  if (report.type === 'open') {
    if (report.code !== 0) return done();
    call('gif', 'GifObject', 'getFrameCount', {id: report.id});
    call('gif', 'GifObject', 'getGifDimension', {id: report.id});
    call('gif', 'GifObject', 'getGifFrameImage', {id: report.id, index: 1});
  } else if (report.type === 'getGifFrameImage') {
    call('sound', 'AudioPlayer', 'open', {res: 'file:demo-chime.mp3'});
  }
}
function onSound(report) {
  answers.sound.push(report.status);
  if (report.status === 'playing' && !paused) {
    paused = true;
    call('sound', 'AudioPlayer', 'pause', {id: report.id});
  } else if (report.status === 'pause') {
    call('sound', 'AudioPlayer', 'getPos', {id: report.id});
  } else if (report.status === 'getpos') {
    call('sound', 'AudioPlayer', 'close', {id: report.id});
  } else if (report.status === 'closed' || report.status === 'failed') {
    done();
  }
}
window.__onCallJS__ = function (text) {
  var message = JSON.parse(text);
  if (message.type !== 2) return;
  if (message.callback === 'gif') onPicture(message.params);
  else if (message.callback === 'sound') onSound(message.params);
};
call('gif', 'GifObject', 'open', {res: 'image:demo-stars.gif'});
</script></body></html>
)";

DemoReply mediaPage(const DemoRequest&, DemoContext&) {
    DemoReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = kMediaPage;
    return reply;
}

}  // namespace

void AddMediaPageRoutes(DemoRouter& router) {
    router.add("GET", "/webapps/gallery/index.html", DemoAccess::Public, mediaPage);
}

}  // namespace demo
