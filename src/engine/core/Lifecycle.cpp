/*
 * Takes behaviours from registration through waking, starting and updating to their destruction.
 * Register lists a behaviour and wakes it, RunStarts starts the live ones, and the update passes
 * reach only those both started and live. Coroutines and delayed calls share one list and run when
 * their wait is over. The lists hold Refs, so a destroyed behaviour reads as null and its entries
 * drop out in a later pass. Exceptions from the callbacks and routines run here are caught and
 * logged, so that one failure does not stop the rest.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/CastCache.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Whether timer is set tells the two kinds apart. Stopping an entry only sets cancelled;
// ResumeRoutines erases it after its loop.
struct Routine {
    Ref<Behaviour> owner;
    int id = 0;
    Coroutine co;                 // a routine...
    std::function<void()> timer;  // ...or a delayed call
    double wakeTime = 0.0;
    bool cancelled = false;
};

std::vector<Ref<Behaviour>> behaviours;
std::vector<Ref<Behaviour>> pendingStart;
std::vector<Ref<Behaviour>> deferredWake;
std::vector<std::vector<Ref<Behaviour>>> spareWakeLists;  // empty, with room
int deferDepth = 0;
std::vector<std::unique_ptr<Routine>> routines;
int nextRoutineId = 1;
struct DeferredDestroy {
    Ref<Object> obj;
    double time;
};
std::vector<DeferredDestroy> destroys;

constexpr double kTimeSlack = 1e-7;

// Equal sums before and after a call mean that neither counter moved, provided both only grow.
std::uint64_t TreeRevision() {
    return GameObject::activationRevision() + Transform::hierarchyRevision();
}

// The slack accepts a clock that rounding left just short: time 1.99999995 already satisfies a
// wake time of 2.0.
bool Due(double wake) {
    return Time::timeAsDouble + kTimeSlack >= wake;
}

// Must be called from inside a catch block: the bare throw rethrows the exception being handled in
// order to read its message.
void Report(const char* what, const Ref<Behaviour>& owner) {
    std::string who = owner ? owner->gameObject()->name : std::string("(destroyed)");
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + " of '" + who + "' failed: " + e.what());
    } catch (...) {
        Debug::LogError(std::string(what) + " of '" + who + "' failed.");
    }
}

// Resumes a routine; returns false when it is finished.
bool Step(Routine& r) {
    try {
        r.co.Resume();
    } catch (...) {
        Report("Routine", r.owner);
        return false;
    }
    return !r.co.done();
}

template <class Pred>
void ResumeRoutines(Pred ready) {
    // New routines may be added while we resume; an index loop over the growing list is safe.
    for (size_t i = 0; i < routines.size(); ++i) {
        // The pointer stays valid when a resumed routine adds others: growth moves the
        // unique_ptrs, not the Routine objects.
        Routine* r = routines[i].get();
        if (r->cancelled || !r->owner) {
            r->cancelled = true;
            continue;
        }
        if (!ready(*r)) continue;
        if (r->timer) {
            // Marked before the call, so a timer fires once even if it throws.
            r->cancelled = true;
            auto fn = std::move(r->timer);
            Ref<Behaviour> owner = r->owner;
            try {
                fn();
            } catch (...) {
                Report("Delayed call", owner);
            }
        } else if (!Step(*r)) {
            r->cancelled = true;
        }
    }
    std::erase_if(routines, [](auto& r) { return r->cancelled; });
}

template <class Fn>
void ForEachLive(Fn fn) {
    // The count is fixed up front, so behaviours registered during the pass wait for the next one.
    // The Ref is copied because such a registration may reallocate the list.
    size_t n = behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Ref<Behaviour> ref = behaviours[i];
        Behaviour* b = ref.get();
        if (!b || b->IsDestroyRequested()) continue;
        fn(b);
    }
    std::erase_if(behaviours, [](const Ref<Behaviour>& r) { return !r; });
}
}  // namespace

void Lifecycle::Register(Behaviour* b) {
    // Listed before waking: if this Awake registers another behaviour, that one comes second in
    // both lists.
    behaviours.emplace_back(b);
    pendingStart.emplace_back(b);
    Wake(b);
}

void Lifecycle::Wake(Behaviour* b) {
    if (deferDepth > 0) {
        deferredWake.emplace_back(b);
        return;
    }
    WakeHeld(Ref<Behaviour>(b));
}

void Lifecycle::WakeHeld(const Ref<Behaviour>& ref) {
    if (deferDepth > 0) {
        deferredWake.push_back(ref);
        return;
    }
    Behaviour* b = ref.get();
    // Leaves awoken_ unset, so an object that is inactive now still gets its Awake when
    // OnActivationChanged wakes it later.
    if (b->IsDestroyRequested() || !b->gameObject()->activeInHierarchy()) return;
    // The object stays active unless Awake switched an object off or moved one in the tree.
    bool active = true;
    if (!b->awoken_) {
        const std::uint64_t before = TreeRevision();
        // Set before the call, so a nested Wake cannot run Awake twice and an Awake that throws is
        // not repeated.
        b->awoken_ = true;
        try {
            b->Awake();
        } catch (...) {
            Report("Awake", ref);
        }
        active = TreeRevision() == before || (ref && b->gameObject()->activeInHierarchy());
    }
    // Awake may have destroyed the behaviour, so ref is tested before b is read. It may also have
    // led to a nested wake that already ran OnEnable, which live_ shows.
    if (ref && b->enabled_ && !b->live_ && active) {
        b->live_ = true;
        try {
            b->OnEnable();
        } catch (...) {
            Report("OnEnable", ref);
        }
    }
}

void Lifecycle::Disable(Behaviour* b) {
    if (!b->live_) return;
    // Cleared first, so that each OnEnable is matched by at most one OnDisable, even if OnDisable
    // leads back here.
    b->live_ = false;
    Ref<Behaviour> ref(b);
    try {
        b->OnDisable();
    } catch (...) {
        Report("OnDisable", ref);
    }
}

void Lifecycle::OnActivationChanged(GameObject* go, bool wasActive) {
    bool now = go->activeInHierarchy();
    if (now == wasActive) return;
    // Only the part of the subtree whose own flags are all on changes state.
    std::vector<Ref<Behaviour>> affected;
    // Collects first and calls afterwards, because the callbacks may change the tree. The root's
    // own flag is not tested: when it has just been switched off, its children must still be
    // visited.
    go->Walk([&](const GameObject* g) {
        if (g != go && !g->activeSelf()) return false;
        for (auto& c : g->components())
            if (auto* b = CachedCast<Behaviour>(c.get())) affected.emplace_back(b);
        return true;
    });
    for (auto& b : affected) {
        if (!b) continue;
        if (now) {
            Wake(b.get());
        } else {
            Disable(b.get());
            // OnDisable may have destroyed the behaviour, hence the second test. Delayed calls
            // keep running on an inactive object; only coroutines stop.
            if (b) StopRoutines(b.get(), false);
        }
    }
}

void Lifecycle::BeginDeferAwake() {
    ++deferDepth;
}

void Lifecycle::EndDeferAwake() {
    // Only the outermost End wakes anything; inner pairs just lower the depth.
    if (--deferDepth > 0) return;
    // Every Instantiate ends here: the lists keep their room for the next one (a wake may
    // instantiate again, so each pass takes a list of its own).
    std::vector<Ref<Behaviour>> todo = std::move(deferredWake);
    deferredWake.clear();
    if (!spareWakeLists.empty()) {
        deferredWake = std::move(spareWakeLists.back());
        spareWakeLists.pop_back();
    }
    // The depth is zero here, so a behaviour registered by one of these wakes is woken at once. A
    // nested Begin and End fills and drains deferredWake, never the list being walked.
    for (const auto& b : todo)
        if (b) WakeHeld(b);
    todo.clear();
    spareWakeLists.push_back(std::move(todo));
}

void Lifecycle::RunStarts() {
    // Behaviours registered by a Start go to the emptied list and wait for the next call.
    auto todo = std::move(pendingStart);
    pendingStart.clear();
    std::vector<Ref<Behaviour>> waiting;
    for (auto& ref : todo) {
        Behaviour* b = ref.get();
        if (!b || b->started_) continue;
        if (!b->live_ || b->IsDestroyRequested()) {
            waiting.push_back(ref);
            continue;
        }
        b->started_ = true;
        try {
            b->Start();
        } catch (...) {
            Report("Start", ref);
        }
    }
    // Those still waiting go ahead of newcomers: with A disabled and B registering C in its Start,
    // the list ends as A, C.
    pendingStart.insert(pendingStart.begin(), waiting.begin(), waiting.end());
}

void Lifecycle::RunUpdates() {
    ForEachLive([](Behaviour* b) {
        // Read at the moment of the call, so a behaviour disabled earlier in the same pass is
        // skipped.
        if (!b->started_ || !b->live_) return;
        Ref<Behaviour> ref(b);
        try {
            b->Update();
        } catch (...) {
            Report("Update", ref);
        }
    });
}

void Lifecycle::RunLateUpdates() {
    ForEachLive([](Behaviour* b) {
        if (!b->started_ || !b->live_) return;
        Ref<Behaviour> ref(b);
        try {
            b->LateUpdate();
        } catch (...) {
            Report("LateUpdate", ref);
        }
    });
}

void Lifecycle::RunRoutines() {
    ResumeRoutines([](Routine& r) {
        if (r.timer) return Due(r.wakeTime);
        auto& p = r.co.promise();
        switch (p.wait) {
            case Coroutine::Wait::NextFrame:
                // A routine with suspendFrame 10 resumes once frameCount reaches 11, not again in
                // frame 10.
                return Time::frameCount > p.suspendFrame;
            case Coroutine::Wait::Seconds:
                return Due(p.wakeTime);
            case Coroutine::Wait::Until: {
                try {
                    // An empty condition counts as met; one that throws ends the routine.
                    return !p.until || p.until();
                } catch (...) {
                    Report("WaitUntil", r.owner);
                    r.cancelled = true;
                    return false;
                }
            }
            case Coroutine::Wait::None:
                return true;
            case Coroutine::Wait::EndOfFrame:
                return false;
        }
        return false;
    });
}

void Lifecycle::RunEndOfFrameRoutines() {
    // The timer test comes first because a delayed call has no coroutine whose promise could be
    // read.
    ResumeRoutines(
        [](Routine& r) { return !r.timer && r.co.promise().wait == Coroutine::Wait::EndOfFrame; });
}

void Lifecycle::QueueDestroy(Object* obj, float delay) {
    // A negative delay counts as zero, which makes the object due at the next RunDeferredDestroys.
    destroys.push_back({Ref<Object>(obj), Time::timeAsDouble + std::max(0.0f, delay)});
}

void Lifecycle::RunDeferredDestroys() {
    // A teardown may ask for more destroys; those due now run in the same pass.
    for (int pass = 0; pass < 64 && !destroys.empty(); ++pass) {
        std::vector<DeferredDestroy> due, later;
        for (auto& d : destroys) (Due(d.time) ? due : later).push_back(d);
        // Replaced before any teardown runs, so that new requests land in the list the next pass
        // reads.
        destroys = std::move(later);
        if (due.empty()) break;
        // The Ref is null when an earlier entry already took the object along, as with a child of
        // a destroyed parent or an object queued twice.
        for (auto& d : due)
            if (d.obj) DestroyImmediate(d.obj.get());
    }
}

int Lifecycle::AddRoutine(Behaviour* owner, Coroutine routine) {
    if (!owner->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("A routine of '" + owner->gameObject()->name +
                          "' was not started because its object is inactive.");
        // Ids start at 1, so 0 tells the caller that nothing was started.
        return 0;
    }
    auto r = std::make_unique<Routine>();
    r->owner = Ref<Behaviour>(owner);
    r->id = nextRoutineId++;
    r->co = std::move(routine);
    int id = r->id;
    // The first stretch runs inside this call. A routine that finishes there is never listed, yet
    // its id is returned.
    if (!Step(*r)) return id;
    routines.push_back(std::move(r));
    return id;
}

// Unlike AddRoutine, accepts an inactive owner.
void Lifecycle::AddTimer(Behaviour* owner, std::function<void()> fn, float delay) {
    auto r = std::make_unique<Routine>();
    r->owner = Ref<Behaviour>(owner);
    r->id = nextRoutineId++;
    r->timer = std::move(fn);
    r->wakeTime = Time::timeAsDouble + delay;
    routines.push_back(std::move(r));
}

// Only marks the entry: a routine may stop itself while ResumeRoutines is walking the list, and
// erasing it would destroy a coroutine that is still running.
void Lifecycle::StopRoutine(Behaviour* owner, int id) {
    for (auto& r : routines)
        if (r->id == id && r->owner.get() == owner) r->cancelled = true;
}

void Lifecycle::StopRoutines(Behaviour* owner, bool timersToo) {
    for (auto& r : routines)
        if (r->owner.get() == owner && (timersToo || !r->timer)) r->cancelled = true;
}

void Lifecycle::CancelTimers(Behaviour* owner) {
    for (auto& r : routines)
        if (r->owner.get() == owner && r->timer) r->cancelled = true;
}

// Drops everything without calling OnDisable. The id counter keeps its value, so an old id cannot
// match a later routine.
void Lifecycle::Reset() {
    behaviours.clear();
    pendingStart.clear();
    deferredWake.clear();
    deferDepth = 0;
    routines.clear();
    destroys.clear();
}

}  // namespace engine
