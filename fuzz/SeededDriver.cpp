// Runs a fuzz target without libFuzzer (g++ builds): every seed once, then seeded random
// mutations of them until the time is up. Takes the libFuzzer flags the scripts pass
// (-max_total_time=S, -seed=N, -runs=N) and corpus folders or files; other flags are ignored.
// The input that brings the process down is written to fuzz-crash-input in the working folder.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The target reports a failure by bringing the process down; the value it returns is not looked at
// here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The input the target is working on, null between runs. The signal handler reads it, so it must
// point to a string that lives through the whole target call: a seed, or the main loop's local
// input.
const std::string* current = nullptr;

// Only async-signal-safe calls: the process is going down.
void SaveCurrentInput(int sig) {
    // Null means the signal came outside a target call. There is then no input to save, and the
    // signal goes on without a file or a note.
    if (current) {
        // Truncating matters when an earlier, longer crash file is there: its tail would otherwise
        // stay behind the new input.
        int fd = ::open("fuzz-crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ssize_t ignored = ::write(fd, current->data(), current->size());
            (void)ignored;
            ::close(fd);
        }
        const char note[] = "fuzz: the failing input is in fuzz-crash-input\n";
        // The size of the array counts the closing zero byte, which is not to be printed.
        ssize_t ignored = ::write(2, note, sizeof note - 1);
        (void)ignored;
    }
    // The default action goes back in first, so that the raise below ends the process with the
    // same signal and the caller sees the real cause in its exit status. With this handler still
    // set, the signal would come back here instead.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Words that steer text inputs to the readers' edge cases.
const char* const kTokens[] = {"NaN",
                               "Infinity",
                               "-Infinity",
                               "1e39",
                               "-1e39",
                               "1e-45",
                               "0",
                               "-0",
                               "-1",
                               "2147483648",
                               "null",
                               "true",
                               "false",
                               "\"\"",
                               "[",
                               "]",
                               "{",
                               "}",
                               ",",
                               ":",
                               "\"",
                               "\\u0000",
                               "\n",
                               "\"floors\"",
                               "\"spaces\"",
                               "\"settings\"",
                               "\"normalizedPositions\"",
                               "\"type\"",
                               "\"Room\"",
                               "\"Door\"",
                               "\"Window\"",
                               "\"Outside\"",
                               "\"wallsHeight\"",
                               "\"roofType\"",
                               "wait",
                               "tap",
                               "drag",
                               "key",
                               "click",
                               "type",
                               "shot",
                               "quit",
                               "ctrl+",
                               "9999999999"};

// Makes one to four random edits, each on the result of the one before. Every choice comes from
// rng, so the same seeds in the same order with the same seed number give the same inputs. The
// seeds must hold at least one string, which main sees to; that string may be empty.
std::string Mutate(std::string s, const std::vector<std::string>& seeds, std::mt19937_64& rng) {
    // Gives 0 to n - 1, and 0 for an n of 0, where the remainder would divide by zero.
    auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
    const int steps = 1 + static_cast<int>(pick(4));
    for (int step = 0; step < steps; ++step) {
        switch (pick(7)) {
            case 0:  // flip a bit
                // The shift is 0 to 7, so exactly one bit of the chosen byte changes.
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
                break;
            case 1:  // any byte
                if (!s.empty()) s[pick(s.size())] = static_cast<char>(rng());
                break;
            case 2:  // insert a token
                // The size plus one lets the token land after the last byte as well, and gives an
                // empty text a valid place.
                s.insert(pick(s.size() + 1), kTokens[pick(std::size(kTokens))]);
                break;
            case 3: {  // drop a run
                if (s.empty()) break;
                const size_t at = pick(s.size());
                // The run stays inside the text: with 10 bytes and a start at 7, the smaller of 3
                // and 64 is 3, so 1 to 3 bytes go.
                s.erase(at, 1 + pick(std::min<size_t>(s.size() - at, 64)));
                break;
            }
            case 4: {  // repeat a run
                if (s.empty()) break;
                const size_t at = pick(s.size());
                const size_t n = 1 + pick(std::min<size_t>(s.size() - at, 256));
                // The substring is a copy, so the insert can open a gap anywhere, even inside the
                // run being repeated.
                s.insert(pick(s.size() + 1), s.substr(at, n));
                break;
            }
            case 5: {  // a piece of another seed
                // This can be the very seed that s started from.
                const std::string& other = seeds[pick(seeds.size())];
                if (other.empty()) break;
                const size_t at = pick(other.size());
                s.insert(pick(s.size() + 1), other.substr(at, 1 + pick(other.size() - at)));
                break;
            }
            default: {  // a digit changed, so numbers move by small and large steps
                // Up to eight random places are tried for a digit. A text with few digits may come
                // out unchanged, and the new digit can equal the old one.
                for (int tries = 0; tries < 8 && !s.empty(); ++tries) {
                    const size_t at = pick(s.size());
                    if (s[at] >= '0' && s[at] <= '9') {
                        s[at] = static_cast<char>('0' + pick(10));
                        break;
                    }
                }
            }
        }
    }
    // Inserts can pile up in one call, so the result is cut to 1,048,576 bytes. Growth does not
    // carry over to later inputs, since each starts again from a seed.
    return s.size() > (1u << 20) ? s.substr(0, 1u << 20) : s;
}

// Reads the file byte for byte. One that cannot be opened adds an empty seed and no message.
void AddSeed(const std::filesystem::path& p, std::vector<std::string>& seeds) {
    std::ifstream in(p, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    // A negative count means that only the time ends the run.
    long runs = -1;
    uint64_t seed = 1;
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-max_total_time=", 0) == 0) {
            // 16 is the length of the flag's text up to and including the equals sign; the 6 in
            // the two flags below is the same.
            seconds = std::atof(arg.c_str() + 16);
        } else if (arg.rfind("-seed=", 0) == 0) {
            seed = std::strtoull(arg.c_str() + 6, nullptr, 10);
        } else if (arg.rfind("-runs=", 0) == 0) {
            // The seeds count as runs too: with 4 seeds, a value of 10 leaves 6 mutations, and 0
            // runs each seed once and stops.
            runs = std::atol(arg.c_str() + 6);
        } else if (arg[0] != '-') {
            // With the error code, a path that does not exist is no exception: it counts as no
            // folder and is read as a file.
            std::error_code ec;
            if (std::filesystem::is_directory(arg, ec)) {
                for (const auto& entry : std::filesystem::directory_iterator(arg))
                    if (entry.is_regular_file()) AddSeed(entry.path(), seeds);
            } else {
                AddSeed(arg, seeds);
            }
        }
    }
    // The main loop takes a remainder by the number of seeds, so there has to be one.
    if (seeds.empty()) seeds.emplace_back();
    // Set only after the seeds are read, just before the first target call.
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, SaveCurrentInput);

    std::mt19937_64 rng(seed);
    // The clock is looked at between inputs, so one slow input can run past the end.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long done = 0;
    auto run = [&](const std::string& input) {
        // Set right before the call and cleared right after it, so a signal in the driver's own
        // code is not blamed on the last input.
        current = &input;
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        current = nullptr;
        ++done;
    };
    // The seeds run unchanged first, whatever the time and run limits say.
    for (const std::string& s : seeds) run(s);
    while ((runs < 0 || done < runs) && std::chrono::steady_clock::now() < end) {
        // Kept in a named local because current points to it while the target runs.
        const std::string input = Mutate(seeds[rng() % seeds.size()], seeds, rng);
        run(input);
    }
    std::fprintf(stderr, "fuzz: %ld inputs from %zu seeds, seed %llu, no failure\n", done,
                 seeds.size(), static_cast<unsigned long long>(seed));
    return 0;
}
