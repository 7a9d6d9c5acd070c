#pragma once
// The menu fixture with what the service tests share: a save folder of their own (the
// analytics file lives there), frames stepped until a thread's work has arrived, the lines
// of the analytics file, and a tiny HTTP server on 127.0.0.1.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "menus/MenuTestEngine.h"
#include "platform/Analytics.h"
#include "platform/DesktopRewardedVideo.h"

class ServicesTest : public MenuTest {
  protected:
    std::filesystem::path dir;

    void Configure(EngineConfig& c) override {
        dir = std::filesystem::temp_directory_path() /
              ("corvanta_services_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.saveDir = dir.string();
        // Quick videos: they load at once and play for a fifth of a second.
        DesktopRewardedVideo::fDefaultLoadSeconds = 0.0f;
        DesktopRewardedVideo::fDefaultVideoSeconds = 0.2f;
    }
    void TearDown() override {
        MenuTest::TearDown();
        DesktopRewardedVideo::fDefaultLoadSeconds = 1.0f;
        DesktopRewardedVideo::fDefaultVideoSeconds = 5.0f;
        std::filesystem::remove_all(dir);
    }

    // Steps frames until `done` holds, giving other threads real time between frames; false
    // after `seconds` of real time.
    static bool StepUntil(const std::function<bool()>& done, double seconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return true;
    }

    // Every line of the analytics file, parsed.
    static std::vector<nlohmann::json> Events() {
        std::vector<nlohmann::json> out;
        std::ifstream in(Analytics::FilePath());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

// Answers up to `replies.size()` requests on 127.0.0.1, one reply each in order, then stops;
// it also stops by itself after a few seconds without a request, so a test that goes wrong
// never hangs on it.
class TinyHttpServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
    };

    explicit TinyHttpServer(std::vector<Reply> replies) : replies_(std::move(replies)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TinyHttpServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int served() const { return served_; }
    // The request line of the last request.
    std::string lastRequestLine() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastRequestLine_;
    }

  private:
    void Serve() {
        int idleMs = 0;
        while (!stop_ && served_ < static_cast<int>(replies_.size()) && idleMs < 8000) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) {
                idleMs += 50;
                continue;
            }
            idleMs = 0;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string request;
            char buf[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 2000) <= 0) break;
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                lastRequestLine_ = request.substr(0, request.find("\r\n"));
            }
            const Reply& r = replies_[static_cast<size_t>(served_)];
            const std::string answer = "HTTP/1.1 " + std::to_string(r.status) +
                                       " X\r\nContent-Length: " + std::to_string(r.body.size()) +
                                       "\r\nConnection: close\r\n\r\n" + r.body;
            ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(c);
            ++served_;
        }
    }

    std::vector<Reply> replies_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    mutable std::mutex mutex_;
    std::string lastRequestLine_;
    std::thread thread_;
};
