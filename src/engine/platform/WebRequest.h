#pragma once

#include <chrono>
#include <future>
#include <optional>
#include <string>

namespace engine {

// The connectivity test: can a TCP connection be opened to a well-known address? No data is
// sent; the connection is closed at once. In the browser, which opens no sockets, the browser's
// own online state answers.
class WebRequest {
  public:
    struct Address {
        std::string host;
        int port = 0;
    };

    static constexpr const char* kDefaultAddress = "example.com:80";
    static constexpr std::chrono::milliseconds kDefaultTimeout{3000};

    // "host:port", "[v6 address]:port". Nullopt for anything else or a port outside 1..65535.
    static std::optional<Address> ParseAddress(const std::string& text);

    // VEXLO_CONNECTIVITY_HOST if set, else kDefaultAddress.
    static std::string ConnectivityAddress();

    // Blocks until connected, refused, or `timeout` has passed while connecting. The name lookup
    // is the system resolver's and is not bounded by `timeout`.
    static bool TestConnection(const std::string& address, std::chrono::milliseconds timeout);
    static bool TestConnection() { return TestConnection(ConnectivityAddress(), kDefaultTimeout); }

    // TestConnection() without blocking the caller: on a thread of its own, or answered at once
    // where the answer never waits (the browser).
    static std::future<bool> TestConnectionAsync();
};

}  // namespace engine
