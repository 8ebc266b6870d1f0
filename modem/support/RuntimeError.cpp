/*
 * Builds the run-time errors the library raises: each carries its number and description, and the
 * description also goes to std::runtime_error, so what() reads the same text. The factories pair
 * each number with its fixed text.
 */
#include "RuntimeError.h"

RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

RuntimeError RuntimeError::deviceUnavailable() { return {DeviceUnavailable, QStringLiteral("Device unavailable")}; }
RuntimeError RuntimeError::overflow() { return {Overflow, QStringLiteral("Overflow")}; }
RuntimeError RuntimeError::divisionByZero() { return {DivisionByZero, QStringLiteral("Division by zero")}; }
RuntimeError RuntimeError::invalidArgument()
{
    return {InvalidArgument, QStringLiteral("Invalid procedure call or argument")};
}
RuntimeError RuntimeError::typeMismatch() { return {TypeMismatch, QStringLiteral("Type mismatch")}; }
