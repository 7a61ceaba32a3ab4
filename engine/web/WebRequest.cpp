#include "engine/web/WebRequest.h"

#include "engine/core/Engine.h"
#include "engine/web/WebClient.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, Fields fields)
{
    auto request = std::make_shared<WebRequest>(std::move(url), std::move(fields));
    WebClient* client = Engine::Exists() ? Engine::Current().GetSystem<WebClient>() : nullptr;
    if (client)
        client->Start(request);
    else
        request->Fail("no web client is installed");
    return request;
}

WebRequest::WebRequest(std::string url, Fields fields)
    : url(std::move(url))
    , fields(std::move(fields))
{
}

void WebRequest::Answer(long code, std::string body)
{
    if (IsDone())
        return;
    responseCode = code;
    text = std::move(body);
    Complete();
}

void WebRequest::Fail(std::string message)
{
    if (IsDone())
        return;
    responseCode = 0;
    error = std::move(message);
    Complete();
}

} // namespace engine
