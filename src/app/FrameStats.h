#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tovrin {

// Frame times in milliseconds: of one run of the window, how long the first frame took to appear
// (from the process start) and the spread of the frames after it; of a stretch of a replay, only
// the spread (no first frame is set).
class FrameStats {
  public:
    void SetFirstFrame(double ms) { firstFrameMs_ = ms; }
    void AddFrame(double ms) { frames_.push_back(ms); }

    int count() const { return static_cast<int>(frames_.size()); }
    double firstFrameMs() const { return firstFrameMs_.value_or(0.0); }
    // Of the frames after the first; 0 when there are none. The median of an even count is the
    // mean of the middle two; p95 is the smallest time that at least 95% of the frames keep to.
    double medianMs() const;
    double p95Ms() const;
    double maxMs() const;

    // {"firstFrameMs": ..., "count": N, "medianMs": ..., "p95Ms": ..., "maxMs": ...}, without
    // firstFrameMs when none was set.
    std::string ToJson() const;
    // Writes ToJson to `path` atomically, so that a reader finds the whole text or none. False
    // with `error` set when it cannot.
    bool WriteFile(const std::string& path, std::string& error) const;

  private:
    std::vector<double> Sorted() const;

    std::optional<double> firstFrameMs_;
    std::vector<double> frames_;
};

}  // namespace Tovrin
