/*
 * Reduces a run's frame times to median, 95th percentile and maximum, and puts them out as one
 * line of JSON. The figures are worked out from the stored frames at each call, the median and p95
 * from a sorted copy, so frames keep their order of arrival and may still be added between calls.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/AtomicFile.h"

namespace Tovrin {

std::vector<double> FrameStats::Sorted() const {
    std::vector<double> s = frames_;
    std::sort(s.begin(), s.end());
    return s;
}

double FrameStats::medianMs() const {
    const std::vector<double> s = Sorted();
    if (s.empty()) return 0.0;
    const size_t n = s.size();
    // Times of 4, 6, 8 and 20 give (6 + 8) / 2 = 7.
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) * 0.5;
}

double FrameStats::p95Ms() const {
    const std::vector<double> s = Sorted();
    if (s.empty()) return 0.0;
    // Nearest rank: the ceil(0.95 n)-th smallest.
    const size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(s.size())));
    // Ranks count from 1, indexes from 0: ten frames give ceil(9.5) = 10, so s[9].
    return s[std::clamp<size_t>(rank, 1, s.size()) - 1];
}

double FrameStats::maxMs() const {
    return frames_.empty() ? 0.0 : *std::max_element(frames_.begin(), frames_.end());
}

std::string FrameStats::ToJson() const {
    // Stays empty without a first frame, so the %s below adds nothing.
    char first[64] = "";
    if (firstFrameMs_)
        std::snprintf(first, sizeof first, "\"firstFrameMs\": %.3f, ", *firstFrameMs_);
    char text[256];
    std::snprintf(text, sizeof text,
                  "{%s\"count\": %d, \"medianMs\": %.3f, \"p95Ms\": %.3f, \"maxMs\": %.3f}\n",
                  first, count(), medianMs(), p95Ms(), maxMs());
    return text;
}

bool FrameStats::WriteFile(const std::string& path, std::string& error) const {
    if (auto failure = engine::AtomicFile::Write(path, ToJson())) {
        error = "cannot write the frame times to '" + path + "': " + *failure;
        return false;
    }
    return true;
}

}  // namespace Tovrin
