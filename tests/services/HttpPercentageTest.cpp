/*
 * Checks how a rewarded-video percentage travels from a web server into the running game, and the
 * HTTP client that carries it. The client tests fetch from a local TinyHttpServer or from a
 * ClosedPort and read the response flags, while the parser is tested directly on text. The menu
 * tests pass the server's address through ServiceSettings to EnsureServices, then step frames
 * until VideoAdsMngr's value changes. Requests finish only while frames are being stepped, so
 * every wait goes through StepUntil.
 */
#include <string>

#include "ServicesFixture.h"
#include "platform/HttpClient.h"
#include "scenes/ServicesScene.h"
#include "services/VideoAdsMngr.h"

namespace {

class HttpPercentage : public ServicesTest {
  protected:
    static std::shared_ptr<HttpClient> Fetch(const std::string& url) {
        auto req = HttpClient::Get(url, 5);
        EXPECT_TRUE(StepUntil([&] { return req->isDone(); }, 10.0));
        return req;
    }
    // A port nothing listens on: held bound (never listening) for the test's length, so no
    // other test's server can take it meanwhile and every connection to it is refused.
    struct ClosedPort {
        // The address is zeroed, so the port asked for is 0 and the system picks a free one;
        // getsockname then reads back which.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int port = 0;
        ClosedPort() {
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            socklen_t len = sizeof addr;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
            port = ntohs(addr.sin_port);
        }
        // Closing gives the port back, so the object must stay in scope until the last request to
        // it has ended.
        ~ClosedPort() { ::close(fd); }
        std::string host() const { return "http://127.0.0.1:" + std::to_string(port); }
    };
    void OpenMenu(const std::string& host) {
        ServiceSettings settings;
        settings.sPercentageHost = host;
        LoadScene("Menu", [settings] {
            GameObject::Create("US")->AddComponent<US>();
            EnsureServices(settings);
        });
    }
};

}  // namespace

TEST_F(HttpPercentage, GetReadsTheBodyAndTellsHttpAndNetworkErrorsApart) {
    LoadScene("S", [] { GameObject::Create("A"); });
    TinyHttpServer server({{200, "42"}, {404, "nothing here"}});

    auto ok = Fetch(server.url("/a/b.php"));
    EXPECT_FALSE(ok->response().bNetworkError);
    EXPECT_FALSE(ok->response().bHttpError);
    EXPECT_EQ(ok->response().iResponseCode, 200);
    EXPECT_EQ(ok->response().sBody, "42");
    EXPECT_EQ(server.lastRequestLine(), "GET /a/b.php HTTP/1.1");

    // A 404 is still a complete exchange, so it raises the HTTP flag and leaves the network flag
    // down.
    auto missing = Fetch(server.url());
    EXPECT_FALSE(missing->response().bNetworkError);
    EXPECT_TRUE(missing->response().bHttpError);
    EXPECT_EQ(missing->response().iResponseCode, 404);

    ClosedPort closed;
    auto unreachable = Fetch(closed.host() + "/");
    EXPECT_TRUE(unreachable->response().bNetworkError);
    EXPECT_FALSE(unreachable->response().bHttpError);
    EXPECT_TRUE(unreachable->response().sBody.empty());
}

TEST_F(HttpPercentage, ABodyAboveTheLimitIsANetworkError) {
    LoadScene("S", [] { GameObject::Create("A"); });
    // One byte over the limit is enough; the body must then come back empty, not cut to the limit.
    TinyHttpServer server({{200, std::string(HttpClient::kMaxBodyBytes + 1, '7')}});
    auto big = Fetch(server.url());
    EXPECT_TRUE(big->response().bNetworkError);
    EXPECT_TRUE(big->response().sBody.empty());
}

TEST_F(HttpPercentage, TheAnswerIsParsedStrictly) {
    struct Case {
        const char* body;
        bool ok;
        int32_t value;
    };
    // Space around the number is accepted, but not inside it. 150 is clamped to 100 and -5 to 0,
    // while 99999999999 does not fit in 32 bits and is refused instead of clamped.
    const Case cases[] = {
        {"42", true, 42},          {" 7\r\n", true, 7}, {"+9", true, 9},    {"150", true, 100},
        {"-5", true, 0},           {"0", true, 0},      {"abc", false, 0},  {"4 2", false, 0},
        {"12abc", false, 0},       {"3.5", false, 0},   {"-", false, 0},    {"+-5", false, 0},
        {"99999999999", false, 0}, {"", false, 0},      {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // No accepted answer can give -123, so finding it afterwards proves that a refused body
        // left the output untouched.
        int32_t v = -123;
        EXPECT_EQ(VideoAdsMngr::ParsePercentage(c.body, v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -123);
    }
}

TEST_F(HttpPercentage, ThePercentageIsFetchedOnceAMinuteAndFallsBackTo50) {
    // Each answer changes the value, so seeing the new value means the answer was handled and
    // the minute has begun: the frames counted below do not depend on how fast the machine is.
    TinyHttpServer server({{200, "150"}, {200, "abc"}, {200, "-5"}, {500, "7"}, {200, "33"}});
    OpenMenu(server.host());
    VideoAdsMngr& v = *VideoAdsMngr::ins;
    // The fourth answer has the body 7 but status 500, so 50 is expected: the status counts before
    // the body.
    const int32_t expected[] = {100, 50, 0, 50, 33};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(StepUntil([&] { return server.served() > i; }));
        ASSERT_TRUE(StepUntil([&] { return v.iGoogleRewardedPercentage == expected[i]; }));
        EXPECT_EQ(server.lastRequestLine(),
                  std::string("GET ") + VideoAdsMngr::kPercentagePath + " HTTP/1.1");
        // The next request waits a minute of game time.
        Step(59 * 60);
        EXPECT_EQ(server.served(), i + 1);
        // 3540 frames have passed, 59 seconds at 60 a second; 61 more make 3601, just past the
        // minute. The last round skips this, as the server has no sixth reply.
        if (i < 4) Step(61);
    }
}

TEST_F(HttpPercentage, AnUnreachableServerLeaves50) {
    ClosedPort closed;
    OpenMenu(closed.host());
    // Starting from 77 makes the wait meaningful: with 50 already there it would succeed before
    // any request had failed.
    VideoAdsMngr::ins->iGoogleRewardedPercentage = 77;
    EXPECT_TRUE(StepUntil([] { return VideoAdsMngr::ins->iGoogleRewardedPercentage == 50; }));
}
