/*
 * Turns injected events into input state that holds still for a frame. The Inject functions only
 * append to a queue; BeginFrame clears the one-frame values and applies the queue in order, up to
 * the first event that has to wait for a later frame. The getters just read the result, so events
 * injected during a frame show up at the next BeginFrame at the earliest. Everything lives in one
 * static State without locking, so callers on several threads must take turns.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr int kMouseButtons = 3;
// A touch that begins this soon and this close to where the last tap ended counts as one more tap.
constexpr float kMultiTapSeconds = 0.5f;
constexpr float kMultiTapPixels = 40.0f;

// One queued event of any kind. The kind decides which fields count; vec is a position for the
// mouse and for touches, but a delta for scroll.
struct Injected {
    enum class Kind { Key, MousePosition, Scroll, Text, Touch };
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    Vector2 vec{0.0f};
    std::string text;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
};

struct State {
    // Lasts from frame to frame, while wentDown and wentUp are cleared by each BeginFrame. Mouse
    // buttons share these arrays with the keys.
    std::array<bool, kKeyCodeCount> held{};
    std::array<bool, kKeyCodeCount> wentDown{};
    std::array<bool, kKeyCodeCount> wentUp{};
    std::string text;
    Vector2 mouse{0.0f};
    Vector2 scroll{0.0f};
    bool mousePresent = true;
    std::vector<Touch> touches;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    float density = 1.0f;
    // Events not yet applied, oldest first.
    std::vector<Injected> pending;
    // The current frame's time, from the frame loop.
    float now = 0.0f;

    // Where and when the last tap ended, for tap counting.
    bool hasLastTap = false;
    Vector2 lastTapPosition{0.0f};
    float lastTapTime = 0.0f;
    int lastTapCount = 0;
};

State& S() {
    static State s;
    return s;
}

int Index(KeyCode key) {
    // Zero, negative and too large codes give -1, which ApplyKey takes as nothing to do and Flag
    // as not pressed.
    int i = static_cast<int>(key);
    return i > 0 && i < kKeyCodeCount ? i : -1;
}

// Relies on the mouse key codes being consecutive from Mouse0. The button is not checked here, so
// callers run ValidButton first.
KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// The pointer leads into the touches vector and must not be used after a touch is added or
// removed.
Touch* FindTouch(State& s, int fingerId) {
    for (auto& t : s.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool IsLifted(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// False when the key already changed this frame and the change must wait.
bool ApplyKey(State& s, KeyCode key, bool down) {
    int i = Index(key);
    // A repeated press of a held key is used up without setting wentDown again.
    if (i < 0 || s.held[i] == down) return true;
    // Keeps short presses visible: for a down and an up queued together, one frame shows the press
    // and the next one the release.
    if (s.wentDown[i] || s.wentUp[i]) return false;
    s.held[i] = down;
    (down ? s.wentDown : s.wentUp)[i] = true;
    return true;
}

// A finger that began this frame has no previous position to move from.
void MoveTouch(Touch& t, Vector2 position) {
    // Several moves in one frame add up: from (0, 0) to (3, 0) to (5, 0) gives a delta of (5, 0).
    if (t.phase != TouchPhase::Began) t.deltaPosition += position - t.position;
    t.position = position;
}

// False when the finger already began or ended this frame and this change must wait.
bool ApplyTouch(State& s, int fingerId, TouchPhase phase, Vector2 position) {
    Touch* t = FindTouch(s, fingerId);
    if (phase == TouchPhase::Began) {
        if (t && IsLifted(t->phase)) return false;  // the same id reused: a new touch next frame
        if (!t) {
            Touch n;
            n.fingerId = fingerId;
            n.position = position;
            n.phase = TouchPhase::Began;
            n.tapCount = 1;
            // Both limits are inclusive. A touch 0.3 s after a single tap and 10 pixels away gets
            // tapCount 2; after 0.6 s it starts again at 1.
            if (s.hasLastTap && s.now - s.lastTapTime <= kMultiTapSeconds &&
                Distance(position, s.lastTapPosition) <= kMultiTapPixels)
                n.tapCount = s.lastTapCount + 1;
            s.touches.push_back(n);
            return true;
        }
        phase = TouchPhase::Moved;  // began twice without a lift: take it as a move
    }
    // Changes of a finger that is not down (or already lifted) have nothing to change.
    if (!t || IsLifted(t->phase)) return true;
    switch (phase) {
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            MoveTouch(*t, position);
            // Began is left alone so that the frame still reports the start of the touch, and an
            // update to the same place leaves the finger Stationary.
            if (t->phase == TouchPhase::Stationary && t->deltaPosition != Vector2(0.0f))
                t->phase = TouchPhase::Moved;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (t->phase == TouchPhase::Began) return false;  // let the touch be seen first
            MoveTouch(*t, position);
            t->phase = phase;
            // A cancelled touch is not recorded, so the next touch is still compared with the last
            // one that really ended.
            if (phase == TouchPhase::Ended) {
                s.hasLastTap = true;
                s.lastTapPosition = position;
                s.lastTapTime = s.now;
                s.lastTapCount = t->tapCount;
            }
            return true;
        // Not reached, as Began has either returned above or been turned into Moved.
        case TouchPhase::Began:
            break;
    }
    return true;
}

// False means the event must stay queued. Only keys and touches can ask for that: a mouse position
// replaces the previous one, while scroll and text add up within the frame.
bool Apply(State& s, Injected& e) {
    switch (e.kind) {
        case Injected::Kind::Key:
            return ApplyKey(s, e.key, e.down);
        case Injected::Kind::MousePosition:
            s.mouse = e.vec;
            return true;
        case Injected::Kind::Scroll:
            s.scroll += e.vec;
            return true;
        case Injected::Kind::Text:
            s.text += e.text;
            return true;
        case Injected::Kind::Touch:
            return ApplyTouch(s, e.fingerId, e.phase, e.vec);
    }
    return true;
}

bool Flag(const std::array<bool, kKeyCodeCount>& a, KeyCode key) {
    int i = Index(key);
    return i >= 0 && a[i];
}

bool ValidButton(int button) {
    return button >= 0 && button < kMouseButtons;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return Flag(S().held, key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Flag(S().wentDown, key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Flag(S().wentUp, key);
}

// Also true for a held mouse button.
bool Input::anyKey() {
    const auto& h = S().held;
    return std::any_of(h.begin(), h.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    const auto& d = S().wentDown;
    return std::any_of(d.begin(), d.end(), [](bool b) { return b; });
}

const std::string& Input::inputString() {
    return S().text;
}

// Command counts as Control, so one shortcut test serves both kinds of keyboard.
bool Input::ControlHeld() {
    return GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl) ||
           GetKey(KeyCode::LeftCommand) || GetKey(KeyCode::RightCommand);
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && GetKeyUp(MouseKey(button));
}

Vector3 Input::mousePosition() {
    return Vector3(S().mouse, 0.0f);
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
bool Input::mousePresent() {
    return S().mousePresent;
}
void Input::SetMousePresent(bool present) {
    S().mousePresent = present;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // An index out of range gives a default Touch, so a caller cannot tell it from a real one
    // without checking touchCount.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
// Refers to the live list, which BeginFrame and Reset change; copy it to keep a frame's touches.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

int Input::screenWidth() {
    return S().width;
}
int Input::screenHeight() {
    return S().height;
}
void Input::SetScreenSize(int width, int height) {
    // A minimised window reports 0; callers divide by these.
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}
float Input::screenDensity() {
    return S().density;
}
// NaN fails the comparison as well and becomes 1.
void Input::SetScreenDensity(float density) {
    // Nothing is drawn smaller than the screen's own pixels.
    S().density = density >= 1.0f ? density : 1.0f;
}

void Input::InjectKey(KeyCode key, bool down) {
    Injected e;
    e.kind = Injected::Kind::Key;
    e.key = key;
    e.down = down;
    S().pending.push_back(std::move(e));
}

void Input::InjectMouseButton(int button, bool down) {
    // Checked before queueing, since another number would turn into the code of some other key.
    if (!ValidButton(button)) return;
    InjectKey(MouseKey(button), down);
}

void Input::InjectMousePosition(Vector2 position) {
    Injected e;
    e.kind = Injected::Kind::MousePosition;
    e.vec = position;
    S().pending.push_back(std::move(e));
}

void Input::InjectScroll(Vector2 delta) {
    Injected e;
    e.kind = Injected::Kind::Scroll;
    e.vec = delta;
    S().pending.push_back(std::move(e));
}

void Input::InjectText(std::string text) {
    if (text.empty()) return;
    Injected e;
    e.kind = Injected::Kind::Text;
    e.text = std::move(text);
    S().pending.push_back(std::move(e));
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Injected e;
    e.kind = Injected::Kind::Touch;
    e.fingerId = fingerId;
    e.phase = phase;
    e.vec = position;
    S().pending.push_back(std::move(e));
}

void Input::BeginFrame(float now) {
    State& s = S();
    // Set before the queue is applied, because ApplyTouch measures the time between taps with it.
    s.now = now;
    s.wentDown.fill(false);
    s.wentUp.fill(false);
    s.text.clear();
    s.scroll = Vector2(0.0f);
    // Lifted touches are removed only now, so that their Ended or Canceled phase was readable for
    // a whole frame.
    std::erase_if(s.touches, [](const Touch& t) { return IsLifted(t.phase); });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }

    // Stops at the first event that must wait and holds back everything behind it, even unrelated
    // events, so the order is kept. With A down, A up and a text queued, this frame takes A down,
    // the next one the other two.
    size_t applied = 0;
    while (applied < s.pending.size() && Apply(s, s.pending[applied])) ++applied;
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(applied));
}

// Also drops queued events and the tap history, and puts screen size, density and mouse presence
// back to their defaults.
void Input::Reset() {
    S() = State{};
}

}  // namespace engine
