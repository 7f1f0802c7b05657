#pragma once
#include <QString>
#include <functional>

// The handler for exceptions that nothing else caught. The event loop catches every exception
// in one place and passes its message here; windows install their handler while they are
// created, the last one installed is in force.
namespace UnhandledException {
using Handler = std::function<void(const QString& message)>;
void install(Handler handler);
void handle(const QString& message);
} // namespace UnhandledException
