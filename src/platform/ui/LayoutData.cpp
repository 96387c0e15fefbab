/*
 * Keeps layout settings in one static table keyed by object address, with a weak pointer in each
 * entry to tell a living object from a later one at the same address. Setters create entries
 * through entryFor, and the two readers go through find. An object without an entry has no anchors
 * and takes part in layout.
 */
#include "platform/ui/LayoutData.h"

#include <unordered_map>

#include "platform/display/DisplayObject.h"

namespace platform {

namespace {

struct Entry {
    std::weak_ptr<DisplayObject> object;
    std::optional<AnchorLayoutData> anchors;
    bool include = true;
};

std::unordered_map<const DisplayObject*, Entry>& table() {
    static std::unordered_map<const DisplayObject*, Entry> entries;
    return entries;
}

// Entries of objects that have gone are dropped now and then, so the table stays small.
void sweep() {
    auto& entries = table();
    static std::size_t nextSweep = 64;
    // The limit follows the survivors: it starts at 64, and a sweep that leaves 10 entries sets it
    // to 84, so full scans stay rare.
    if (entries.size() < nextSweep) return;
    std::erase_if(entries, [](const auto& kv) { return kv.second.object.expired(); });
    nextSweep = entries.size() * 2 + 64;
}

Entry& entryFor(const std::shared_ptr<DisplayObject>& object) {
    // Must come before the entry is made: a new entry's weak pointer is still empty, so the sweep
    // would erase it.
    sweep();
    Entry& e = table()[object.get()];
    if (e.object.lock() != object)
        e = Entry{object, std::nullopt, true};  // a new object at the address of a gone one
    return e;
}

const Entry* find(const DisplayObject* object) {
    auto& entries = table();
    auto it = entries.find(object);
    if (it == entries.end()) return nullptr;
    if (it->second.object.lock().get() != object) {
        entries.erase(it);
        return nullptr;
    }
    return &it->second;
}

}  // namespace

void LayoutData::setAnchors(const std::shared_ptr<DisplayObject>& object, const AnchorLayoutData& anchors) {
    if (object) entryFor(object).anchors = anchors;
}

void LayoutData::clearAnchors(const DisplayObject* object) {
    auto it = table().find(object);
    // Only the anchors go; the include flag in the same entry stays.
    if (it != table().end()) it->second.anchors.reset();
}

const AnchorLayoutData* LayoutData::anchors(const DisplayObject* object) {
    const Entry* e = find(object);
    return e && e->anchors ? &*e->anchors : nullptr;
}

void LayoutData::setIncludeInLayout(const std::shared_ptr<DisplayObject>& object, bool include) {
    if (object) entryFor(object).include = include;
}

bool LayoutData::includeInLayout(const DisplayObject* object) {
    const Entry* e = find(object);
    return !e || e->include;
}

void LayoutData::reset() {
    table().clear();
}

}  // namespace platform
