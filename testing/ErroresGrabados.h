#pragma once
// The unexpected-error window of a test: while the object lives it is
// ModSQL's error reporter, keeping each error instead of showing it and
// counting the requests to hide the windows.
#include "core/data/ModSQL.h"

#include <vector>

namespace kovra::testing {

class ErroresGrabados : public ModSQL::ErrorReporter {
public:
    ErroresGrabados() : anterior_(&ModSQL::errorReporter()) { ModSQL::setErrorReporter(this); }
    // Gives back the reporter it replaced, unless another took its place.
    ~ErroresGrabados() override
    {
        if (&ModSQL::errorReporter() == this) ModSQL::setErrorReporter(anterior_);
    }
    ErroresGrabados(const ErroresGrabados&) = delete;
    ErroresGrabados& operator=(const ErroresGrabados&) = delete;

    void hideWindows() override { ++ocultaciones; }
    void showError(const ModSQL::ErrorInesperado& e) override { errores.push_back(e); }

    std::vector<ModSQL::ErrorInesperado> errores;
    int ocultaciones = 0;

private:
    ModSQL::ErrorReporter* anterior_;
};

} // namespace kovra::testing
