#include "engine/web/WebClient.h"

#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::string form; // curl reads the body from here while sending, so it lives as long as the handle
    std::string body;
    bool tooLong = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t AppendBody(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    size_t room = WebClient::kMaxAnswerBytes - transfer.body.size();
    if (bytes > room) {
        // Taking less than was offered makes curl end the transfer, so the rest is never read.
        transfer.body.append(data, room);
        transfer.tooLong = true;
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

std::string Escape(CURL* easy, const std::string& text)
{
    if (text.empty())
        return {};
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    if (!escaped)
        return {};
    std::string result = escaped;
    curl_free(escaped);
    return result;
}

std::string EncodeForm(CURL* easy, const WebRequest::Fields& fields)
{
    std::string form;
    for (const auto& [name, value] : fields) {
        if (!form.empty())
            form += '&';
        form += Escape(easy, name);
        form += '=';
        form += Escape(easy, value);
    }
    return form;
}

long Milliseconds(double seconds)
{
    return std::max(1L, static_cast<long>(seconds * 1000));
}

} // namespace

struct WebClient::Transfers {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> running;

    void Release(Transfer& transfer)
    {
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
};

WebClient::WebClient()
    : transfers(std::make_unique<Transfers>())
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    transfers->multi = curl_multi_init();
    if (!transfers->multi)
        Log::Error("The web client could not start; web requests will fail");
}

WebClient::~WebClient()
{
    for (auto& transfer : transfers->running) {
        transfers->Release(*transfer);
        transfer->request->Fail("cancelled: the web client was shut down");
    }
    transfers->running.clear();
    if (transfers->multi)
        curl_multi_cleanup(transfers->multi);
    curl_global_cleanup();
}

size_t WebClient::ActiveCount() const
{
    return transfers->running.size();
}

void WebClient::Start(std::shared_ptr<WebRequest> request)
{
    if (!request || request->IsDone())
        return;
    CURL* easy = transfers->multi ? curl_easy_init() : nullptr;
    if (!easy) {
        request->Fail("the web client is not available");
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->easy = easy;
    transfer->form = EncodeForm(easy, transfer->request->FormFields());

    curl_easy_setopt(easy, CURLOPT_URL, transfer->request->Url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Time-outs must not raise signals: the game shares its process with SDL's threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(transferTimeout));
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->form.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->form.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    if (curl_multi_add_handle(transfers->multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        transfer->request->Fail("the web client could not start the request");
        return;
    }
    transfers->running.push_back(std::move(transfer));
}

void WebClient::Tick(FramePhase phase)
{
    if (phase != FramePhase::Input || transfers->running.empty())
        return;
    int stillRunning = 0;
    CURLMcode code = curl_multi_perform(transfers->multi, &stillRunning);
    if (code != CURLM_OK)
        Log::Error("The web client failed to advance its transfers: {}", curl_multi_strerror(code));
    CollectFinished();
}

void WebClient::CollectFinished()
{
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfers->multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer)
            continue;
        CURLcode result = message->data.result;
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        // The message points into the handle, so everything is read before it is released.
        transfers->Release(*transfer);

        auto& request = *transfer->request;
        if (transfer->tooLong) {
            std::string error = "the answer (status " + std::to_string(status) + ") is longer than "
                + std::to_string(kMaxAnswerBytes) + " bytes; the rest was not read";
            Log::Warn("Web request to {} failed: {}", WebRequest::ForLog(request.Url()), error);
            request.Fail(std::move(error), std::move(transfer->body));
        } else if (result == CURLE_OK && status != 0) {
            request.Answer(status, std::move(transfer->body));
        } else {
            std::string error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(result);
            // The caller is told and decides whether it matters (the statistics servers are often down).
            Log::Info("Web request to {} failed: {}", WebRequest::ForLog(request.Url()), error);
            request.Fail(std::move(error));
        }
        std::erase_if(transfers->running, [transfer](const auto& t) { return t.get() == transfer; });
    }
}

} // namespace engine
