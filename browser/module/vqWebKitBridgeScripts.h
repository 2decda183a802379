#pragma once

#include <string>

// The scripts that carry the page channel. Both run in the top frame only: one in the page's world that
// defines window.vqBridge.postMessage and calls the page's "__onCallJS__", and one in the bridge's own
// script world, which alone reaches the native message handler and stamps each text with the address of
// the document that sent it. Texts cross between the worlds through an attribute of the document element.
namespace vqWebKitBridgeScripts {

constexpr const char* kWorld = "vqbridge";
constexpr const char* kHandler = "vqBridge";

const char* PageWorldScript();
const char* BridgeWorldScript();
// A script for the bridge's world that hands text to the page's "__onCallJS__" only while the top document
// still has the expected origin.
std::string DeliveryScript(const std::string& expectedOrigin, const std::string& text);
// The text as a JavaScript string literal; line and paragraph separators are escaped too.
std::string Quoted(const std::string& text);

}  // namespace vqWebKitBridgeScripts
