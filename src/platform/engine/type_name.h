#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// Readable class name without namespaces, for messages.
std::string readable_type_name(const char* mangled);
inline std::string readable_type_name(const std::type_info& type) { return readable_type_name(type.name()); }

template <class T>
const std::string& type_name_of() {
    static const std::string name = readable_type_name(typeid(T));
    return name;
}

}  // namespace engine
