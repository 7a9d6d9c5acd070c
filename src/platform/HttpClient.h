#pragma once
// One HTTP GET over libcurl, carried out on a thread of its own. The caller keeps the
// returned request and polls isDone() (a routine waits a frame at a time); the response is
// read once it is done. Nothing is thrown: failures are flags on the response.
//
//   auto req = HttpClient::Get(url);
//   while (!req->isDone()) co_await WaitForNextFrame{};
//   if (!req->response().bNetworkError && !req->response().bHttpError) Use(req->response().sBody);

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

class HttpClient {
  public:
    struct Response {
        bool bNetworkError = false;  // no answer: address, connection, timeout, oversized body
        bool bHttpError = false;     // an answer with a status of 400 or above
        long iResponseCode = 0;      // 0 without an answer
        std::string sBody;
        std::string sError;  // what went wrong, for one log line (never holds the body)
    };

    // Bodies above this many bytes are cut off and count as a network error.
    static constexpr size_t kMaxBodyBytes = 64 * 1024;

    // Starts the request at once; the whole request gives up after timeoutSeconds.
    static std::shared_ptr<HttpClient> Get(const std::string& url, long timeoutSeconds = 10);

    bool isDone() const { return bDone_.load(std::memory_order_acquire); }
    // Valid once isDone() is true.
    const Response& response() const { return response_; }

  private:
    void Perform(const std::string& url, long timeoutSeconds);

    Response response_;
    std::atomic<bool> bDone_{false};
};
