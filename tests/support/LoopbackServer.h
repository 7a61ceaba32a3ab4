#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// Loopback stand-ins for the far end of the game's web traffic, and the form decoding that reads
// back what was sent.
namespace loopback {

using Form = std::vector<std::pair<std::string, std::string>>;

struct Received {
    std::string path;
    Form form;
    std::string contentType;
    std::string body;
};

inline int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

inline std::string FormDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// The fields in the order they were sent, which httplib's parameter map does not keep.
inline Form SplitForm(const std::string& body)
{
    Form fields;
    size_t start = 0;
    while (!body.empty() && start <= body.size()) {
        size_t end = body.find('&', start);
        std::string pair = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t equals = pair.find('=');
        fields.emplace_back(FormDecode(pair.substr(0, equals)),
            equals == std::string::npos ? std::string() : FormDecode(pair.substr(equals + 1)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return fields;
}

// A port on the loopback address that nothing listens on, so connecting is refused.
inline int ClosedPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 refuses every connection too, should the system lend no port.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        address.sin_port = 0;
    close(fd);
    return ntohs(address.sin_port);
}

// Starts the server on a free port of the loopback address, on a thread of its own, one request per
// connection so that stopping it need not wait out an idle keep-alive; the port, or -1 (and no thread)
// when none could be bound.
inline int ServeOnLoopback(httplib::Server& server, std::thread& thread)
{
    server.set_keep_alive_max_count(1);
    int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        return -1;
    thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

// A statistics server stand-in on a thread of its own: it records every POST and answers each
// report with the set status (the registration path always with 200), or holds the answer back
// until released.
class LoopbackServer {
public:
    enum class Mode { Answer, Hold };

    explicit LoopbackServer(int status = 200, Mode mode = Mode::Answer)
        : status(status)
        , mode(mode)
    {
        server.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex);
            received.push_back(
                { req.path, SplitForm(req.body), req.get_header_value("Content-Type"), req.body });
            bool registration = req.path == "/api/device";
            if (this->mode == Mode::Hold && !registration) {
                // Bounded, so that a broken test cannot hang the suite.
                gate.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
            }
            res.status = registration ? 200 : this->status;
            res.set_content(registration ? "registered"
                    : replyText.empty()  ? "reply " + std::to_string(res.status)
                                         : replyText,
                "text/plain");
        });
        port = ServeOnLoopback(server, thread);
    }

    ~LoopbackServer()
    {
        Release();
        server.stop();
        thread.join();
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

    void Release()
    {
        std::lock_guard lock(mutex);
        released = true;
        gate.notify_all();
    }

    [[nodiscard]] std::vector<Received> Requests()
    {
        std::lock_guard lock(mutex);
        return received;
    }

    [[nodiscard]] size_t CountOf(std::string_view path)
    {
        std::lock_guard lock(mutex);
        size_t count = 0;
        for (const auto& request : received)
            count += request.path == path ? 1 : 0;
        return count;
    }

    // The bodies as they came, in order, of the requests to that path.
    [[nodiscard]] std::vector<std::string> Bodies(std::string_view path)
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> found;
        for (const auto& request : received) {
            if (request.path == path)
                found.push_back(request.body);
        }
        return found;
    }

    void SetReplyText(std::string text)
    {
        std::lock_guard lock(mutex);
        replyText = std::move(text);
    }

    void Forget()
    {
        std::lock_guard lock(mutex);
        received.clear();
    }

private:
    int status;
    Mode mode;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable gate;
    bool released = false;
    std::string replyText;
    std::vector<Received> received;
};

} // namespace loopback
