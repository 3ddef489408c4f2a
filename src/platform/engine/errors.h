#pragma once
// Faults that game callbacks may raise; the failure boundary catches them,
// logs one line and carries on with the next callback.
#include <stdexcept>
#include <string>

namespace engine {

class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An empty or destroyed slot or reference was used.
class MissingReference : public Fault {
public:
    using Fault::Fault;
};

// A checked list was indexed past its end.
class IndexOutOfRange : public Fault {
public:
    using Fault::Fault;
};

// A value or component was not of the type that was asked for.
class BadCast : public Fault {
public:
    using Fault::Fault;
};

// A name (operation, field, scene) that nothing registers.
class UnknownName : public Fault {
public:
    using Fault::Fault;
};

}  // namespace engine
