/*
 * Keeps two maps in step, alias to factory and class to alias, so that each alias belongs to one
 * class and each class has one alias.
 */
#include "platform/storage/Amf3ClassRegistry.h"

namespace platform {

Amf3ClassRegistry& Amf3ClassRegistry::global() {
    static Amf3ClassRegistry registry;
    return registry;
}

void Amf3ClassRegistry::add(std::string alias, std::type_index type, Factory factory) {
    // If a class moves from alias "a" to "b", the factory under "a" has to go, or create("a")
    // would still build it.
    if (auto old = aliases_.find(type); old != aliases_.end()) factories_.erase(old->second);
    // Another class holding this alias loses it, since its objects would otherwise be written
    // under an alias that reads back as a different class.
    for (auto it = aliases_.begin(); it != aliases_.end(); ++it) {
        if (it->second == alias) {
            aliases_.erase(it);
            break;
        }
    }
    factories_.insert_or_assign(alias, std::move(factory));
    aliases_.insert_or_assign(type, std::move(alias));
}

std::shared_ptr<Amf3Externalizable> Amf3ClassRegistry::create(std::string_view alias) const {
    auto it = factories_.find(alias);
    return it == factories_.end() ? nullptr : it->second();
}

// The pointer looks into the map, so it must not be kept across add() or clear().
const std::string* Amf3ClassRegistry::aliasOf(std::type_index type) const {
    auto it = aliases_.find(type);
    return it == aliases_.end() ? nullptr : &it->second;
}

void Amf3ClassRegistry::clear() {
    factories_.clear();
    aliases_.clear();
}

}  // namespace platform
