#pragma once
// Run-time failures of the package: the failures that the command frame's error
// trap and its local key handler catch. Starting another program and script
// control use their own exception types, so neither is ever logged as a fault.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quelmar {

namespace failure {
// Numbers of the error-text table where they apply, the platform's own otherwise.
inline constexpr std::int16_t illegalFunctionCall = 5;
inline constexpr std::int16_t overflow = 6;
inline constexpr std::int16_t subscriptOutOfRange = 9;
inline constexpr std::int16_t divisionByZero = 11;
inline constexpr std::int16_t outOfMemory = 20;
inline constexpr std::int16_t deviceFault = 25;
inline constexpr std::int16_t fileNotFound = 53;
inline constexpr std::int16_t discFull = 61;
inline constexpr std::int16_t writeProtected = 70;
inline constexpr std::int16_t driveNotReady = 71;
inline constexpr std::int16_t pathNotFound = 76;
// The package's own: the entity table is full; a drawing too big for the table.
inline constexpr std::int16_t tableFull = 999;
inline constexpr std::int16_t drawingTooBig = 1000;
// Location 0: the failure takes the location of the step the program is in.
inline constexpr std::int16_t currentStep = 0;
} // namespace failure

class RunFailure : public std::runtime_error {
public:
    RunFailure(std::int16_t failureNumber, std::int16_t failureLocation, const std::string& what)
        : std::runtime_error(what), number(failureNumber), location(failureLocation) {}
    std::int16_t number;
    std::int16_t location;
};

[[noreturn]] inline void raiseFailure(std::int16_t number, const std::string& what,
                                      std::int16_t location = failure::currentStep) {
    throw RunFailure(number, location, what);
}

} // namespace quelmar
