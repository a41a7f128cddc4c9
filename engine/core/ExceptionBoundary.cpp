// Logging of exceptions caught at engine-to-game boundaries.
#include "engine/core/ExceptionBoundary.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

// An exception_ptr cannot be inspected directly, so the error is thrown again here and sorted by
// the catch clauses. It must not be null, which Guarded ensures by calling from inside its own
// catch block.
void ReportException(std::string_view operation, std::string_view where, std::exception_ptr error) {
    std::string text = "Exception in " + std::string(operation);
    if (!where.empty()) text += " of " + std::string(where);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
    } catch (...) {
        text += ": unknown exception";
    }
    Log::Error(text);
}

void ReportException(std::string_view operation, const Component* where, std::exception_ptr error) {
    // The temporary name lives until the call returns, so the string_view parameter stays valid.
    ReportException(operation, where ? where->DebugName() : std::string("a component"), std::move(error));
}

}  // namespace engine
