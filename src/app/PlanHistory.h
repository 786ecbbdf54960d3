#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tovrin {

// The steps of one open project as whole project texts, kept compact: each text is cut into runs
// of lines at places its own content decides, and equal runs are held once. A change to one item
// changes only the runs around it, so a step costs a list of run numbers and its few new runs.
// Whole texts rather than commands: whatever the project text holds comes back, with no undo code
// per kind of change.
class PlanHistory {
  public:
    // Steps kept besides the current one; the oldest go first.
    explicit PlanHistory(std::size_t capacity = 200);

    // Forgets every step: `text` is the state there is no way back from.
    void Reset(const std::string& text);
    bool Empty() const { return steps_.empty(); }

    // A new step after the current one; the steps that were undone are dropped.
    void Push(const std::string& text);
    // The current step becomes `text`: a change that follows from the step itself.
    void Amend(const std::string& text);

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < steps_.size(); }
    // Step back or forward and give the text of the step arrived at.
    std::string Undo();
    std::string Redo();

    std::string Current() const;
    bool CurrentIs(const std::string& text) const;
    std::size_t Count() const { return steps_.size(); }
    std::size_t capacity() const { return capacity_; }

    // The current step is what the project file holds.
    void MarkSaved();
    bool IsSaved() const;

    // Memory held by the steps and their runs.
    std::size_t BytesHeld() const;

  private:
    struct Run {
        std::string text;
        std::uint32_t uses = 0;
    };
    struct Step {
        std::vector<std::uint32_t> runs;
        std::uint64_t serial = 0;
    };

    Step Encode(const std::string& text);
    std::string Decode(const Step& step) const;
    std::uint32_t Intern(std::string_view text);
    void Release(const Step& step);
    void DropOldest();

    std::size_t capacity_;
    std::deque<Step> steps_;
    std::size_t current_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t savedSerial_ = 0;
    // Runs by number; a run no step uses is freed and its number used again.
    std::vector<std::unique_ptr<Run>> runs_;
    std::vector<std::uint32_t> freeRuns_;
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::size_t runBytes_ = 0;
};

}  // namespace Tovrin
