/*
 * Serves the connections httplib hands over, one per worker at a time, under time and size limits
 * of its own. process_and_close_socket waits for a request's first byte, calls BeginRequest to
 * reset the deadline and the header count, and lets process_request read and write through a
 * ClientStream. The stream keeps the first fault it meets and fails the reads after it, so httplib
 * cannot go on with that request. The loop then finds the fault, logs it if the client was too
 * slow or its headers too large, and closes the socket.
 */
#include "tools/stats-server/GuardedHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace stats {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr char kHeadersTooLarge[] = "HTTP/1.1 431 Request Header Fields Too Large\r\n"
                                    "Content-Type: text/plain\r\n"
                                    "Content-Length: 26\r\n"
                                    "Connection: close\r\n\r\n"
                                    "request headers too large\n";

// True when the socket is ready for events within the wait (rounded up to whole milliseconds).
bool Ready(int sock, short events, Clock::duration wait)
{
    // Rounding up keeps a remainder such as 0.4 ms from becoming a poll of 0 ms, which would
    // report a timeout early. A negative wait, from a deadline already past, becomes 0 and only
    // asks for the present state.
    auto ms = std::chrono::ceil<milliseconds>(std::max(wait, Clock::duration::zero())).count();
    pollfd entry { sock, events, 0 };
    int result = 0;
    do {
        result = poll(&entry, 1, static_cast<int>(std::min<int64_t>(ms, 24 * 3600 * 1000)));
    } while (result < 0 && errno == EINTR);
    // A hang-up or socket error also makes poll return above 0, so the recv or send that follows
    // is what finds it.
    return result > 0;
}

void AddressOf(int sock, bool peer, std::string& ip, int& port)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? getpeername(sock, raw, &length) : getsockname(sock, raw, &length)) != 0)
        return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// One client connection as httplib reads and writes it, with a deadline for each whole request and a
// limit on the bytes before the blank line that ends its headers.
class ClientStream final : public httplib::Stream {
public:
    enum class Fault { None, Closed, ReadTimedOut, TooSlow, HeadersTooLarge };

    ClientStream(int sock, const ServerLimits& limits)
        : sock(sock)
        , limits(limits)
    {
    }

    // Restarts the clock and the header count but keeps the buffer, whose unread bytes may already
    // be the start of this request.
    void BeginRequest()
    {
        deadline = Clock::now() + limits.requestTimeout;
        headerBytes = 0;
        matched = 0;
        inHeaders = true;
    }

    [[nodiscard]] Fault Failure() const { return fault; }
    [[nodiscard]] bool HasBuffered() const { return offset < filled; }

    bool is_readable() const override
    {
        return HasBuffered()
            || Ready(sock, POLLIN, std::min<Clock::duration>(limits.readTimeout, deadline - Clock::now()));
    }

    bool is_writable() const override { return Ready(sock, POLLOUT, limits.writeTimeout); }

    ssize_t read(char* ptr, size_t size) override
    {
        // Once a fault is set, later reads fail too, even with bytes left in the buffer.
        if (fault != Fault::None || (!HasBuffered() && !Fill()))
            return -1;
        // Hands out no more than is buffered. Counting comes before copying, so a chunk that
        // breaks the header limit is not delivered.
        size_t count = std::min(size, filled - offset);
        if (inHeaders && !CountHeaderBytes(count))
            return -1;
        std::copy_n(buffer + offset, count, ptr);
        offset += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        // After a refusal written here, whatever httplib answers on top would only garble it.
        if (fault == Fault::HeadersTooLarge || !is_writable())
            return -1;
        ssize_t sent = 0;
        do {
            sent = send(sock, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        AddressOf(sock, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        AddressOf(sock, false, ip, port);
    }
    socket_t socket() const override { return sock; }

private:
    // Refills the used-up buffer with one recv, waiting for the shorter of the read timeout and
    // the time left for the request. With a timeout of 5 s and 2 s left it waits 2 s, and running
    // out is then TooSlow, not ReadTimedOut.
    bool Fill()
    {
        auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            fault = Fault::TooSlow;
            return false;
        }
        if (!Ready(sock, POLLIN, std::min<Clock::duration>(limits.readTimeout, left))) {
            fault = Clock::now() >= deadline ? Fault::TooSlow : Fault::ReadTimedOut;
            return false;
        }
        ssize_t got = 0;
        do {
            got = recv(sock, buffer, sizeof buffer, 0);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            fault = Fault::Closed;
            return false;
        }
        offset = 0;
        filled = static_cast<size_t>(got);
        return true;
    }

    // Counts the next bytes handed out while the headers last; false (after answering 431) when they
    // run over the limit.
    bool CountHeaderBytes(size_t count)
    {
        static constexpr char kEnd[] = "\r\n\r\n";
        for (size_t i = 0; i < count && inHeaders; ++i) {
            char c = buffer[offset + i];
            // matched is the length of the end marker seen so far. After CR LF CR, another CR
            // cannot continue the marker but may begin it anew, so the count falls to 1; other
            // bytes that do not fit set it to 0.
            matched = c == kEnd[matched] ? matched + 1 : (c == '\r' ? 1 : 0);
            inHeaders = matched < 4;
            // Headers of exactly maxHeaderBytes pass and one byte more is refused. Bytes after the
            // blank line are not counted, since the loop ends with inHeaders.
            if (++headerBytes > limits.maxHeaderBytes) {
                send(sock, kHeadersTooLarge, sizeof kHeadersTooLarge - 1, MSG_NOSIGNAL);
                fault = Fault::HeadersTooLarge;
                return false;
            }
        }
        return true;
    }

    int sock;
    const ServerLimits& limits;
    // Already due at construction, so a read before BeginRequest fails as TooSlow.
    Clock::time_point deadline = Clock::now();
    Fault fault = Fault::None;
    char buffer[4096] = {};
    size_t offset = 0;
    size_t filled = 0;
    size_t headerBytes = 0;
    size_t matched = 0;
    bool inHeaders = true;
};

// Lets the client read a refusal before the connection goes: closing with its request still unread
// would reset the connection and could destroy the answer on its way.
void CloseAfterRefusal(int sock)
{
    shutdown(sock, SHUT_WR);
    char discard[4096];
    size_t drained = 0;
    auto until = Clock::now() + milliseconds(500);
    // Stops at 64 KiB, after half a second or when the client closes, whichever comes first, so a
    // client that keeps sending cannot hold the worker.
    while (drained < 64 * 1024 && Ready(sock, POLLIN, until - Clock::now())) {
        ssize_t got = recv(sock, discard, sizeof discard, 0);
        if (got <= 0)
            break;
        drained += static_cast<size_t>(got);
    }
}

} // namespace

GuardedHttpServer::GuardedHttpServer(const ServerLimits& limits, LogSink log)
    : limits(limits)
    , log(std::move(log))
{
    const size_t workers = static_cast<size_t>(std::max(1, limits.workers));
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    auto seconds = [](milliseconds duration) { return static_cast<time_t>(duration.count() / 1000); };
    // 2500 ms becomes 2 s and 500000 microseconds.
    auto micros = [](milliseconds duration) { return static_cast<time_t>(duration.count() % 1000 * 1000); };
    set_read_timeout(seconds(limits.readTimeout), micros(limits.readTimeout));
    set_write_timeout(seconds(limits.writeTimeout), micros(limits.writeTimeout));
    // Whole seconds, and at least 1, as 500 ms would otherwise become 0. The loop in
    // process_and_close_socket times idling by limits.keepAliveTimeout itself.
    set_keep_alive_timeout(std::max<time_t>(1, seconds(limits.keepAliveTimeout)));
}

bool GuardedHttpServer::ApplyListenBacklog()
{
    // Listening again on a bound socket only changes the length of its queue.
    return svr_sock_ != INVALID_SOCKET && ::listen(svr_sock_, limits.listenBacklog) == 0;
}

bool GuardedHttpServer::IsStopping() const
{
    // httplib's stop() gives the listening socket this value, so workers can notice it while they
    // wait.
    return svr_sock_ == INVALID_SOCKET;
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock)
{
    int yes = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    ClientStream stream(sock, limits);
    bool ok = false;
    for (size_t served = 0; served < keep_alive_max_count_; ++served) {
        // A new client gets a read's time for its first byte, one that was served only the shorter idle
        // time; both are checked in short steps, so that stopping the server need not wait them out.
        auto idleUntil = Clock::now() + (served == 0 ? limits.readTimeout : limits.keepAliveTimeout);
        // A client may send its next request along with the last one; those bytes sit in the
        // stream's buffer, where poll would not see them.
        bool arrived = stream.HasBuffered();
        while (!arrived && !IsStopping() && Clock::now() < idleUntil)
            arrived
                = Ready(sock, POLLIN, std::min<Clock::duration>(milliseconds(50), idleUntil - Clock::now()));
        if (!arrived || IsStopping())
            break;

        stream.BeginRequest();
        bool connectionClosed = false;
        // The second argument marks the last request allowed, so that its answer announces the
        // close: with a maximum of 5, that is served == 4.
        ok = process_request(stream, served + 1 == keep_alive_max_count_, connectionClosed, nullptr);
        if (stream.Failure() != ClientStream::Fault::None || !ok || connectionClosed)
            break;
    }

    std::string ip;
    int port = 0;
    switch (stream.Failure()) {
    case ClientStream::Fault::TooSlow:
        stream.get_remote_ip_and_port(ip, port);
        log(ip + ": the request did not arrive whole within " + std::to_string(limits.requestTimeout.count())
            + " ms; connection closed");
        break;
    case ClientStream::Fault::HeadersTooLarge:
        stream.get_remote_ip_and_port(ip, port);
        log(ip + ": request headers over " + std::to_string(limits.maxHeaderBytes) + " bytes -> 431");
        CloseAfterRefusal(sock);
        break;
    default:
        break;
    }
    // The ways out of the loop all lead here, so the socket is closed once, after the drain that
    // follows a 431.
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return ok;
}

} // namespace stats
