#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/storage/Amf3Externalizable.h"

namespace platform {

// Class aliases of externalisable classes: the alias the writer puts on the wire for an
// object's class, and the factory the reader uses for an alias it reads.
class Amf3ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Amf3Externalizable>()>;

    // The registry readers and writers use unless they are given another.
    static Amf3ClassRegistry& global();

    template <class T>
    void registerClass(std::string alias) {
        add(std::move(alias), typeid(T), [] { return std::make_shared<T>(); });
    }
    // Registering an alias or a class again replaces the earlier entry.
    void add(std::string alias, std::type_index type, Factory factory);
    // A new empty instance of the class registered under `alias`, or null.
    std::shared_ptr<Amf3Externalizable> create(std::string_view alias) const;
    // The alias of a class, or null when it is not registered.
    const std::string* aliasOf(std::type_index type) const;
    void clear();

private:
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::type_index, std::string> aliases_;
};

}  // namespace platform
