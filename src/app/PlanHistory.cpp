/*
 * Turns whole texts into steps and back, where a step is a list of numbers into one table of
 * use-counted runs. Encode cuts a text and Intern adds a use for every run; Release takes them
 * back, so a step must be released once before it is dropped or replaced. Whether the current step
 * is the saved one is told by serial numbers, which stay right when old steps go and positions
 * shift.
 */
#include "app/PlanHistory.h"

#include <functional>

namespace Tovrin {

namespace {

// A run ends after a line whose hash has these bits clear, or at this many lines: runs of about
// thirty lines, cut at the same places in every text that has the same lines there.
constexpr std::size_t kBoundaryMask = 31;
constexpr std::size_t kMaxRunLines = 128;

}  // namespace

PlanHistory::PlanHistory(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

void PlanHistory::Reset(const std::string& text) {
    // Given back, not only emptied: a large project's tables would stay with a small one.
    steps_ = decltype(steps_)();
    runs_ = decltype(runs_)();
    freeRuns_ = decltype(freeRuns_)();
    index_ = decltype(index_)();
    runBytes_ = 0;
    // Serials start at 1 and go on counting across a reset, so 0 matches no step: nothing is saved
    // until MarkSaved.
    savedSerial_ = 0;
    steps_.push_back(Encode(text));
    current_ = 0;
}

void PlanHistory::Push(const std::string& text) {
    if (steps_.empty()) return Reset(text);
    while (CanRedo()) {
        Release(steps_.back());
        steps_.pop_back();
    }
    // Encoded before the oldest step goes, so runs the two share stay in the table.
    steps_.push_back(Encode(text));
    current_ = steps_.size() - 1;
    while (steps_.size() > capacity_ + 1) DropOldest();
}

void PlanHistory::Amend(const std::string& text) {
    if (steps_.empty()) return Reset(text);
    // Encoded before the old step is released, so shared runs never fall to 0 uses; the serial is
    // kept, so a saved step still counts as saved.
    Step replaced = Encode(text);
    replaced.serial = steps_[current_].serial;
    Release(steps_[current_]);
    steps_[current_] = std::move(replaced);
}

std::string PlanHistory::Undo() {
    if (CanUndo()) --current_;
    return Current();
}

std::string PlanHistory::Redo() {
    if (CanRedo()) ++current_;
    return Current();
}

std::string PlanHistory::Current() const {
    return steps_.empty() ? std::string() : Decode(steps_[current_]);
}

bool PlanHistory::CurrentIs(const std::string& text) const {
    if (steps_.empty()) return false;
    // Run by run, without building the whole text.
    std::size_t at = 0;
    for (std::uint32_t id : steps_[current_].runs) {
        const std::string& run = runs_[id]->text;
        // compare throws if `at` lies past the end; it cannot, as each run before this one was
        // found whole in `text`.
        if (text.compare(at, run.size(), run) != 0) return false;
        at += run.size();
    }
    return at == text.size();
}

void PlanHistory::MarkSaved() {
    if (!steps_.empty()) savedSerial_ = steps_[current_].serial;
}

bool PlanHistory::IsSaved() const {
    return !steps_.empty() && steps_[current_].serial == savedSerial_;
}

std::size_t PlanHistory::BytesHeld() const {
    std::size_t bytes =
        runBytes_ + runs_.capacity() * sizeof(runs_[0]) +
        index_.size() * (sizeof(std::string_view) + sizeof(std::uint32_t) + 2 * sizeof(void*)) +
        index_.bucket_count() * sizeof(void*);
    for (const Step& s : steps_) bytes += sizeof(Step) + s.runs.capacity() * sizeof(s.runs[0]);
    return bytes;
}

PlanHistory::Step PlanHistory::Encode(const std::string& text) {
    Step step;
    step.serial = nextSerial_++;
    const std::hash<std::string_view> hash;
    std::size_t runStart = 0, lineStart = 0, lines = 0;
    while (lineStart < text.size()) {
        std::size_t end = text.find('\n', lineStart);
        end = end == std::string::npos ? text.size() : end + 1;
        ++lines;
        const std::string_view line(text.data() + lineStart, end - lineStart);
        // A hash cut depends on its line alone, so after an inserted line the cuts fall back into
        // step; the end of the text closes the last run, however short.
        if ((hash(line) & kBoundaryMask) == 0 || lines >= kMaxRunLines || end == text.size()) {
            step.runs.push_back(Intern(std::string_view(text.data() + runStart, end - runStart)));
            runStart = end;
            lines = 0;
        }
        lineStart = end;
    }
    step.runs.shrink_to_fit();
    return step;
}

std::string PlanHistory::Decode(const Step& step) const {
    std::size_t size = 0;
    for (std::uint32_t id : step.runs) size += runs_[id]->text.size();
    std::string text;
    text.reserve(size);
    for (std::uint32_t id : step.runs) text += runs_[id]->text;
    return text;
}

std::uint32_t PlanHistory::Intern(std::string_view text) {
    if (auto it = index_.find(text); it != index_.end()) {
        ++runs_[it->second]->uses;
        return it->second;
    }
    std::uint32_t id;
    if (!freeRuns_.empty()) {
        id = freeRuns_.back();
        freeRuns_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(runs_.size());
        runs_.emplace_back();
    }
    runs_[id] = std::make_unique<Run>(Run{std::string(text), 1});
    runBytes_ += sizeof(Run) + runs_[id]->text.capacity();
    // The key must view the run's own text, not the caller's, which may be gone later; the pointer
    // keeps the Run in place while runs_ grows.
    index_.emplace(runs_[id]->text, id);
    return id;
}

void PlanHistory::Release(const Step& step) {
    for (std::uint32_t id : step.runs) {
        Run& run = *runs_[id];
        if (--run.uses > 0) continue;
        // Erased while run.text is alive: the key in index_ views it.
        index_.erase(run.text);
        runBytes_ -= sizeof(Run) + run.text.capacity();
        runs_[id].reset();
        freeRuns_.push_back(id);
    }
}

void PlanHistory::DropOldest() {
    Release(steps_.front());
    steps_.pop_front();
    // Every step moved down one place, and current_ with it.
    if (current_ > 0) --current_;
}

}  // namespace Tovrin
