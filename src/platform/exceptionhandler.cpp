/*
 * Holds one replaceable handler for the whole process; a message that arrives while none is
 * installed is dropped.
 */
#include "platform/exceptionhandler.h"

namespace UnhandledException {
namespace {
Handler& current() {
    static Handler handler;
    return handler;
}
} // namespace

void install(Handler handler) { current() = std::move(handler); }

void handle(const QString& message) {
    if (current())
        current()(message);
}
} // namespace UnhandledException
