/*
 * Gives the tests a component that writes down its callbacks and can run extra code from Awake and
 * Update. AddProbe attaches one with its label already set.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Records what happens to it into a shared log, as "<label>.<callback>".
class Probe : public engine::Behaviour {
  public:
    // One list for all probes, so it shows the order between objects; tests must clear it
    // themselves.
    static inline std::vector<std::string> log;
    std::string label = "probe";
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onAwake;

    void Awake() override {
        Note("Awake");
        // Noted first, so whatever the hook causes is logged after this entry.
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) { log.push_back(label + "." + what); }
};

inline Probe* AddProbe(engine::GameObject* go, const std::string& label) {
    return go->AddComponent<Probe>([&](Probe& p) { p.label = label; });
}
