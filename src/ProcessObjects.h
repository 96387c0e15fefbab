#pragma once

// The one owner of the game's process-wide objects: the singletons behind getInstance(), the
// static tables and the hooks the start-up wires. The game's start-up makes it and holds it for
// the run; a test makes one for each test (or each launch it plays). While it lives the objects
// come into being as the game first asks for them; when it ends they all go, in this order:
//
//  1. Everything enrolled with td::utils::Singletons, the last made first: the screen root and
//     its notifications, the shop, the gate and the dialogs' pause list, the game's tables, the
//     sound manager, the wallet, the energy meter and achievements, the profile handler, the
//     languages, the settings store and analytics, and the hooks the start-up wired.
//  2. The config registry, with the document it reads back to the built-in config and its
//     access to the profile dropped (its library lies below the registry's).
//  3. The start-up's screen metrics and the chosen language.
//  4. The platform's process-wide state: real-time timers, the tween clock's tweens and
//     delayed calls, the layout anchors, the audio engine and the device's overrides.
//
// Left alone, as the surroundings a next launch finds again: the storage folder and the outside
// services (both chosen before start-up), and the font and line-break caches.
//
// Whatever was enrolled while no owner lived goes (step 1) when an owner is made, so a run starts
// clean. Only one owner lives at a time; one made while another lives owns nothing and says so.
class ProcessObjects {
public:
    ProcessObjects();
    ~ProcessObjects();
    ProcessObjects(const ProcessObjects&) = delete;
    ProcessObjects& operator=(const ProcessObjects&) = delete;

    // True while an owner lives.
    static bool exists();
    // Whether this one is the owner (false for one made while another lived).
    bool owns() const { return owns_; }

private:
    static void tearDown();

    bool owns_ = false;
};
