// Every failure of the driver: a wait that ran out, a window that is not
// there, a program that would not start. Tests report it as a failure.
#pragma once
#include <stdexcept>
#include <string>

namespace e2e {

class DriverError : public std::runtime_error {
public:
    explicit DriverError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace e2e
