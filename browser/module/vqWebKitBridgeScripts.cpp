/*
 * Builds the JavaScript that moves texts between a page and the native side. A text leaves through
 * the page script's postMessage and the bridge script's handler call; it arrives through
 * DeliveryScript, which hands it to the page script's listener. The attribute and event names must
 * stay the same in all three scripts.
 */
#include "browser/module/vqWebKitBridgeScripts.h"

#include <cstdio>

namespace vqWebKitBridgeScripts {

const char* PageWorldScript() {
    // dispatchEvent runs its listeners before it returns, so each text is read and removed before
    // the next can overwrite the attribute.
    return R"JS((function () {
  var root = document.documentElement;
  var toNative = 'data-vqbridge-out', toPage = 'data-vqbridge-in';
  Object.defineProperty(window, 'vqBridge', {value: Object.freeze({
    postMessage: function (text) {
      root.setAttribute(toNative, String(text));
      document.dispatchEvent(new Event('vqbridge-out'));
    }
  })});
  document.addEventListener('vqbridge-in', function () {
    var text = root.getAttribute(toPage);
    root.removeAttribute(toPage);
    if (text !== null && typeof window.__onCallJS__ === 'function') window.__onCallJS__(text);
  });
})();)JS";
}

const char* BridgeWorldScript() {
    return R"JS((function () {
  var root = document.documentElement;
  document.addEventListener('vqbridge-out', function () {
    var text = root.getAttribute('data-vqbridge-out');
    root.removeAttribute('data-vqbridge-out');
    if (text !== null)
      window.webkit.messageHandlers.vqBridge.postMessage({origin: String(location.href), text: text});
  });
})();)JS";
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
            out += escaped;
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The origin is compared when the script runs, since the document may have changed by then. The
// second comparison, without query and fragment, serves local files.
std::string DeliveryScript(const std::string& expectedOrigin, const std::string& text) {
    return "(function (origin, text) {\n"
           "  if (location.origin !== origin && location.href.split(/[?#]/)[0] !== origin) return;\n"
           "  document.documentElement.setAttribute('data-vqbridge-in', text);\n"
           "  document.dispatchEvent(new Event('vqbridge-in'));\n"
           "})(" +
           Quoted(expectedOrigin) + ", " + Quoted(text) + ");";
}

}  // namespace vqWebKitBridgeScripts
