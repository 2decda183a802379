#pragma once

namespace os::net {

// Some interface that is up and running holds an address other than a loopback one.
bool HasLiveNetwork();

}  // namespace os::net
