/*
 * Answers whether a "host:port" address can be reached. ParseAddress splits and checks the text,
 * then the desktop build resolves the host and tries its addresses one after another until one
 * connects or the time is up. The browser build asks for the online state instead, but still wants
 * an address that parses. The asynchronous form gives the same answer through a future.
 */
#include "engine/platform/WebRequest.h"

#include <cstdlib>

#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/Browser.h"
#else
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace engine {

namespace {
std::optional<int> ParsePort(const std::string& text) {
    // Five digits at most keep the sum within an int: the largest, 99999, is then refused by the
    // range check.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

#if !defined(__EMSCRIPTEN__)
// One attempt on one resolved address, waiting at most `ms` milliseconds.
bool ConnectOnce(const addrinfo& ai, int ms) {
    // Non-blocking, so connect returns at once and the wait happens in poll, which can be bounded.
    int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
    if (fd < 0) return false;
    bool ok = false;
    if (::connect(fd, ai.ai_addr, ai.ai_addrlen) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int ready;
        do {
            ready = ::poll(&p, 1, ms);
        } while (ready < 0 && errno == EINTR);
        if (ready > 0) {
            int err = 0;
            socklen_t len = sizeof err;
            // A socket also turns writable when the connection fails, so the pending error
            // decides. If poll timed out, this is not reached and the answer stays false.
            ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
    }
    ::close(fd);
    return ok;
}
#endif
}  // namespace

std::optional<WebRequest::Address> WebRequest::ParseAddress(const std::string& text) {
    Address out;
    std::string portText;
    if (!text.empty() && text.front() == '[') {
        size_t close = text.find(']');
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return std::nullopt;
        // For "[::1]:80" the bracket closes at index 4, so the host is the 3 characters from index
        // 1, "::1", and the port text starts at index 6.
        out.host = text.substr(1, close - 1);
        portText = text.substr(close + 2);
    } else {
        size_t colon = text.rfind(':');
        // Exactly one colon is accepted, as a bare "::1" would leave unclear where the port
        // begins.
        if (colon == std::string::npos || text.find(':') != colon) return std::nullopt;
        out.host = text.substr(0, colon);
        portText = text.substr(colon + 1);
    }
    auto port = ParsePort(portText);
    if (out.host.empty() || !port) return std::nullopt;
    out.port = *port;
    return out;
}

std::string WebRequest::ConnectivityAddress() {
    const char* env = std::getenv("VEXLO_CONNECTIVITY_HOST");
    return env && *env ? std::string(env) : std::string(kDefaultAddress);
}

#if defined(__EMSCRIPTEN__)
bool WebRequest::TestConnection(const std::string& address, std::chrono::milliseconds) {
    return ParseAddress(address) && web::Browser::IsOnline();
}

std::future<bool> WebRequest::TestConnectionAsync() {
    std::promise<bool> answer;
    answer.set_value(TestConnection());
    return answer.get_future();
}
#else
bool WebRequest::TestConnection(const std::string& address, std::chrono::milliseconds timeout) {
    auto parsed = ParseAddress(address);
    if (!parsed) return false;
    // Set before the name lookup, so a slow lookup uses up the time left for connecting.
    const auto deadline = std::chrono::steady_clock::now() + timeout;

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(parsed->host.c_str(), std::to_string(parsed->port).c_str(), &hints, &found) !=
        0)
        return false;
    bool ok = false;
    for (addrinfo* ai = found; ai && !ok; ai = ai->ai_next) {
        // Each address gets what remains of the one shared deadline, not a fresh timeout.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        ok = ConnectOnce(*ai, static_cast<int>(left.count()));
    }
    ::freeaddrinfo(found);
    return ok;
}

std::future<bool> WebRequest::TestConnectionAsync() {
    // Read on the calling thread; the request thread touches nothing shared.
    return std::async(std::launch::async, [address = ConnectivityAddress()] {
        return TestConnection(address, kDefaultTimeout);
    });
}
#endif

}  // namespace engine
