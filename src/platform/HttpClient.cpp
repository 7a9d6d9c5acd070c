/*
 * Performs a single GET on a detached thread and publishes the outcome through one atomic flag.
 * Get starts the thread, Perform fills response_ there, and WriteBody gathers the body as curl
 * delivers it in chunks. response_ has no lock: the worker writes it up to the release store to
 * bDone_, and a reader must first see isDone() return true.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

namespace {

std::once_flag gCurlInit;

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t n = size * count;
    // Returning less than was handed over makes curl stop with a write error.
    if (body->size() + n > HttpClient::kMaxBodyBytes) return 0;
    // curl does not zero-terminate the chunk, so the length has to be passed along.
    body->append(data, n);
    return n;
}

}  // namespace

std::shared_ptr<HttpClient> HttpClient::Get(const std::string& url, long timeoutSeconds) {
    // Global setup must be complete before a worker creates its handle, and concurrent first calls
    // must not run it twice.
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto req = std::make_shared<HttpClient>();
    // The thread holds the request, so a caller that drops it early loses nothing but the
    // answer; curl's timeouts bound the thread's life.
    std::thread([req, url, timeoutSeconds] { req->Perform(url, timeoutSeconds); }).detach();
    return req;
}

void HttpClient::Perform(const std::string& url, long timeoutSeconds) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        response_.bNetworkError = true;
        response_.sError = "curl_easy_init failed";
        bDone_.store(true, std::memory_order_release);
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for its timeouts, which do not mix with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    // Covers the whole transfer, redirects included; curl reads 0 as no limit, so pass a positive
    // number.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response_.sBody);

    const CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) {
        response_.bNetworkError = true;
        // errbuf starts zeroed, so an empty first byte means curl left no detail and its generic
        // text is used.
        response_.sError = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        response_.sBody.clear();
    } else {
        // A status such as 404 is still CURLE_OK here, so it is flagged separately and its body is
        // kept.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response_.iResponseCode);
        if (response_.iResponseCode >= 400) {
            response_.bHttpError = true;
            response_.sError = "HTTP " + std::to_string(response_.iResponseCode);
        }
    }
    curl_easy_cleanup(curl);
    bDone_.store(true, std::memory_order_release);
}
