#pragma once

#include "tools/stats-server/ServerOptions.h"

#include <httplib.h>

#include <functional>
#include <string>

namespace stats {

// An httplib server that holds each client to the limits: a whole request within its time, headers
// within their size, idle keep-alive connections closed, a deep listen queue and a large worker pool.
// The library alone times out single reads only, so a client sending a header line every few seconds
// could keep a worker forever.
class GuardedHttpServer final : public httplib::Server {
public:
    using LogSink = std::function<void(const std::string&)>;

    GuardedHttpServer(const ServerLimits& limits, LogSink log);

    // Deepens the listen queue of a bound socket; false when the system refuses.
    bool ApplyListenBacklog();

private:
    // httplib hands every accepted connection to this on a worker; it replaces the library's own loop.
    bool process_and_close_socket(socket_t sock) override;
    [[nodiscard]] bool IsStopping() const;

    ServerLimits limits;
    LogSink log;
};

} // namespace stats
