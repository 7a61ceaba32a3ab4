/*
 * Serves HTTP to many clients from one thread that waits in epoll, while a worker pool runs the
 * handler. Bytes from a client go to its RequestReader; a whole request is posted to the pool, the
 * worker queues the serialized answer and writes to an eventfd, and the loop thread wakes and
 * sends it. While Run is going, only its thread touches the connections, so they have no lock; the
 * finished list is guarded by a mutex. Clients can connect once Listen has succeeded, and Stop
 * lets Run complete the answers under way before it returns.
 */
#include "tools/stats-server/ConnectionLoop.h"

#include "tools/stats-server/WorkerPool.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <exception>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace stats {

namespace {

using std::chrono::milliseconds;

// These two ids tag the listener and the eventfd in epoll's events. A client must not get either,
// or Run would take its events for theirs.
constexpr uint64_t kListenId = 0;
constexpr uint64_t kWakeId = 1;
// Descriptors kept back from the connections for the database and its log, the log file and the loop.
constexpr size_t kReservedDescriptors = 64;
// Load generators and the game reuse connections; the idle time is what limits them.
constexpr size_t kMaxRequestsPerConnection = 10000;
// A refused client gets this long to read its answer before the connection goes.
constexpr milliseconds kDrainTime { 500 };
// Bounds the draining by volume, so a client that keeps sending is cut off.
constexpr size_t kMaxDrainBytes = size_t { 64 } * 1024;
// After the process ran out of descriptors, accepting waits this long rather than spinning.
constexpr milliseconds kAcceptPause { 100 };

constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr char kBusy[] = "HTTP/1.1 503 Service Unavailable\r\n"
                         "Connection: close\r\n"
                         "Content-Length: 0\r\n"
                         "Retry-After: 1\r\n\r\n";

std::string PeerAddress(const sockaddr_storage& address)
{
    // Zero-filled, so an address of another family yields an empty string.
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&address)->sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr, text, sizeof text);
    return text;
}

size_t ConnectionsTheProcessCanOpen()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024 - kReservedDescriptors;
    rlim_t open = limit.rlim_cur == RLIM_INFINITY ? rlim_t(1) << 20 : limit.rlim_cur;
    // The inner min keeps the unsigned subtraction from wrapping when the limit is below the
    // reserve. A limit of 1024 leaves 960; a limit of 50 leaves 0, which is raised to 16.
    return std::max<size_t>(16, static_cast<size_t>(open) - std::min<size_t>(open, kReservedDescriptors));
}

// Answers 503 on a socket the loop has no room for. The answer fits in a fresh socket's send buffer;
// what the client sent already is read first, as closing with it unread would reset the connection
// and could destroy the answer.
void RefuseAtOnce(int fd)
{
    // The size leaves out the literal's closing zero. MSG_NOSIGNAL makes a vanished client an
    // error result instead of a SIGPIPE that would end the process.
    ssize_t ignored = send(fd, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    (void)ignored;
    // Closing the sending side tells the client the answer is complete, while its own bytes can
    // still be read.
    shutdown(fd, SHUT_WR);
    char discard[4096];
    for (size_t drained = 0; drained < kMaxDrainBytes;) {
        ssize_t got = recv(fd, discard, sizeof discard, MSG_DONTWAIT);
        if (got <= 0)
            break;
        drained += static_cast<size_t>(got);
    }
    close(fd);
}

} // namespace

// One client. Idle: waiting for the first byte of a request; Reading: part of one has come; Working:
// a worker has the whole request; Writing: the answer is on its way; Draining: a refusal was sent and
// the client's leftover bytes are read and dropped so that closing does not destroy the answer.
struct ConnectionLoop::Connection {
    enum class Phase { Idle, Reading, Working, Writing, Draining };

    Connection(uint64_t id, int fd, std::string peer, const ServerLimits& limits, size_t maxBodyBytes)
        : id(id)
        , fd(fd)
        , peer(std::move(peer))
        , reader(limits.maxHeaderBytes, maxBodyBytes)
    {
    }

    // Gives the deadline of the present phase; the other time points may be stale. While reading,
    // readBy moves with every chunk but wholeBy is fixed by the first, so a client trickling bytes
    // is still cut off. With, say, 5 s per read and 30 s for the whole, a byte every 4 s keeps
    // readBy ahead but ends at 30 s.
    [[nodiscard]] Clock::time_point Due() const
    {
        switch (phase) {
        case Phase::Idle:
            return idleBy;
        case Phase::Reading:
            return std::min(readBy, wholeBy);
        case Phase::Writing:
            return writeBy;
        case Phase::Draining:
            return drainBy;
        // A working handler has no deadline, so the connection waits for it however long it takes.
        case Phase::Working:
            break;
        }
        return Clock::time_point::max();
    }

    // Events and finished answers refer to a connection by this id, not by its descriptor, whose
    // number the system may reuse after a close.
    uint64_t id;
    int fd;
    std::string peer;
    RequestReader reader;
    Phase phase = Phase::Idle;
    Clock::time_point idleBy;
    Clock::time_point readBy;
    Clock::time_point wholeBy;
    Clock::time_point writeBy;
    Clock::time_point drainBy;
    std::string out;
    size_t sent = 0;
    size_t served = 0;
    size_t drained = 0;
    bool closeAfterWrite = false;
};

// A limit of zero or less means as many connections as the descriptor limit allows. A failed epoll
// or eventfd descriptor is not reported here but by Listen. The handler runs on the workers and
// log is called from them and from the loop, so both must cope with concurrent calls.
ConnectionLoop::ConnectionLoop(const ServerLimits& limits, size_t maxBodyBytes, Handler handler, LogSink log)
    : limits(limits)
    , maxBodyBytes(maxBodyBytes)
    , handler(std::move(handler))
    , log(std::move(log))
    , maxConnections(limits.maxConnections > 0 ? static_cast<size_t>(limits.maxConnections)
                                               : ConnectionsTheProcessCanOpen())
    , epollFd(epoll_create1(EPOLL_CLOEXEC))
    , wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    , pool(std::make_unique<WorkerPool>(limits.workers))
{
    epoll_event wake { EPOLLIN, { .u64 = kWakeId } };
    epoll_ctl(epollFd, EPOLL_CTL_ADD, wakeFd, &wake);
}

ConnectionLoop::~ConnectionLoop()
{
    // Sets the stopping flag, so jobs still queued skip the handler and the pool ends sooner. Run
    // must have returned before destruction, since the connections are closed here without a lock.
    Stop();
    // The workers finish first: a job under way still posts its answer here.
    pool.reset();
    for (auto& [id, connection] : connections)
        close(connection->fd);
    // These go after the pool, as workers write to wakeFd until their last job is done.
    for (int fd : { listenFd, epollFd, wakeFd }) {
        if (fd >= 0)
            close(fd);
    }
}

bool ConnectionLoop::Listen(const std::string& host, int port, std::string& error)
{
    if (epollFd < 0 || wakeFd < 0) {
        error = std::string("cannot set up the connection loop: ") + std::strerror(errno);
        return false;
    }
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    int code = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (code != 0) {
        error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + gai_strerror(code);
        return false;
    }
    std::string cause = "no address";
    // Tries the resolved addresses in order and keeps the first that can be bound. If none can,
    // the message carries the cause of the last failed bind or listen.
    for (addrinfo* entry = found; entry && listenFd < 0; entry = entry->ai_next) {
        int fd
            = socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, entry->ai_protocol);
        if (fd < 0)
            continue;
        // Tolerates a restart's lingering connections, and nothing more: no SO_REUSEPORT, so a second
        // server cannot bind the same port and quietly take half the reports.
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (bind(fd, entry->ai_addr, entry->ai_addrlen) == 0 && listen(fd, limits.listenBacklog) == 0) {
            listenFd = fd;
        } else {
            cause = std::strerror(errno);
            close(fd);
        }
    }
    freeaddrinfo(found);
    if (listenFd < 0) {
        error = "cannot listen on " + host + ":" + std::to_string(port) + " (" + cause
            + "; is the address valid and the port free?)";
        return false;
    }
    sockaddr_storage bound {};
    socklen_t length = sizeof bound;
    // Asks the system which port was bound, so that port 0 yields the one it picked.
    getsockname(listenFd, reinterpret_cast<sockaddr*>(&bound), &length);
    this->port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                                   : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    epoll_event listening { EPOLLIN, { .u64 = kListenId } };
    epoll_ctl(epollFd, EPOLL_CTL_ADD, listenFd, &listening);
    return true;
}

// Only raises the flag and wakes the loop; Run does the closing on its own thread. The flag is set
// first so that the woken loop sees it. EAGAIN means the eventfd's counter is full, so a wake is
// pending anyway.
void ConnectionLoop::Stop()
{
    stopping = true;
    uint64_t one = 1;
    if (wakeFd >= 0 && write(wakeFd, &one, sizeof one) < 0 && errno != EAGAIN)
        log(std::string("cannot wake the connection loop: ") + std::strerror(errno));
}

void ConnectionLoop::Run()
{
    epoll_event events[256];
    for (;;) {
        // Checked before waiting, so a Stop that came before Run is honoured too.
        if (stopping && !stopBegun)
            BeginStopping();
        if (stopBegun && !HasAnswersUnderWay())
            break;
        // An interrupted wait returns -1; the event loop below then does nothing and the deadlines
        // are still checked.
        int count = epoll_wait(epollFd, events, std::size(events), WaitMilliseconds(Clock::now()));
        if (count < 0 && errno != EINTR) {
            log(std::string("the connection loop failed: ") + std::strerror(errno));
            break;
        }
        for (int i = 0; i < count; ++i) {
            uint64_t id = events[i].data.u64;
            if (id == kListenId) {
                Accept();
            } else if (id == kWakeId) {
                uint64_t ignored = 0;
                // The counter is emptied before the answers are taken. In the reverse order, an
                // answer queued in between would lose its wake and lie there until some other
                // event.
                while (read(wakeFd, &ignored, sizeof ignored) > 0) { }
                TakeFinished();
            } else if (auto found = connections.find(id); found != connections.end()) {
                // An earlier event in the same batch may have closed this connection; its id is
                // then not found and the event is dropped.
                OnEvent(*found->second, events[i].events);
            }
        }
        Clock::time_point now = Clock::now();
        if (acceptPaused && now >= acceptPausedUntil && !stopBegun) {
            acceptPaused = false;
            epoll_event listening { EPOLLIN, { .u64 = kListenId } };
            epoll_ctl(epollFd, EPOLL_CTL_MOD, listenFd, &listening);
        }
        if (now >= nextDue)
            ExpireDue(now);
    }
    // Reached with connections left when the wait failed or when some are still draining. Close
    // takes the id by value, so erasing the entry it came from does no harm.
    while (!connections.empty())
        Close(connections.begin()->first);
}

int ConnectionLoop::WaitMilliseconds(Clock::time_point now) const
{
    Clock::time_point until = std::min(nextDue, acceptPaused ? acceptPausedUntil : Clock::time_point::max());
    if (until == Clock::time_point::max())
        return -1;
    // Rounded up, since rounding down would wake the loop just before the deadline and make it
    // spin with zero waits: 0.4 ms becomes 1. The cap of one minute keeps the value well within an
    // int, and an early wake just leads to another wait.
    auto wait = std::chrono::ceil<milliseconds>(std::max(until - now, Clock::duration::zero())).count();
    return static_cast<int>(std::min<int64_t>(wait, int64_t { 60 } * 1000));
}

void ConnectionLoop::Accept()
{
    // Takes all pending clients in one go; an empty queue ends the loop through the return for
    // other errors.
    for (;;) {
        sockaddr_storage address {};
        socklen_t length = sizeof address;
        int fd
            = accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // The client stays in the queue after such a failure, so epoll would report the
            // listener again at once, over and over.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                log(std::string("cannot accept a connection: ") + std::strerror(errno) + "; pausing");
                PauseAccepting(Clock::now());
            }
            return;
        }
        if (connections.size() >= maxConnections) {
            // Logs once per run of refusals; the next admitted client resets the flag.
            if (!refusingLogged)
                log("at the limit of " + std::to_string(maxConnections)
                    + " connections; refusing more with 503");
            refusingLogged = true;
            RefuseAtOnce(fd);
            continue;
        }
        refusingLogged = false;
        int yes = 1;
        // Replies are a single small write; without this, delayed acknowledgements add 40 ms to each.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        uint64_t id = nextId++;
        auto connection = std::make_unique<Connection>(id, fd, PeerAddress(address), limits, maxBodyBytes);
        // A new client gets a read's time for its first byte.
        connection->idleBy = Clock::now() + limits.readTimeout;
        Due(connection->idleBy);
        epoll_event entry { EPOLLIN | EPOLLRDHUP, { .u64 = id } };
        if (epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &entry) != 0) {
            // The connection is not in the map yet and does not close its descriptor itself, so it
            // is closed by hand.
            close(fd);
            continue;
        }
        connections.emplace(id, std::move(connection));
        connectionCount = connections.size();
    }
}

void ConnectionLoop::PauseAccepting(Clock::time_point now)
{
    acceptPaused = true;
    acceptPausedUntil = now + kAcceptPause;
    // An empty event mask keeps the listener registered but silent, while new clients wait in the
    // system's queue.
    epoll_event paused { 0, { .u64 = kListenId } };
    epoll_ctl(epollFd, EPOLL_CTL_MOD, listenFd, &paused);
}

// Epoll is level-triggered here, so bytes that arrived while reading was not watched are reported
// as soon as EPOLLIN is asked for again.
void ConnectionLoop::Watch(Connection& connection, uint32_t events)
{
    epoll_event entry { events, { .u64 = connection.id } };
    epoll_ctl(epollFd, EPOLL_CTL_MOD, connection.fd, &entry);
}

void ConnectionLoop::Due(Clock::time_point when)
{
    // nextDue is a lower bound: it moves earlier here and is not raised when a deadline is
    // extended. At worst ExpireDue runs early, finds nothing and computes it afresh.
    nextDue = std::min(nextDue, when);
}

void ConnectionLoop::OnEvent(Connection& connection, uint32_t events)
{
    using Phase = Connection::Phase;
    switch (connection.phase) {
    case Phase::Idle:
    case Phase::Reading:
        ReadFrom(connection);
        break;
    case Phase::Writing:
        if (events & (EPOLLERR | EPOLLHUP))
            Close(connection.id);
        else
            WriteTo(connection);
        break;
    case Phase::Draining:
        Drain(connection);
        break;
    case Phase::Working:
        // Only a reset or a hang-up is watched for meanwhile; the answer then has no one to go to.
        if (events & (EPOLLERR | EPOLLHUP))
            Close(connection.id);
        break;
    }
}

void ConnectionLoop::ReadFrom(Connection& connection)
{
    char buffer[4096];
    for (;;) {
        ssize_t got = recv(connection.fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // Zero means the client closed its sending side; a request that is still incomplete is
        // dropped with the connection.
        if (got <= 0)
            return Close(connection.id);
        Clock::time_point now = Clock::now();
        // Asked before Add, so that only the first bytes of a request set its overall deadline.
        if (!connection.reader.HasStarted())
            connection.wholeBy = now + limits.requestTimeout;
        connection.readBy = now + limits.readTimeout;
        auto status = connection.reader.Add(std::string_view(buffer, static_cast<size_t>(got)));
        // A client that announced its body with Expect: 100-continue may hold it back until this
        // interim answer arrives.
        if (connection.reader.TakeContinueWanted()) {
            ssize_t ignored
                = send(connection.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            (void)ignored;
        }
        // Copied now because AfterRead may destroy the connection. The lookup below comes first in
        // its condition, so the reference is used only if the connection still exists.
        uint64_t id = connection.id;
        AfterRead(connection, status);
        // A refusal may have closed the connection already.
        auto still = connections.find(id);
        if (still == connections.end()
            || (connection.phase != Connection::Phase::Idle
                && connection.phase != Connection::Phase::Reading))
            return;
    }
}

void ConnectionLoop::AfterRead(Connection& connection, RequestReader::Status status)
{
    switch (status) {
    case RequestReader::Status::Complete:
        return Dispatch(connection);
    case RequestReader::Status::Refused:
        return Refuse(connection);
    case RequestReader::Status::NeedMore:
        break;
    }
    // Without a started request the phase stays as it was, and so does the idle deadline.
    if (connection.reader.HasStarted()) {
        connection.phase = Connection::Phase::Reading;
        Due(connection.Due());
    }
}

void ConnectionLoop::Dispatch(Connection& connection)
{
    HttpRequest request = connection.reader.TakeRequest();
    request.remoteAddr = connection.peer;
    ++connection.served;
    bool close = !request.keepAlive || connection.served >= kMaxRequestsPerConnection || stopping;
    connection.phase = Connection::Phase::Working;
    // Stops reading while the worker is busy, so further requests wait in the socket. Epoll
    // reports errors and hang-ups even with an empty mask.
    Watch(connection, 0);
    // Raised here and lowered in TakeFinished, both on the loop thread. Run does not end while it
    // is above zero, so a posted job has to hand in a Finished.
    ++inFlight;
    // Whole seconds, rounded down but at least 1: 2500 ms gives 2, 400 ms gives 1.
    int keepAliveSeconds = static_cast<int>(std::max<int64_t>(
        1, std::chrono::duration_cast<std::chrono::seconds>(limits.keepAliveTimeout).count()));
    // The job carries the id and not the connection, which may be closed while the handler runs.
    pool->Post([this, id = connection.id, request = std::move(request), close, keepAliveSeconds] {
        // Left as it is, with no bytes, this tells TakeFinished to close the connection
        // unanswered.
        Finished done { .id = id, .bytes = {}, .close = true };
        // A request still queued when the server stops goes unanswered rather than half served.
        if (!stopping) {
            HttpResponse response;
            try {
                response = handler(request);
            } catch (const std::exception& error) {
                log(std::string("a request failed: ") + error.what());
                response = { .status = 500, .body = "the request failed\n", .contentType = "text/plain" };
            }
            done.bytes = Serialize(response, close, keepAliveSeconds, kMaxRequestsPerConnection);
            done.close = close;
        }
        {
            // The answer is queued before the eventfd is written, so the loop finds it on waking,
            // and the lock is released first so the loop need not wait for it.
            std::lock_guard lock(finishedMutex);
            finished.push_back(std::move(done));
        }
        uint64_t one = 1;
        ssize_t ignored = write(wakeFd, &one, sizeof one);
        (void)ignored;
    });
}

void ConnectionLoop::Refuse(Connection& connection)
{
    const RequestReader& reader = connection.reader;
    const HttpRequest& partial = reader.Partial();
    int status = reader.RefusedStatus();
    if (partial.method.empty())
        log(Shown(connection.peer) + ": " + reader.RefusedReason() + " -> " + std::to_string(status));
    else
        log(Shown(connection.peer) + " " + Shown(partial.method) + " " + Shown(partial.path) + " -> "
            + std::to_string(status) + " (" + reader.RefusedReason() + ")");
    HttpResponse response { .status = status, .body = {}, .contentType = {} };
    if (status == 431)
        response = { .status = status, .body = "request headers too large\n", .contentType = "text/plain" };
    // A refused request always ends the connection, so no later bytes are parsed as a new request.
    StartWriting(connection, Serialize(response, true, 0, 0), true);
}

void ConnectionLoop::TakeFinished()
{
    std::vector<Finished> taken;
    {
        std::lock_guard lock(finishedMutex);
        // Swapping keeps the lock short; the sending happens after it is released.
        taken.swap(finished);
    }
    for (Finished& done : taken) {
        // Lowered even if the client has gone, or a stopping loop would wait forever.
        --inFlight;
        auto found = connections.find(done.id);
        if (found == connections.end())
            continue;
        if (done.bytes.empty())
            Close(done.id);
        else
            StartWriting(*found->second, std::move(done.bytes), done.close || stopping);
    }
}

// Sends at once instead of waiting for epoll to report room, which spares a round trip through the
// loop when the answer fits the socket's buffer. The connection may be closed on return, so
// callers must not use it afterwards.
void ConnectionLoop::StartWriting(Connection& connection, std::string bytes, bool close)
{
    connection.phase = Connection::Phase::Writing;
    connection.out = std::move(bytes);
    connection.sent = 0;
    connection.closeAfterWrite = close;
    connection.writeBy = Clock::now() + limits.writeTimeout;
    Due(connection.writeBy);
    WriteTo(connection);
}

void ConnectionLoop::WriteTo(Connection& connection)
{
    while (connection.sent < connection.out.size()) {
        ssize_t sent = send(connection.fd, connection.out.data() + connection.sent,
            connection.out.size() - connection.sent, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket's buffer is full. The rest goes out from sent onwards when epoll reports
            // room.
            Watch(connection, EPOLLOUT);
            return;
        }
        if (sent < 0)
            return Close(connection.id);
        connection.sent += static_cast<size_t>(sent);
        // Progress extends the deadline, so a slow client that keeps reading is not cut off.
        connection.writeBy = Clock::now() + limits.writeTimeout;
    }
    connection.out.clear();
    Clock::time_point now = Clock::now();
    if (connection.closeAfterWrite) {
        // Skips the draining during a stop, so that lingering clients do not delay it.
        if (stopping)
            return Close(connection.id);
        // Closing with bytes still unread would reset the connection and could destroy the answer.
        shutdown(connection.fd, SHUT_WR);
        connection.phase = Connection::Phase::Draining;
        connection.drainBy = now + kDrainTime;
        Due(connection.drainBy);
        Watch(connection, EPOLLIN | EPOLLRDHUP);
        return Drain(connection);
    }
    // A served client gets the shorter idle time for its next request, which may have come already.
    connection.phase = Connection::Phase::Idle;
    connection.idleBy = now + limits.keepAliveTimeout;
    Due(connection.idleBy);
    Watch(connection, EPOLLIN | EPOLLRDHUP);
    // The reader already holds the start of the next request. Those bytes have left the socket, so
    // epoll will not report them and they must be parsed now. This nests at most once: a complete
    // request goes to the pool, and a refusal is written with close set, which does not come back
    // here.
    if (connection.reader.HasStarted()) {
        connection.wholeBy = now + limits.requestTimeout;
        connection.readBy = now + limits.readTimeout;
        AfterRead(connection, connection.reader.Resume());
    }
}

void ConnectionLoop::Drain(Connection& connection)
{
    char discard[4096];
    for (;;) {
        ssize_t got = recv(connection.fd, discard, sizeof discard, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        connection.drained += got > 0 ? static_cast<size_t>(got) : 0;
        // Ends when the client has finished or failed, or after more than 64 KiB; otherwise
        // drainBy ends it.
        if (got <= 0 || connection.drained > kMaxDrainBytes)
            return Close(connection.id);
    }
}

// An unknown id is ignored, so closing twice does no harm. Erasing destroys the Connection, so
// callers holding a reference must return without touching it. A worker still busy for it carries
// on, and TakeFinished drops the answer.
void ConnectionLoop::Close(uint64_t id)
{
    auto found = connections.find(id);
    if (found == connections.end())
        return;
    close(found->second->fd);
    connections.erase(found);
    connectionCount = connections.size();
}

void ConnectionLoop::ExpireDue(Clock::time_point now)
{
    // Rebuilt from the connections that are not yet due, which also corrects a bound that had
    // become too early.
    nextDue = Clock::time_point::max();
    // Ids are collected first, because Close erases from the map being walked.
    std::vector<uint64_t> expired;
    for (auto& [id, connection] : connections) {
        Clock::time_point due = connection->Due();
        if (due > now) {
            nextDue = std::min(nextDue, due);
            continue;
        }
        // Only a missed overall deadline is logged; idle, stalled, writing and draining
        // connections expire silently.
        if (connection->phase == Connection::Phase::Reading && connection->wholeBy <= now)
            log(Shown(connection->peer) + ": the request did not arrive whole within "
                + std::to_string(limits.requestTimeout.count()) + " ms; connection closed");
        expired.push_back(id);
    }
    for (uint64_t id : expired)
        Close(id);
}

// Runs once, as stopBegun guards the call in Run. Connections with a worker or an unfinished
// answer are kept, and Run continues until those are done.
void ConnectionLoop::BeginStopping()
{
    stopBegun = true;
    if (listenFd >= 0) {
        epoll_ctl(epollFd, EPOLL_CTL_DEL, listenFd, nullptr);
        close(listenFd);
        // Keeps the destructor from closing the same number again, which might by then belong to
        // another file.
        listenFd = -1;
    }
    std::vector<uint64_t> idle;
    for (auto& [id, connection] : connections) {
        if (connection->phase != Connection::Phase::Working
            && connection->phase != Connection::Phase::Writing)
            idle.push_back(id);
    }
    for (uint64_t id : idle)
        Close(id);
}

bool ConnectionLoop::HasAnswersUnderWay() const
{
    // Also counts jobs whose client has gone, so the loop waits for their workers too. An answer
    // already taken no longer counts here and is covered by the Writing phase below.
    if (inFlight > 0)
        return true;
    return std::any_of(connections.begin(), connections.end(),
        [](const auto& entry) { return entry.second->phase == Connection::Phase::Writing; });
}

} // namespace stats
